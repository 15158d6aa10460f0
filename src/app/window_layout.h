// The main window's controls as one table: what each is, where it sits and what it shows.
#pragma once

#include <span>
#include <string>

#include "model/face_model.h"

namespace kelvo {

// Every control of the main window, in the layout's creation order, named after what it does
// (the layout's own control name stays in its row). Window stands for the main window itself.
enum class ControlId : int {
  // Beside and below the pages
  Viewer,
  Pages,
  AcquisitionPage,
  WholeModelPage,
  SizeX,
  SizeY,
  SizeZ,
  TakeSizes,
  PairOrderLabel,
  Log,
  // Page "取込操作"
  FaceGroup,
  FrontRadio,
  TopRadio,
  RightRadio,
  LeftRadio,
  BackRadio,
  BottomRadio,
  FaceEditGroup,
  AcquireFace,
  CopyFromOpposite,
  FlipVertical,
  FlipHorizontal,
  StepOrigin,
  FaceCount,
  ClearFace,
  MoveGroup,
  MoveX,
  MoveY,
  MoveZ,
  MoveFace,
  NudgeX,
  NudgeY,
  NudgeZ,
  NudgeMarker,
  TurnAngle,
  TurnFace,
  MarkerSize,
  ClipOutside,
  Insert,
  Load,
  Save,
  // Page "全体加工"; the rotation groups are shown with no action behind them
  ZeroPointGroup,
  ZeroLabelX,
  ZeroLabelY,
  ZeroLabelZ,
  ZeroBarX,
  ZeroBarY,
  ZeroBarZ,
  ApplyZeroX,
  ApplyZeroY,
  ApplyZeroZ,
  TurnXGroup,
  TurnX90,
  TurnX180,
  TurnX270,
  ApplyTurnX,
  TurnYGroup,
  TurnY90,
  TurnY180,
  TurnY270,
  ApplyTurnY,
  TurnZGroup,
  TurnZ90,
  TurnZ180,
  TurnZ270,
  ApplyTurnZ,
  WireframeGroup,
  RebuildEdges,
  ShowWireframe,
  InsertWireframe,
  ShowSolid,
  NextCandidate,
  CandidateLabel,
  SaveStep,
  Window
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(ControlId::Window);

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
  ControlId id;
  const wchar_t* name;  // the layout's name for the control ("Button28")
  ControlKind kind;
  ControlId parent;              // Window: the main window
  int left, top, width, height;  // pixels in the parent's client area
  const wchar_t* caption;        // nullptr: the face radio buttons, captioned by their face
  ControlFont font = ControlFont::Gothic15;
  int rangeMax = 0;           // track bars run from 0 to rangeMax
  int thumbLength = 0;        // track bars
  bool checked = false;       // radio buttons selected at start
  bool firstOfGroup = false;  // radio buttons: starts a new group of mutually exclusive ones
};

// Layout pixels are pixels at 96 dpi. At another dpi every position, size and font is scaled by
// dpi / 96, each edge rounded once, so that controls that meet at 96 dpi meet at any other.
inline constexpr int kLayoutDpi = 96;
int ScaleToDpi(int layoutPixels, int dpi);

inline constexpr int kClientWidth = 1010;
inline constexpr int kClientHeight = 739;
inline constexpr int kWindowLeft = 211;
inline constexpr int kWindowTop = 126;

// In creation order, which is ControlId order: parents before their children.
std::span<const ControlEntry> MainWindowLayout();
const ControlEntry& LayoutEntry(ControlId id);

struct ControlBox {
  int left, top, right, bottom;
  friend bool operator==(const ControlBox&, const ControlBox&) = default;
};
ControlBox ScaleToDpi(const ControlBox& box, int dpi);

// The window a control is a child of, and where it lies in that window's client area at 96 dpi.
// A group box only frames its controls: they are children of the group's page, offset by the
// group's position. A page is a child of the main window and fills its tab control's display
// area, so it has no box of its own.
struct ControlPlace {
  ControlId window;  // Window: the main window
  ControlBox box;
};
ControlPlace PlaceOf(const ControlEntry& entry);

// The font's height in layout pixels.
int FontPixels(ControlFont font);

// What the control shows: its caption, or for a face radio button the face's caption.
std::wstring CaptionOf(const ControlEntry& entry);

// The radio button that selects `face`, and its caption ("正面").
ControlId FaceRadioButton(FaceId face);
std::wstring FaceRadioCaption(FaceId face);

}  // namespace kelvo
