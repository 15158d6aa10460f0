// What the demo's and the soak run's drivers do to Kelvo's window from another process, as a
// person at the keyboard would: wait for something to show, click a control by its caption,
// acquire the faces of a pick script, switch to the page "全体加工".
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "standin/pick_script.h"

namespace kelvo::demo {

struct DemoFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The texts of message boxes that are open: an error box explains a step that never ended.
std::string OpenMessageBoxTexts();

template <typename Condition>
void WaitFor(Condition condition, std::chrono::seconds limit, const std::string& what) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      throw DemoFailure("timed out waiting for " + what + OpenMessageBoxTexts());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// The stand-in host's frame once its log says it is ready, and Kelvo's window once it shows.
struct RunningWindows {
  HWND host, kelvo;
};
RunningWindows WaitForHostAndKelvo(const std::filesystem::path& hostLog);

// The control of Kelvo's window with that caption.
HWND Control(HWND kelvo, std::wstring_view caption);
void Click(HWND control);

// Selects each face of the script in turn and clicks "図形取得", waiting for its log line.
void AcquireAll(HWND kelvo, const std::vector<testing::ScriptedView>& views);

// The file of the host log's last "insert <file> <point>" line, and how many there are.
std::filesystem::path InsertedFile(const std::string& hostLog);
std::size_t InsertionCount(const std::string& hostLog);
// How often the host's log holds `entry`.
std::size_t CountInLog(const std::string& hostLog, std::string_view entry);

// The page "全体加工" through a click on its tab, made in Kelvo's own process: a page change
// sent from another process is a notification Wine drops. ShowFirstPage goes back.
void ShowWholeModelPage(HWND kelvo);
void ShowFirstPage(HWND kelvo);

}  // namespace kelvo::demo
