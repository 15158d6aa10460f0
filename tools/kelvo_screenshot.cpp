// kelvo-screenshot MODEL.csv OUT.png: opens the real main window, loads the model as "読込"
// does, and saves what the screen shows of the window as a PNG.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/main_window.h"
#include "app/message_box_dialogs.h"
#include "app/window_capture.h"
#include "tools/png_writer.h"

namespace {

void PumpMessages(DWORD milliseconds) {
  const DWORD until = GetTickCount() + milliseconds;
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  } while (GetTickCount() < until);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: kelvo-screenshot MODEL.csv OUT.png\n", stderr);
    return 2;
  }
  kelvo::MessageBoxDialogs dialogs;
  kelvo::TKelvoF window(dialogs, std::filesystem::path(argv[1]));
  if (window.Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL) == nullptr) return 1;
  SendMessageW(window.Control(L"Button8"), BM_CLICK, 0, 0);
  PumpMessages(1500);

  RECT frame;
  GetWindowRect(window.Handle(), &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const HDC screen = GetDC(nullptr);
  const std::vector<std::uint32_t> pixels =
      kelvo::CapturePixels(screen, frame.left, frame.top, width, height);
  ReleaseDC(nullptr, screen);

  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (const std::uint32_t pixel : pixels) {
    rgb.insert(rgb.end(),
               {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)});
  }
  return kelvo::WritePng(std::filesystem::path(argv[2]), width, height, rgb) ? 0 : 1;
}
