// Across processes, as on a user's desktop: the Win32 link against the stand-in host program,
// and kelvo.exe acquiring a face and inserting the model through its own buttons. ctest runs
// this under code page 1252 and under code page 932.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/wide_text.h"
#include "app/win32_window_system.h"
#include "host/host_link.h"
#include "standin/kelvo_window_probe.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

std::filesystem::path BuildFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path().parent_path();  // build/windows
}

// A program started for one test and ended with it.
class Process {
 public:
  Process(const std::filesystem::path& program, const std::wstring& arguments,
          const std::filesystem::path& folder) {
    // Quoted because the program's path may hold blanks: with no separate program name, Windows
    // takes it from the start of this line, which CreateProcessW must also be able to write to.
    std::wstring commandLine = L"\"" + program.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{sizeof startup};
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder.c_str(), &startup, &info_) != FALSE;
  }
  // Asks nothing of the program: a close message has to be posted beforehand, or the wait runs its
  // full five seconds and the program is terminated.
  ~Process() {
    if (!started_) return;
    if (WaitForSingleObject(info_.hProcess, 5000) != WAIT_OBJECT_0)
      TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  bool Started() const { return started_; }
  DWORD Id() const { return info_.dwProcessId; }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (condition()) return true;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A last check counts a condition that came true during the final pause.
  return condition();
}

class StandInProcessTest : public ::testing::Test {
 protected:
  void Start(const std::wstring& options) {
    host_ = std::make_unique<Process>(BuildFolder() / "demo" / "kelvo-standin-host.exe",
                                      L"\"" + log_.wstring() + L"\" " + options, folder_.path());
    ASSERT_TRUE(host_->Started());
    ASSERT_TRUE(
        WaitFor([&] { return testing::ReadFileIfAny(log_).find("ready") != std::string::npos; },
                std::chrono::seconds(30)));
    ASSERT_TRUE(WaitFor([&] { return link_.IsHostRunning(); }, std::chrono::seconds(10)));
  }
  void TearDown() override {
    const WindowHandle host = link_.FindHostWindow();
    if (host != kNoWindow) {
      PostMessageW(reinterpret_cast<HWND>(static_cast<UINT_PTR>(host)), WM_CLOSE, 0, 0);
    }
    // Waits for the host to end before folder_ is removed: the folder is the host's working
    // folder, which Windows will not delete while in use, and it holds the log.
    host_.reset();
  }

  testing::ScratchFolder folder_;
  std::filesystem::path log_ = folder_ / "host.log";
  std::unique_ptr<Process> host_;
  Win32WindowSystem desktop_;
  HostLink link_{desktop_};
};

TEST_F(StandInProcessTest, TheLinkTalksUnicodeToAUnicodeHost) {
  Start(L"");
  EXPECT_TRUE(link_.IsHostUnicode());
  EXPECT_EQ(link_.ReadPromptLine(), link_.Ansi(u"コマンド: "));
  // Cancels whatever runs, then selects the previous objects, removes them and ends with the empty
  // entry, so the previous selection is empty afterwards.
  ASSERT_TRUE(link_.SendHostCommand(u"\u0003SELECT P\rU\r\r"));
  EXPECT_NE(testing::ReadFileIfAny(log_).find(
                "copydata 1 " + testing::HexText(UnicodeCopyData(u"\u0003SELECT P\rU\r\r"))),
            std::string::npos);
  EXPECT_EQ(link_.ReadPromptLine(), link_.Ansi(u"コマンド: "));
  EXPECT_EQ(link_.LastTextWindowLine(), link_.Ansi(u"オブジェクトを選択: "));
  EXPECT_EQ(link_.QuerySystemVariable("LASTPOINT"), "0.0000,0.0000,0.0000");
}

TEST_F(StandInProcessTest, TheLinkTalksAnsiToAnAnsiHost) {
  Start(L"--ansi");
  EXPECT_FALSE(link_.IsHostUnicode());
  const std::u16string command = u"FILEDIA 0 ";
  ASSERT_TRUE(link_.SendHostCommand(command));
  EXPECT_NE(testing::ReadFileIfAny(log_).find("copydata 1 " +
                                              testing::HexText(AnsiCopyData(link_.Ansi(command)))),
            std::string::npos);
  EXPECT_EQ(link_.ReadPromptLine(), link_.Ansi(u"コマンド: "));
  EXPECT_EQ(link_.QuerySystemVariable("lastpoint"), "0.0000,0.0000,0.0000");
}

// kelvo.exe, run from a folder of its own, driven through its buttons as a user clicks them.
class KelvoProcessTest : public StandInProcessTest {
 protected:
  HWND Button(const wchar_t* caption) { return testing::ChildWithCaption(kelvo_, caption); }
  std::wstring LogText() { return testing::KelvoLogText(kelvo_); }

  // kelvo.exe copied into the test's folder and started there, its window ready for clicks.
  std::unique_ptr<Process> StartKelvo() {
    const std::filesystem::path program = folder_ / "kelvo.exe";
    // Run from here, the program writes kelvo.csv into the test's folder, where the test looks for
    // it.
    std::filesystem::copy_file(BuildFolder() / "src" / "kelvo.exe", program);
    auto kelvo = std::make_unique<Process>(program, L"", folder_.path());
    // EXPECT, because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(kelvo->Started());
    // The window is shown once its controls are made and the model is reset.
    EXPECT_TRUE(WaitFor(
        [&] {
          kelvo_ = testing::KelvoMainWindow(kelvo->Id());
          return kelvo_ != nullptr && IsWindowVisible(kelvo_) && Button(L"図形取得") != nullptr;
        },
        std::chrono::seconds(30)));
    return kelvo;
  }

  HWND kelvo_ = nullptr;
};

TEST_F(KelvoProcessTest, AcquiresTheFrontFaceAndInsertsTheModel) {
  Start(L"--face 1");
  const auto kelvo = StartKelvo();
  // Posted rather than sent: SendMessage would return only after the click was handled, too late
  // to see the window minimised.
  PostMessageW(Button(L"図形取得"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return IsIconic(kelvo_) != FALSE; }, std::chrono::seconds(10)));
  ASSERT_TRUE(WaitFor([&] { return LogText().find(L"正面 x=120 y=80") != std::wstring::npos; },
                      std::chrono::seconds(60)))
      << Narrow(LogText()) << "\nhost log:\n"
      << testing::ReadFileIfAny(log_);
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(kelvo_); }, std::chrono::seconds(5)));

  PostMessageW(Button(L"保存"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(folder_ / "kelvo.csv"); },
                      std::chrono::seconds(10)));
  const std::string model = testing::ReadFileBytes(folder_ / "kelvo.csv");
  // The first CR LF plus 2 is the start of the second line; taking the comma too rejects a count
  // such as 50.
  EXPECT_EQ(model.substr(model.find("\r\n") + 2, 2), "5,");  // the front face's five elements

  PostMessageW(Button(L"挿入"), BM_CLICK, 0, 0);
  ASSERT_TRUE(
      WaitFor([&] { return testing::ReadFileIfAny(log_).find("insert ") != std::string::npos; },
              std::chrono::seconds(30)));
  const std::string log = testing::ReadFileIfAny(log_);
  EXPECT_NE(log.find("\\Kelvo\\"), std::string::npos);
  EXPECT_NE(log.find(" 0,0"), std::string::npos);

  // kelvo is destroyed at the end of this body and waits for the program, so the close has to be
  // on its way by then.
  PostMessageW(kelvo_, WM_CLOSE, 0, 0);
}

TEST_F(KelvoProcessTest, AHostThatStopsAnsweringEndsTheRunQuietlyWithTheWindowBack) {
  Start(L"--hang --face 1");
  const auto kelvo = StartKelvo();
  const auto clicked = std::chrono::steady_clock::now();
  PostMessageW(Button(L"図形取得"), BM_CLICK, 0, 0);
  // The window must be seen minimised first, or the next wait would succeed at once on a run that
  // never began.
  ASSERT_TRUE(WaitFor([&] { return IsIconic(kelvo_) != FALSE; }, std::chrono::seconds(10)));
  ASSERT_TRUE(WaitFor([&] { return IsIconic(kelvo_) == FALSE; }, std::chrono::seconds(15)));
  // The two waits together could take 25 seconds; this bounds the whole run, counted from the
  // click.
  EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::seconds(15));
  EXPECT_EQ(LogText(), L"情報");
  PostMessageW(kelvo_, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace kelvo
