// Reading kelvo.exe's main window from another process, as the tests and the demo's driver do.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kelvo::testing {

// The TKelvoF window of `process`, or of any process when `process` is 0; nullptr if none.
HWND KelvoMainWindow(DWORD process = 0);

// The first descendant of `parent` whose caption is `caption`; nullptr if none.
HWND ChildWithCaption(HWND parent, std::wstring_view caption);

// The information log: the window's one multi-line edit control.
std::wstring KelvoLogText(HWND kelvo);
// Its length in characters. A wait for a new line polls this for a change (the log drops its
// oldest lines past its limit, so it may get shorter): reading the whole log makes Kelvo copy
// it for every poll, which a long soak run would count as Kelvo's own memory.
std::size_t KelvoLogLength(HWND kelvo);

}  // namespace kelvo::testing
