// Driving Kelvo's window from another process.
#include "demo/driver_steps.h"

#include <cstdio>

#include "app/wide_text.h"
#include "app/window_layout.h"
#include "standin/kelvo_window_probe.h"
#include "standin/test_files.h"

namespace kelvo::demo {

// Both loops hand FindWindowExW the window it returned last, so each search goes on behind it and
// ends at null. With no such text on screen the result is empty, and WaitFor can append it to its
// timeout message as it is.
std::string OpenMessageBoxTexts() {
  std::string texts;
  for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box != nullptr;
       box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
    if (!IsWindowVisible(box)) continue;
    for (HWND text = FindWindowExW(box, nullptr, L"Static", nullptr); text != nullptr;
         text = FindWindowExW(box, text, L"Static", nullptr)) {
      wchar_t buffer[1024] = {};
      GetWindowTextW(text, buffer, 1024);
      if (buffer[0] != L'\0') texts += "\n  message box: " + Narrow(buffer);
    }
  }
  return texts;
}

RunningWindows WaitForHostAndKelvo(const std::filesystem::path& hostLog) {
  // The host logs "ready" only after its windows exist and its timers run, so one FindWindowW
  // below is enough. It searches by class alone because the frame's caption differs between the
  // Unicode and the ANSI host.
  WaitFor([&] { return testing::ReadFileIfAny(hostLog).find("ready") != std::string::npos; },
          std::chrono::seconds(60), "the stand-in host");
  RunningWindows windows{FindWindowW(L"Afx:00400000:8:00010003:00000000:0B5F0263", nullptr),
                         nullptr};
  WaitFor(
      [&] {
        windows.kelvo = testing::KelvoMainWindow();
        return windows.kelvo != nullptr && IsWindowVisible(windows.kelvo);
      },
      std::chrono::seconds(60), "Kelvo's window");
  return windows;
}

HWND Control(HWND kelvo, std::wstring_view caption) {
  const HWND control = testing::ChildWithCaption(kelvo, caption);
  if (control == nullptr) throw DemoFailure("Kelvo has no control " + Narrow(caption));
  return control;
}

void Click(HWND control) {
  // Posted, so the driver goes on at once even if the click starts long work in Kelvo; callers
  // wait for the effect themselves.
  PostMessageW(control, BM_CLICK, 0, 0);
}

void AcquireAll(HWND kelvo, const std::vector<testing::ScriptedView>& views) {
  for (const testing::ScriptedView& view : views) {
    std::printf("demo: acquiring %s\n", testing::FaceWord(view.face));
    // Sent, not posted: the face is selected before the acquisition below is clicked.
    SendMessageW(Control(kelvo, FaceRadioCaption(view.face)), BM_CLICK, 0, 0);
    // Read before the click. Taken afterwards, it could already include the new line, and the wait
    // would run into its limit.
    const std::size_t before = testing::KelvoLogLength(kelvo);
    Click(Control(kelvo, L"図形取得"));
    WaitFor([&] { return testing::KelvoLogLength(kelvo) != before && !IsIconic(kelvo); },
            std::chrono::seconds(90),
            "the " + std::string(testing::FaceWord(view.face)) + " face in Kelvo's log");
  }
}

// The point has no blanks, the file may.
std::filesystem::path InsertedFile(const std::string& hostLog) {
  const std::size_t start = hostLog.rfind("insert ");
  const std::size_t end = hostLog.find('\n', start);
  // Skips the 7 characters of "insert " and cuts at the last blank: "insert C:\my parts\a.dxf
  // 10,20" gives "C:\my parts\a.dxf". The log must hold such a line.
  const std::string line = hostLog.substr(start + 7, end - start - 7);
  return Widen(line.substr(0, line.rfind(' ')));
}

std::size_t CountInLog(const std::string& hostLog, std::string_view entry) {
  std::size_t count = 0;
  for (std::size_t at = hostLog.find(entry); at != std::string::npos;
       at = hostLog.find(entry, at + 1)) {
    ++count;
  }
  return count;
}

std::size_t InsertionCount(const std::string& hostLog) {
  return CountInLog(hostLog, "insert ");
}

namespace {

void ClickTab(HWND kelvo, int x) {
  const HWND tabs = FindWindowExW(kelvo, nullptr, L"SysTabControl32", nullptr);
  if (tabs == nullptr) throw DemoFailure("Kelvo has no page control");
  const LPARAM at = MAKELPARAM(x, 10);  // the tabs' captions are four characters each
  // x and 10 are client coordinates of the tab control, not of Kelvo's window.
  PostMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(tabs, WM_LBUTTONUP, 0, at);
}

}  // namespace

void ShowWholeModelPage(HWND kelvo) {
  ClickTab(kelvo, 110);
  // The click is only posted, so a button of the page showing up is the sign that the page has
  // changed. Control throws if the button is missing, so it has to exist while its page is still
  // hidden.
  WaitFor([&] { return IsWindowVisible(Control(kelvo, L"稜線復元")) != FALSE; },
          std::chrono::seconds(20), "the page 全体加工");
}

void ShowFirstPage(HWND kelvo) {
  ClickTab(kelvo, 30);
  WaitFor([&] { return IsWindowVisible(Control(kelvo, L"図形取得")) != FALSE; },
          std::chrono::seconds(20), "the page 取込操作");
}

}  // namespace kelvo::demo
