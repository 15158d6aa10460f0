// The main window's controls as one table: what each is, where it sits and what it shows.
#pragma once

#include <span>
#include <string_view>

#include "model/face_model.h"

namespace kelvo {

enum class ControlKind {
  Viewer,
  PageControl,
  Page,
  GroupBox,
  Button,
  RadioButton,
  CheckBox,
  Label,
  Edit,
  Memo,
  TrackBar
};

// "ＭＳ ゴシック" at 15, 12 or 13 pixels, and "ＭＳ 明朝" at 12 for the log.
enum class ControlFont { Gothic15, Gothic12, Gothic13, Mincho12 };

struct ControlEntry {
  const wchar_t* name;
  ControlKind kind;
  const wchar_t* parent;         // nullptr: the main window
  int left, top, width, height;  // pixels in the parent's client area
  const wchar_t* caption;
  ControlFont font = ControlFont::Gothic15;
  int rangeMax = 0;           // track bars run from 0 to rangeMax
  int thumbLength = 0;        // track bars
  bool checked = false;       // radio buttons selected at start
  bool firstOfGroup = false;  // radio buttons: starts a new group of mutually exclusive ones
};

inline constexpr int kClientWidth = 1010;
inline constexpr int kClientHeight = 739;
inline constexpr int kWindowLeft = 211;
inline constexpr int kWindowTop = 126;

// In creation order: parents before their children.
std::span<const ControlEntry> MainWindowLayout();

// The entry named `name`; nullptr when the table has none.
const ControlEntry* FindLayoutEntry(std::wstring_view name);

// The radio button that selects `face` ("RadioButton10" for the front), and its caption ("正面").
const wchar_t* FaceRadioButton(FaceId face);
const wchar_t* FaceRadioCaption(FaceId face);

}  // namespace kelvo
