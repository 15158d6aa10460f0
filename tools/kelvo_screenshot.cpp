// kelvo-screenshot MODEL.csv OUT.png: opens the real main window, loads the model as "読込"
// does, and saves what the screen shows of the window as a PNG.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/main_window.h"
#include "app/message_box_dialogs.h"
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
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
  SelectObject(memory, previous);

  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height) * 3);
  const auto* bgra = static_cast<const std::uint8_t*>(bits);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width * height); ++i) {
    rgb[i * 3] = bgra[i * 4 + 2];
    rgb[i * 3 + 1] = bgra[i * 4 + 1];
    rgb[i * 3 + 2] = bgra[i * 4];
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return kelvo::WritePng(std::filesystem::path(argv[2]), width, height, rgb) ? 0 : 1;
}
