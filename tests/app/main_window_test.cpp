// The real main window driven through window messages, with scripted dialogs.
#include "app/main_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "app/wide_text.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_files.h"

namespace kelvo {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<TKelvoF>(dialogs_, folder_ / "kelvo.csv");
    ASSERT_NE(window_->Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL), nullptr);
  }

  HWND Control(const wchar_t* name) const {
    const HWND control = window_->Control(name);
    EXPECT_NE(control, nullptr) << Narrow(name);
    return control;
  }
  std::string Text(const wchar_t* name) const {
    wchar_t text[512] = {};
    GetWindowTextW(Control(name), text, 512);
    return Narrow(text);
  }

  testing::ScratchFolder folder_;
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<TKelvoF> window_;
};


}  // namespace
}  // namespace kelvo
