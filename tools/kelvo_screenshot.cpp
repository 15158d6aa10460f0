// kelvo-screenshot MODEL.csv OUT.png: opens the real main window, loads the model as "読込"
// does, and saves what the screen shows of the window as a PNG.
#include <windows.h>

#include <cstdio>
#include <filesystem>

#include "app/main_window.h"
#include "app/message_box_dialogs.h"
#include "tools/screen_png.h"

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
  SendMessageW(window.Control(kelvo::ControlId::Load), BM_CLICK, 0, 0);
  PumpMessages(1500);

  RECT frame;
  GetWindowRect(window.Handle(), &frame);
  return kelvo::WriteScreenPng(std::filesystem::path(argv[2]), frame) ? 0 : 1;
}
