// Reads back what a device context shows, for screenshots and for tests of the viewer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace kelvo {

// The pixels of the `width` × `height` area at (x, y) of `source`: 0x00RRGGBB, top row first.
std::vector<std::uint32_t> CapturePixels(HDC source, int x, int y, int width, int height);

}  // namespace kelvo
