// CapturePixels: BitBlt into a 32-bit top-down DIB section.
#include "app/window_capture.h"

#include "app/win32_handles.h"

namespace kelvo {

// Copies an area of a device context into a bitmap whose memory the program can read, and returns
// it as one 32-bit value per pixel, row by row; the result is empty when the memory context or the
// bitmap cannot be made.
std::vector<std::uint32_t> CapturePixels(HDC source, int x, int y, int width, int height) {
  std::vector<std::uint32_t> pixels;
  const MemoryDc memory(source);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const GdiObject<HBITMAP> bitmap(
      CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!memory || !bitmap) return pixels;
  {
    const SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, source, x, y, SRCCOPY);
    // GDI may batch drawing, so the BitBlt has to be finished before `bits` is read.
    GdiFlush();
  }
  const auto* first = static_cast<const std::uint32_t*>(bits);
  pixels.assign(first, first + static_cast<std::ptrdiff_t>(width) * height);
  return pixels;
}

}  // namespace kelvo
