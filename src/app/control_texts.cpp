// What TKelvoF's handlers read from and write to its controls: texts, the selected face, track
// bar positions, and the log.
#include "app/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "app/wide_text.h"

namespace kelvo {

void TKelvoF::AppendLogLine(std::wstring_view line) {
  // Added at the end in place: setting the whole text again copied it for every line, and a
  // day's log left a trail of ever larger copies in the heap.
  const HWND log = Control(ControlId::Log);
  const auto length = static_cast<WPARAM>(GetWindowTextLengthW(log));
  std::wstring added = length == 0 ? std::wstring() : std::wstring(L"\r\n");
  added += line;
  SendMessageW(log, EM_SETSEL, length, static_cast<LPARAM>(length));
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));  // no undo
  DropOldestLogLines();
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(log));
  SendMessageW(log, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(log, EM_SCROLLCARET, 0, 0);
}

void TKelvoF::DropOldestLogLines() {
  const HWND log = Control(ControlId::Log);
  const auto lines = static_cast<std::size_t>(SendMessageW(log, EM_GETLINECOUNT, 0, 0));
  if (lines <= kLogKeptLines) return;
  // Down to three quarters of the limit, so that this happens once in a while, and only whole
  // lines: the cut goes to the end of the written line that the shown line belongs to.
  const auto keepFrom = static_cast<WPARAM>(lines - kLogKeptLines * 3 / 4);
  const auto shownLineStart =
      static_cast<std::size_t>(SendMessageW(log, EM_LINEINDEX, keepFrom, 0));
  const std::wstring text = WideTextOf(ControlId::Log);
  const std::size_t lineEnd =
      shownLineStart < 2 ? std::wstring::npos : text.find(L"\r\n", shownLineStart - 2);
  if (lineEnd == std::wstring::npos) return;  // one written line longer than the limit stays
  SendMessageW(log, EM_SETSEL, 0, static_cast<LPARAM>(lineEnd + 2));
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
}

FaceId TKelvoF::SelectedFace() const {
  for (const FaceId face : kAllFaces) {
    if (Button_GetCheck(Control(FaceRadioButton(face))) == BST_CHECKED) return face;
  }
  return FaceId::Front;
}

std::wstring TKelvoF::WideTextOf(ControlId control) const {
  const HWND window = Control(control);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string TKelvoF::TextOf(ControlId control) const {
  return Narrow(WideTextOf(control));
}

void TKelvoF::SetText(ControlId control, std::wstring_view text) {
  SetWindowTextW(Control(control), std::wstring(text).c_str());
}

int TKelvoF::TrackBarPosition(ControlId control) const {
  return static_cast<int>(SendMessageW(Control(control), TBM_GETPOS, 0, 0));
}

}  // namespace kelvo
