// The guard around every operation: which errors the user reads, and in which words.
#include "edit/operation_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "standin/scripted_dialogs.h"

namespace kelvo {
namespace {

using testing::ScriptedDialogs;

// Runs an operation through RunGuarded and returns the error texts the dialogs received. The tests
// pass lambdas that throw different types, or nothing, and compare the texts; a template is used
// since each lambda has its own type. No exception may escape the guard, or the test itself would
// fail.
template <typename Operation>
std::vector<std::string> ErrorsShownFor(Operation operation) {
  ScriptedDialogs dialogs;
  RunGuarded(dialogs, operation);
  return dialogs.errors;
}

TEST(RunGuarded, OurErrorsShowTheirOwnJapaneseText) {
  EXPECT_EQ(ErrorsShownFor([] { throw ConversionError("'X' は有効な浮動小数点値ではありません"); }),
            std::vector<std::string>{"'X' は有効な浮動小数点値ではありません"});
  EXPECT_EQ(ErrorsShownFor([] { throw FileError("ファイル 'a.csv' を開けません"); }),
            std::vector<std::string>{"ファイル 'a.csv' を開けません"});
}

TEST(RunGuarded, AnUnexpectedErrorShowsAFixedJapaneseMessageWithItsTextAfterIt) {
  const std::vector<std::string> outOfMemory = ErrorsShownFor([] { throw std::bad_alloc(); });
  ASSERT_EQ(outOfMemory.size(), 1u);
  EXPECT_TRUE(outOfMemory[0].starts_with("予期しないエラーが発生しました。")) << outOfMemory[0];
  // The wording of bad_alloc differs between standard libraries, so it is looked up at run time.
  EXPECT_NE(outOfMemory[0].find(std::bad_alloc().what()), std::string::npos);

  const std::vector<std::string> other = ErrorsShownFor([] { throw std::out_of_range("vector"); });
  EXPECT_EQ(other, std::vector<std::string>{"予期しないエラーが発生しました。\n(vector)"});

  // A thrown int carries no text, so the line with the parentheses is left out.
  EXPECT_EQ(ErrorsShownFor([] { throw 42; }),
            std::vector<std::string>{"予期しないエラーが発生しました。"});
}

TEST(RunGuarded, AQuietEndAndASuccessShowNothing) {
  EXPECT_TRUE(ErrorsShownFor([] { throw QuietEnd("host gone"); }).empty());
  // Without this flag, an operation that was never called would also pass as showing nothing.
  bool ran = false;
  EXPECT_TRUE(ErrorsShownFor([&] { ran = true; }).empty());
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace kelvo
