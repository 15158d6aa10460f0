// Window lookups across processes: class names, captions and edit-control texts.
#include "standin/kelvo_window_probe.h"

#include <vector>

namespace kelvo::testing {

// Each search resumes after the window found last, so several windows of the class can be checked
// until one belongs to `process`.
HWND KelvoMainWindow(DWORD process) {
  for (HWND window = FindWindowExW(nullptr, nullptr, L"TKelvoF", nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, L"TKelvoF", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (process == 0 || owner == process) return window;
  }
  return nullptr;
}

HWND ChildWithCaption(HWND parent, std::wstring_view caption) {
  struct Search {
    std::wstring_view caption;
    HWND found;
  } search{caption, nullptr};
  // The callback captures nothing, as a Windows callback must, so the caption and the result
  // travel through lParam. `search` can live on the stack because the enumeration ends before this
  // function returns.
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM lParam) {
        auto* s = reinterpret_cast<Search*>(lParam);
        // Holds 63 characters and the terminator. A longer caption is cut, so the caption looked
        // for must fit in 63.
        wchar_t text[64] = {};
        GetWindowTextW(child, text, 64);
        if (s->caption != text) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

namespace {

// Passes over single-line edit controls among the direct children; memo ends as nullptr when none
// is multi-line.
HWND KelvoLog(HWND kelvo) {
  HWND memo = FindWindowExW(kelvo, nullptr, L"Edit", nullptr);
  for (; memo != nullptr; memo = FindWindowExW(kelvo, memo, L"Edit", nullptr)) {
    if ((GetWindowLongW(memo, GWL_STYLE) & ES_MULTILINE) != 0) break;
  }
  return memo;
}

}  // namespace

std::size_t KelvoLogLength(HWND kelvo) {
  const HWND memo = KelvoLog(kelvo);
  // Messages, not GetWindowTextLength: across processes that reads only the creation caption.
  return memo == nullptr ? 0 : static_cast<std::size_t>(SendMessageW(memo, WM_GETTEXTLENGTH, 0, 0));
}

std::wstring KelvoLogText(HWND kelvo) {
  const HWND memo = KelvoLog(kelvo);
  if (memo == nullptr) return {};
  const LRESULT length = SendMessageW(memo, WM_GETTEXTLENGTH, 0, 0);
  // One element more for the terminator, which WM_GETTEXT counts in its size. The zero fill leaves
  // a valid empty string if nothing is copied.
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  SendMessageW(memo, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

}  // namespace kelvo::testing
