// Screen pixels through GDI, written as RGB.
#include "tools/screen_png.h"

#include <cstdint>
#include <vector>

#include "app/win32_handles.h"
#include "app/window_capture.h"
#include "tools/png_writer.h"

namespace kelvo {

bool WriteScreenPng(const std::filesystem::path& file, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  const WindowDc screen(nullptr);
  const std::vector<std::uint32_t> pixels =
      CapturePixels(screen.get(), area.left, area.top, width, height);

  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (const std::uint32_t pixel : pixels) {
    rgb.insert(rgb.end(),
               {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)});
  }
  return WritePng(file, width, height, rgb);
}

}  // namespace kelvo
