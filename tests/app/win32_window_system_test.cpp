// The Win32 desktop layer under the host link, against host-like windows of this process.
#include "app/win32_window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/main_window.h"
#include "host/host_link.h"
#include "standin/scripted_dialogs.h"

namespace kelvo {
namespace {

// An imitation of the host, made of real windows, lets the host link run against the actual
// desktop. The frame records each WM_COPYDATA in received, its prompt child answers WM_GETTEXT
// from promptLine, and the text window puts history on the clipboard on command. The fixture
// creates these windows for each of its tests and joins a HostLink to a Win32WindowSystem. A test
// scripts the host's answers through the globals and reads received to see what was typed. The
// clipboard tests fill the session's real clipboard, have the history read, and compare what is
// there afterwards.
struct Received {
  std::uint64_t dwData;
  std::vector<std::uint8_t> bytes;
};
std::vector<Received> received;
// SetUp does not reset this, so a test that changes it has to put it back.
std::string promptLine = "Command: ";
// Ends with a line break, so the last line is the text before that break, not the empty string
// after it.
std::string history = "first\r\nlast line\r\n";

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* bytes = static_cast<const std::uint8_t*>(copy->lpData);
    // The sender's data is valid only while the message is handled, so the bytes are copied.
    received.push_back({copy->dwData, {bytes, bytes + copy->cbData}});
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Like the host's "Headlands": its caption is its name, WM_GETTEXT gives the prompt line.
LRESULT CALLBACK PromptProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(promptLine.size());
  if (message == WM_GETTEXT) {
    // wParam counts the terminator: with a buffer of 5, "Command: " is cut to the four characters
    // "Comm" and a zero.
    const std::size_t copied = std::min<std::size_t>(promptLine.size(), wParam - 1);
    std::memcpy(reinterpret_cast<char*>(lParam), promptLine.data(), copied);
    reinterpret_cast<char*>(lParam)[copied] = '\0';
    return static_cast<LRESULT>(copied);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK TextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // This replaces whatever the clipboard held, which is why reading the history has to put the
  // earlier content back.
  if (message == WM_COMMAND && wParam == 32781) {
    Win32WindowSystem().SetClipboardText(history);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class Win32WindowSystemTest : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kFrameClass = L"Afx:00400000:8:00010003:00000000:0B5F0263";
  static constexpr const wchar_t* kTextClass = L"Afx:00400000:b:00010003:00000006:00000000";

  void SetUp() override {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    Register(kFrameClass, FrameProc);
    Register(kTextClass, TextWindowProc);
    // Registered through the ANSI call, so WM_GETTEXT reaches PromptProc with a byte buffer and
    // promptLine can be copied as it is.
    WNDCLASSA promptClass{};
    promptClass.lpfnWndProc = PromptProc;
    promptClass.hInstance = instance;
    promptClass.lpszClassName = "KelvoTestPrompt";
    RegisterClassA(&promptClass);

    // Created without WS_VISIBLE and never shown, so the link has to find hidden windows too.
    frame_ = CreateWindowExW(0, kFrameClass, L"AutoCAD 2020 - [test.dwg]", WS_OVERLAPPEDWINDOW, 0,
                             0, 400, 300, nullptr, nullptr, instance, nullptr);
    prompt_ = CreateWindowExA(0, "KelvoTestPrompt", "Headlands", WS_CHILD, 0, 0, 300, 20, frame_,
                              nullptr, instance, nullptr);
    input_ = CreateWindowExW(0, L"STATIC", L"MountTam", WS_CHILD, 0, 20, 300, 40, frame_, nullptr,
                             instance, nullptr);
    text_ =
        CreateWindowExW(0, kTextClass, L"AutoCAD テキスト ウィンドウ - test.dwg",
                        WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, instance, nullptr);
    received.clear();
  }
  void TearDown() override {
    // Destroying the frame also destroys its children, prompt_ and input_.
    for (HWND window : {text_, frame_}) DestroyWindow(window);
  }
  // Classes stay registered until the process ends. For a later test in the same process the call
  // fails because the name exists, and the first registration serves.
  static void Register(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
  }
  static WindowHandle Id(HWND window) {
    return static_cast<WindowHandle>(reinterpret_cast<UINT_PTR>(window));
  }

  HWND frame_ = nullptr, prompt_ = nullptr, input_ = nullptr, text_ = nullptr;
  Win32WindowSystem desktop_;
  // Built from desktop_, so it must stay declared after it.
  HostLink link_{desktop_};
};

TEST_F(Win32WindowSystemTest, FindsTheHostsWindowsByTitleAndClass) {
  EXPECT_EQ(link_.FindHostWindow(), Id(frame_));
  EXPECT_TRUE(link_.IsHostUnicode());
  EXPECT_EQ(link_.FindPromptWindow(), Id(prompt_));
  EXPECT_EQ(link_.FindInputWindow(), Id(input_));
  EXPECT_EQ(link_.FindTextWindow(), Id(text_));
  // One window, two texts: its caption here, its answer to WM_GETTEXT in the next check.
  EXPECT_EQ(desktop_.WindowTitle(Id(prompt_)), "Headlands");
  EXPECT_EQ(link_.ReadPromptLine(), "Command: ");
}

TEST_F(Win32WindowSystemTest, TypesTextAsCopyDataAndReadsTheHistoryKeepingTheClipboard) {
  ASSERT_TRUE(link_.SendHostCommand(u"\u0003SELECT P\rU\r\r"));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].dwData, 1u);
  EXPECT_EQ(received[0].bytes, UnicodeCopyData(u"\u0003SELECT P\rU\r\r"));
  // Thirteen UTF-16 units (the control character, "SELECT P", a return, "U", two returns) make 26
  // bytes, and the terminator adds 2.
  EXPECT_EQ(received[0].bytes.size(), 28u);
  // With false the text goes out in the ANSI form, although the frame is a Unicode window.
  ASSERT_TRUE(link_.SendHostText(u"ID ", false));
  EXPECT_EQ(received[1].bytes, AnsiCopyData("ID "));

  ASSERT_TRUE(desktop_.SetClipboardText("the user's text"));
  EXPECT_EQ(link_.LastTextWindowLine(), "last line");
  EXPECT_EQ(desktop_.ClipboardText(), std::optional<std::string>("the user's text"));
}

// Puts formats on the real clipboard as another program would: each (format, bytes) pair in
// order; CF_BITMAP as a bitmap made from the bytes as 32-bit pixels of a 2 × 2 image.
void PutOnClipboard(const std::vector<std::pair<UINT, std::vector<std::uint8_t>>>& formats) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  for (const auto& [format, bytes] : formats) {
    if (format == CF_BITMAP) {
      // The clipboard takes over the bitmap, so it is not deleted here.
      SetClipboardData(CF_BITMAP, CreateBitmap(2, 2, 1, 32, bytes.data()));
      continue;
    }
    // SetClipboardData wants movable memory and owns it once it succeeds, hence no GlobalFree.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    SetClipboardData(format, memory);
  }
  CloseClipboard();
}

// Copies the format's whole memory block, zeros included, before the clipboard closes, as the
// handle stays the clipboard's. An absent format or a clipboard that will not open gives an empty
// vector.
std::vector<std::uint8_t> ClipboardBytes(UINT format) {
  std::vector<std::uint8_t> bytes;
  if (!OpenClipboard(nullptr)) return bytes;
  if (const HANDLE data = GetClipboardData(format)) {
    const auto* first = static_cast<const std::uint8_t*>(GlobalLock(data));
    if (first != nullptr) bytes.assign(first, first + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

// CF_UNICODETEXT data ends with a zero unit, so two zero bytes follow the text: u"ab" becomes 6
// bytes.
std::vector<std::uint8_t> Utf16Bytes(std::u16string_view text) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
  std::vector<std::uint8_t> bytes(first, first + text.size() * 2);
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

// The history read through the real clipboard gives every format back as it was: Unicode text
// that no ANSI code page holds, a registered private format with binary content, a bitmap.
TEST_F(Win32WindowSystemTest, TheHistoryReadGivesEveryClipboardFormatBack) {
  ASSERT_EQ(link_.FindHostWindow(), Id(frame_));
  const UINT privateFormat = RegisterClipboardFormatW(L"Kelvo.Test.PrivateObjects");
  const std::vector<std::uint8_t> unicode = Utf16Bytes(u"Grüße 한국어 ✓ 利用者 end");
  // Zeros inside the data expose a copy that stops at the first one.
  const std::vector<std::uint8_t> binary = {0, 1, 2, 0, 255, 254, 0, 7};
  const std::vector<std::uint8_t> pixels = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
  PutOnClipboard({{CF_UNICODETEXT, unicode}, {privateFormat, binary}, {CF_BITMAP, pixels}});
  // Windows derives CF_DIB from the bitmap. Its bytes can be compared before and after, which a
  // bitmap handle does not allow.
  const std::vector<std::uint8_t> dib = ClipboardBytes(CF_DIB);
  ASSERT_FALSE(dib.empty());

  EXPECT_EQ(link_.LastTextWindowLine(), "last line");

  EXPECT_EQ(ClipboardBytes(CF_UNICODETEXT), unicode);
  EXPECT_EQ(ClipboardBytes(privateFormat), binary);
  EXPECT_EQ(ClipboardBytes(CF_DIB), dib);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  // In their order: the Unicode text before the private format.
  std::vector<UINT> order;
  // Enumeration needs the clipboard open; 0 both starts it and marks its end.
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    order.push_back(format);
  }
  CloseClipboard();
  const auto at = [&](UINT format) { return std::find(order.begin(), order.end(), format); };
  EXPECT_LT(at(CF_UNICODETEXT), at(privateFormat));
}

TEST_F(Win32WindowSystemTest, AnsiTextComesBackByteForByte) {
  ASSERT_EQ(link_.FindHostWindow(), Id(frame_));
  // The bytes above 0x7F mean different characters in different ANSI code pages, so a detour
  // through Unicode could change them.
  const std::vector<std::uint8_t> ansi = {'c', 'a', 'f', 0xE9, ' ', 0x82, 0xA0, 0};
  PutOnClipboard({{CF_TEXT, ansi}});
  EXPECT_EQ(link_.LastTextWindowLine(), "last line");
  EXPECT_EQ(ClipboardBytes(CF_TEXT), ansi);
}

TEST_F(Win32WindowSystemTest, AnEmptyClipboardStaysEmpty) {
  ASSERT_EQ(link_.FindHostWindow(), Id(frame_));
  PutOnClipboard({});
  EXPECT_EQ(link_.LastTextWindowLine(), "last line");
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The read put the history here, so restoring nothing still means emptying the clipboard.
  EXPECT_EQ(CountClipboardFormats(), 0);
  CloseClipboard();
}

TEST_F(Win32WindowSystemTest, AsksForASystemVariableThroughThePrompt) {
  // Set beforehand because the frame only records what it is sent; the value is what stands
  // between the angle brackets.
  promptLine = "LASTPOINT <12.5,30,0>: ";
  EXPECT_EQ(link_.QuerySystemVariable("LASTPOINT"), "12.5,30,0");
  // Two messages: the query, then a lone control character once the answer has been read.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].bytes, UnicodeCopyData(u"'SETVAR LASTPOINT\r"));
  EXPECT_EQ(received[1].bytes, UnicodeCopyData(u"\u0003"));
  promptLine = "Command: ";
}

// kelvo run from a folder whose path cannot be typed into the host whole: the user is told,
// nothing is typed, and the window is back from its minimised state.
TEST_F(Win32WindowSystemTest, AnExportPathTooLongToTypeIsRefusedAndTheWindowRestored) {
  testing::ScriptedDialogs dialogs;
  // The folder has 233 characters, 243 with \kelvo.csv, which is still under MAX_PATH; the error
  // checked below is about the length of the command.
  const std::filesystem::path deepFolder = std::filesystem::path(L"C:\\") / std::string(230, 'd');
  TKelvoF window(dialogs, deepFolder / "kelvo.csv");
  ASSERT_NE(window.Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL), nullptr);
  // SendMessageW returns only after the click is handled, so the error is already recorded.
  SendMessageW(window.Control(ControlId::AcquireFace), BM_CLICK, 0, 0);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find("コマンドが長すぎる"), std::string::npos);
  EXPECT_FALSE(IsIconic(window.Handle()));
  EXPECT_TRUE(received.empty());
}

TEST(SpecialFolderPath, ResolvesTheApplicationDataFolder) {
  const std::optional<std::wstring> folder = SpecialFolderPath(nullptr, 26);  // CSIDL_APPDATA
  ASSERT_TRUE(folder.has_value());
  // The path has no trailing backslash, so a file name needs a separator before it.
  EXPECT_NE(folder->back(), L'\\');
}

}  // namespace
}  // namespace kelvo
