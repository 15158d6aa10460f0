// kelvo.exe: the main window and the application's message loop.
#include <windows.h>

#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "app/message_box_dialogs.h"

namespace {

// The model file lies beside the program and is named like it: kelvo.exe keeps kelvo.csv.
std::filesystem::path ModelFileBesideExecutable() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).replace_extension(L".csv");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  kelvo::MessageBoxDialogs dialogs;
  kelvo::TKelvoF mainWindow(dialogs, ModelFileBesideExecutable());
  mainWindow.OnClosed([] { PostQuitMessage(0); });
  if (mainWindow.Create(instance, showCommand) == nullptr) return 1;
  dialogs.SetOwner(mainWindow.Handle());

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (mainWindow.PreTranslateMessage(message)) continue;
    if (mainWindow.Handle() != nullptr && IsDialogMessageW(mainWindow.Handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
