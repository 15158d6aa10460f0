// TKelvoF's making and unmaking, and what the host workflows get from the window: time, waiting
// with the window alive, the folders, and the acquisition's results shown.
#include "app/main_window.h"

#include <shlobj.h>

#include "app/wide_text.h"
#include "app/win32_window_system.h"
#include "model/failures.h"

namespace kelvo {

// The host workflows' view of the window: time, waiting with the window alive, the folders.
class TKelvoF::WindowEnvironment : public WorkflowEnvironment {
 public:
  explicit WindowEnvironment(TKelvoF& window) : window_(window) {}

  void Sleep(std::chrono::milliseconds duration) override {
    ::Sleep(static_cast<DWORD>(duration.count()));
  }
  void ProcessMessages() override {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));  // for the main loop
        throw QuietEnd("the program is closing");
      }
      if (window_.PreTranslateMessage(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  LocalTime Now() override {
    SYSTEMTIME time;
    GetLocalTime(&time);
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
  }
  // The model file lies beside the program, so its folder is the program's.
  std::filesystem::path ExecutableFolder() override { return window_.modelFile_.parent_path(); }
  std::optional<std::filesystem::path> ApplicationDataFolder() override {
    const std::optional<std::wstring> folder = SpecialFolderPath(window_.window_, CSIDL_APPDATA);
    if (!folder) return std::nullopt;
    return std::filesystem::path(*folder);
  }

 private:
  TKelvoF& window_;
};

// An acquisition's results shown in the window: the scene, the log and the count label.
class TKelvoF::WindowFeedback : public AcquisitionFeedback {
 public:
  explicit WindowFeedback(TKelvoF& window) : window_(window) {}
  void RebuildScene() override { window_.ShowRebuilt(window_.document_.ShownTexts()); }
  void AppendLog(std::string_view line) override { window_.AppendLogLine(Widen(line)); }
  void ShowFaceCount(std::string_view count) override {
    window_.SetText(ControlId::FaceCount, Widen(count));
  }

 private:
  TKelvoF& window_;
};

TKelvoF::TKelvoF(UserDialogs& dialogs, std::filesystem::path modelFile)
    : dialogs_(dialogs),
      modelFile_(std::move(modelFile)),
      environment_(std::make_unique<WindowEnvironment>(*this)),
      feedback_(std::make_unique<WindowFeedback>(*this)) {}

TKelvoF::~TKelvoF() {
  if (window_ != nullptr) DestroyWindow(window_);
}

}  // namespace kelvo
