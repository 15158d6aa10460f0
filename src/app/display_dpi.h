// The dots per inch a window is shown at, and the frame around a client area at that dpi.
// Windows before 10 lack the per-window functions, so they are looked up at run time and the
// system's dpi stands in where they are missing.
#pragma once

#include <windows.h>

namespace kelvo {

int WindowDpi(HWND window);

// The size of a window of `style` whose client area is width × height pixels at `dpi`.
SIZE FrameSizeForClient(int width, int height, DWORD style, DWORD exStyle, int dpi);

}  // namespace kelvo
