// HostLink against a made-up desktop: window searches, typed-input bytes, history, variables.
#include "host/host_link.h"

#include <gtest/gtest.h>

#include "standin/fake_desktop.h"

namespace kelvo {
namespace {

using testing::CodePage;
using testing::FakeDesktop;
using testing::FakeWindow;

// The main frame and the text window have class names of the same shape that differ after the
// second colon, 8 against b. A window of the b kind is not accepted as the host's frame, even
// under the right title.
constexpr const char* kFrameClass = "Afx:00400000:8:00010003:00000000:0B5F0263";
constexpr const char* kTextClass = "Afx:00400000:b:00010003:00000006:00000000";

// A host as the link expects it: main frame with the two command-line children and a text
// window of the same process whose copy-history command puts `history` on the clipboard.
struct Host {
  // The text window's handler captures this, so a Host must stay where it was built and outlive
  // any command sent to that window. The desktop is held by reference and must outlive both.
  explicit Host(FakeDesktop& onDesktop, bool unicode = true) : desktop(onDesktop) {
    main = desktop.Add({.title = u"AutoCAD 2020 - [図面1.dwg]",
                        .className = kFrameClass,
                        .processId = 77,
                        .unicode = unicode});
    prompt = desktop.Add({.parent = main,
                          .title = u"Headlands",
                          .className = "Static",
                          .processId = 77,
                          .text = u"コマンド: "});
    input =
        desktop.Add({.parent = main, .title = u"MountTam", .className = "Static", .processId = 77});
    // It is a top-level window, not a child of the frame; the process id 77 is what ties it to the
    // host.
    text = desktop.Add({.title = u"AutoCAD テキスト ウィンドウ - 図面1.dwg",
                        .className = kTextClass,
                        .processId = 77,
                        .onCommand = [this](std::uint32_t id) {
                          // The history is encoded when the command arrives, so a test may change
                          // it after building the Host. Other command ids leave the clipboard
                          // alone.
                          if (id == kCopyHistoryCommand) this->desktop.clipboard = HistoryBytes();
                          return SendOutcome::Delivered;
                        }});
  }
  std::string HistoryBytes() { return desktop.ToAnsi(history); }
  void Prompt(std::u16string line) { desktop.Window(prompt).text = std::move(line); }

  FakeDesktop& desktop;
  WindowHandle main, prompt, input, text;
  // The text ends with a line break, which lets a test check that the last line is the prompt and
  // not the empty rest after it.
  std::u16string history = u"コマンド: LINE\r\nコマンド:\r\n";
};

TEST(CopyData, UnicodeAndAnsiLayoutsCountTheTerminator) {
  const std::vector<std::uint8_t> reset = UnicodeCopyData(u"\u0003SELECT P\rU\r\r");
  // The control character, "SELECT P", a return, U and two returns are 13 code units; with the
  // terminator that is 14, at two bytes each 28.
  ASSERT_EQ(reset.size(), 28u);
  EXPECT_EQ(reset[0], 0x03);
  EXPECT_EQ(reset[1], 0x00);
  EXPECT_EQ(reset[2], 'S');
  EXPECT_EQ(reset[26], 0);
  EXPECT_EQ(reset[27], 0);
  // Empty text still carries its terminator: two bytes in Unicode, one in ANSI.
  EXPECT_EQ(UnicodeCopyData(u"").size(), 2u);
  EXPECT_EQ(AnsiCopyData("").size(), 1u);
  EXPECT_EQ(UnicodeCopyData(u"図"), (std::vector<std::uint8_t>{0xF3, 0x56, 0, 0}));  // U+56F3
  // In code page 932 the character takes two bytes, and the terminator adds a single one.
  EXPECT_EQ(AnsiCopyData(testing::EncodeAnsi(u"図", CodePage::Japanese932)),
            (std::vector<std::uint8_t>{0x90, 0x7D, 0}));
}

struct MainWindowCase {
  std::u16string title;
  std::string className;
  bool accepted;
};

TEST(FindHostWindow, AcceptsTheHostsFrameByTitleAndClass) {
  // The title must contain "AutoCAD" followed by a blank, though not at its start, and the class
  // must be that of a frame. Each rejected case fails at least one of these.
  const MainWindowCase cases[] = {
      {u"AutoCAD 2020 - [a.dwg]", kFrameClass, true},
      {u"AutoCAD", kFrameClass, false},  // no blank after the name
      {u"AutoCADx", kFrameClass, false},
      {u"Autodesk AutoCAD LT 2021", kFrameClass, true},
      {u"AutoCAD 2008", "AfxMDIFrame90u", true},
      {u"AutoCAD 2020", "Afx:00400000:b:0", false},
      {u"autocad 2020", kFrameClass, false},  // case matters
      {u"", kFrameClass, false},
      {u"メモ帳", kFrameClass, false},
  };
  for (const MainWindowCase& c : cases) {
    SCOPED_TRACE(testing::EncodeAnsi(c.title, CodePage::Japanese932));
    FakeDesktop desktop;
    const WindowHandle window = desktop.Add({.title = c.title, .className = c.className});
    HostLink link(desktop);
    EXPECT_EQ(link.FindHostWindow(), c.accepted ? window : kNoWindow);
    EXPECT_EQ(link.IsHostRunning(), c.accepted);
  }
}

TEST(FindHostWindow, FindsARestartedHostAgain) {
  FakeDesktop desktop;
  // Held by pointer so that the whole host can be replaced by a second one while the link stays
  // the same.
  auto host = std::make_unique<Host>(desktop);
  HostLink link(desktop);
  // The prompt window is found without a call to FindHostWindow first; this search looks for the
  // host itself.
  EXPECT_EQ(link.FindPromptWindow(), host->prompt);
  desktop.Close(host->main);
  desktop.Close(host->text);
  EXPECT_FALSE(link.IsHostRunning());
  // Handles found earlier must not be handed out once their windows are closed.
  EXPECT_EQ(link.FindPromptWindow(), kNoWindow);
  host = std::make_unique<Host>(desktop);
  // The new host has new handles, so answers remembered from the first one would fail here.
  EXPECT_EQ(link.FindHostWindow(), host->main);
  EXPECT_EQ(link.FindPromptWindow(), host->prompt);
  EXPECT_EQ(link.FindInputWindow(), host->input);
}

TEST(FindTextWindow, NeedsTheHostsProcessAndTheTextWindowTitle) {
  FakeDesktop desktop;
  Host host(desktop);
  HostLink link(desktop);
  // The search compares process ids and learns the host's from FindHostWindow, so that call has to
  // come first.
  EXPECT_EQ(link.FindTextWindow(), kNoWindow);  // the host itself was not looked for yet
  link.FindHostWindow();
  EXPECT_EQ(link.FindTextWindow(), host.text);

  desktop.Window(host.text).processId = 78;  // another program's text window
  EXPECT_EQ(link.FindTextWindow(), kNoWindow);
  desktop.Window(host.text).processId = 77;
  // The words for the text window are still there, but the AutoCAD name is not, and both are
  // needed.
  desktop.Window(host.text).title = u"Autodesk テキスト ウィンドウ";
  EXPECT_EQ(link.FindTextWindow(), kNoWindow);
}

TEST(FindPromptWindow, LooksInAFloatingCommandLineFrameToo) {
  FakeDesktop desktop;
  const WindowHandle main = desktop.Add({.title = u"AutoCAD 2020", .className = kFrameClass});
  // This frame shares the main frame's class but not its title, so it must not be taken for the
  // host, yet its children must be searched.
  const WindowHandle frame =
      desktop.Add({.title = u"コマンド ライン", .className = kFrameClass, .processId = 5});
  const WindowHandle prompt = desktop.Add({.parent = frame, .title = u"Headlands"});
  const WindowHandle input = desktop.Add({.parent = frame, .title = u"MountTam"});
  HostLink link(desktop);
  EXPECT_EQ(link.FindHostWindow(), main);
  EXPECT_EQ(link.FindPromptWindow(), prompt);
  EXPECT_EQ(link.FindInputWindow(), input);
}

TEST(ReadPromptLine, ReadsTheHeadlandsTextInTheAnsiCodePage) {
  FakeDesktop desktop;
  Host host(desktop);
  HostLink link(desktop);
  EXPECT_EQ(link.ReadPromptLine(), link.Ansi(u"コマンド: "));
  host.Prompt(u"");
  // An empty prompt and a missing host give the same empty string, so a caller cannot tell them
  // apart by this result.
  EXPECT_EQ(link.ReadPromptLine(), "");
  FakeDesktop empty;
  HostLink noHost(empty);
  EXPECT_EQ(noHost.ReadPromptLine(), "");
}

TEST(SendHostCommand, TypesUnicodeOrAnsiAsTheHostWindowIsAndPostsANull) {
  // The flag sets what the host window takes, and the link must choose the byte form from the
  // window, not from the text.
  for (const bool unicode : {true, false}) {
    FakeDesktop desktop;
    Host host(desktop, unicode);
    HostLink link(desktop);
    ASSERT_TRUE(link.SendHostCommand(u"DXFOUT \"C:\\作業\\a.dxf\"\r"));
    ASSERT_EQ(desktop.copyData.size(), 1u);
    EXPECT_EQ(desktop.copyData[0].window, host.main);
    EXPECT_EQ(desktop.copyData[0].dwData, 1u);
    EXPECT_EQ(desktop.copyData[0].bytes,
              unicode ? UnicodeCopyData(u"DXFOUT \"C:\\作業\\a.dxf\"\r")
                      : AnsiCopyData(link.Ansi(u"DXFOUT \"C:\\作業\\a.dxf\"\r")));
    // One command leads to exactly one null message, posted to the same frame.
    EXPECT_EQ(desktop.nullPosts, std::vector<WindowHandle>{host.main});
  }
}

TEST(SendHostCommand, RefusesWhatCannotBeSentWhole) {
  FakeDesktop noHostDesktop;
  HostLink noHost(noHostDesktop);
  // No host is an ordinary result, false; text that is too long and a host that does not answer
  // are exceptions.
  EXPECT_FALSE(noHost.SendHostCommand(u"ID "));

  FakeDesktop desktop;
  Host host(desktop, false);
  HostLink link(desktop);
  // 130 Japanese characters are 260 bytes in Shift-JIS: over the limit in the ANSI form.
  const std::u16string japanese(130, u'図');
  EXPECT_THROW(link.SendHostCommand(japanese), CommandTooLongError);
  // The second argument asks for the Unicode form even though this window takes ANSI, so the count
  // is 130 units and not 260 bytes.
  EXPECT_TRUE(link.SendHostText(japanese, true));  // 130 code values fit the Unicode form
  // The limit lies between these two calls: 256 units are refused, 255 go through.
  EXPECT_THROW(link.SendHostText(std::u16string(256, u'a'), true), CommandTooLongError);
  EXPECT_TRUE(link.SendHostText(std::u16string(255, u'a'), true));
  // Just the two accepted texts arrived. The refused ones were not cut short and sent in part.
  EXPECT_EQ(desktop.copyData.size(), 2u);

  desktop.Window(host.main).onCopyData = [](auto, const auto&) {
    return SendOutcome::NotAnswering;
  };
  EXPECT_THROW(link.SendHostCommand(u"ID "), QuietEnd);
}

TEST(CopyTextWindowHistory, ReadsTheHistoryAndGivesTheUserTheirClipboardBack) {
  FakeDesktop desktop;
  Host host(desktop);
  HostLink link(desktop);
  // Needed so that the link knows the host's process; without it the text window is not found.
  link.FindHostWindow();
  desktop.clipboard = "the user's text";
  EXPECT_EQ(link.CopyTextWindowHistory(), host.HistoryBytes());
  // The history passes through the clipboard, so the user's text has to be saved before the copy
  // and put back after it.
  EXPECT_EQ(desktop.clipboard, std::optional<std::string>("the user's text"));
  EXPECT_EQ(link.LastTextWindowLine(), link.Ansi(u"コマンド:"));

  // An unset value stands for a clipboard that cannot be opened, unlike an empty string, which is
  // an open clipboard without text.
  desktop.clipboard.reset();  // another program holds it open
  EXPECT_THROW(link.CopyTextWindowHistory(), QuietEnd);
}

TEST(CopyTextWindowHistory, EveryFormatComesBackInItsOrderAndAnEmptyClipboardStaysEmpty) {
  FakeDesktop desktop;
  Host host(desktop);
  HostLink link(desktop);
  link.FindHostWindow();
  desktop.clipboard = "text";
  // The data holds zero bytes in the middle and at the end, so a copy that stops at the first zero
  // would be caught. The comparison of the vectors also checks the order of the formats.
  const std::vector<ClipboardItem> others = {{0xC123, {0, 1, 2, 0, 255}}, {13, {'w', 0, 0, 0}}};
  desktop.otherClipboardFormats = others;
  link.CopyTextWindowHistory();
  EXPECT_EQ(desktop.clipboard, std::optional<std::string>("text"));
  EXPECT_EQ(desktop.otherClipboardFormats, others);

  // With nothing to save, putting things back must clear the host's history away and not leave it
  // behind.
  desktop.clipboard = "", desktop.otherClipboardFormats.clear();
  link.CopyTextWindowHistory();
  EXPECT_EQ(desktop.clipboard, std::optional<std::string>(""));
  EXPECT_TRUE(desktop.otherClipboardFormats.empty());
}

TEST(CopyTextWindowHistory, ACopyTheUserMakesAfterTheHostsIsKept) {
  FakeDesktop desktop;
  Host host(desktop);
  HostLink link(desktop);
  link.FindHostWindow();
  desktop.clipboard = "old";
  // The hook runs when the link reads the clipboard, which places the user's copy between the
  // host's copy and the moment the old contents would be restored.
  desktop.onClipboardRead = [&] {
    desktop.onClipboardRead = nullptr;
    desktop.SetClipboardText("copied meanwhile");
  };
  // The caller still gets the host's history; it is the restoring of "old" that gives way to the
  // newer copy.
  EXPECT_EQ(link.CopyTextWindowHistory(), host.HistoryBytes());
  EXPECT_EQ(desktop.clipboard, std::optional<std::string>("copied meanwhile"));
}

TEST(QuerySystemVariable, ReadsASettableValueFromThePromptAndCancelsIt) {
  FakeDesktop desktop;
  Host host(desktop);
  // A settable variable shows its current value in angle brackets, and that text is the answer.
  host.Prompt(u"LASTPOINT の新しい値を入力 <12.5,30,0>: ");
  HostLink link(desktop);
  EXPECT_EQ(link.QuerySystemVariable("lastpoint"), "12.5,30,0");
  // SETVAR is left waiting for a new value, so the second message cancels it and the variable
  // keeps its value. The leading apostrophe lets the command run inside another one.
  ASSERT_EQ(desktop.copyData.size(), 2u);
  EXPECT_EQ(desktop.copyData[0].bytes, UnicodeCopyData(u"'SETVAR lastpoint\r"));
  EXPECT_EQ(desktop.copyData[1].bytes, UnicodeCopyData(u"\u0003"));
}

// The value must be plain ASCII, because the test widens it one char at a time.
struct HistoryCase {
  const char* name;
  std::u16string prompt;
  std::u16string history;
  std::string value;
};

TEST(QuerySystemVariable, ReadsAReadOnlyValueFromTheHistory) {
  // The value stands between the equals sign and the read-only marker, which the host may wrap
  // over several lines or follow with a new prompt. In the fourth case the last < comes after the
  // >, so the prompt gives no value and the history's 5 is used.
  const HistoryCase cases[] = {
      {"one line", u"コマンド: ", u"コマンド: acadver\r\nACADVER = \"R23.1s\" (読み込み専用)\r\n",
       "\"R23.1s\""},
      {"wrapped over three lines", u"コマンド: ",
       u"コマンド: acadver\r\nACADVER = \r\n\"R23.1s\" \r\n(読み込み専用)\r\n", "\"R23.1s\""},
      {"marker on the line before", u"コマンド: ",
       u"x\r\ny\r\nACADVER = \"R23\" (読み込み専用)\r\nコマンド:\r\n", "\"R23\""},
      {"a < after the last > is no value", u"値 >1< ", u"x\r\nNAME = 5 (読み込み専用)\r\n", "5"},
      {"nothing to find", u"コマンド: ", u"コマンド: acadver\r\n", ""},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDesktop desktop;
    Host host(desktop);
    host.Prompt(c.prompt);
    host.history = c.history;
    HostLink link(desktop);
    EXPECT_EQ(link.QuerySystemVariable("acadver"),
              link.Ansi(std::u16string(c.value.begin(), c.value.end())));
    // Here the bare name is typed, without SETVAR, so no prompt is left open that would need a
    // cancel.
    EXPECT_EQ(desktop.copyData.at(0).bytes, UnicodeCopyData(u"acadver\r"));
    EXPECT_EQ(desktop.copyData.size(), 1u);  // no cancel on the history path
  }
}

TEST(QuerySystemVariable, WithoutAHistoryParsesThePromptLine) {
  FakeDesktop desktop;
  const WindowHandle main = desktop.Add({.title = u"AutoCAD 2020", .className = kFrameClass});
  // There is no text window here, so the prompt line is the one source: the text between = and the
  // bracket gives 23.
  desktop.Add({.parent = main, .title = u"Headlands", .text = u"ACADVER = 23 (x)"});
  HostLink link(desktop);
  EXPECT_EQ(link.QuerySystemVariable("ACADVER"), "23");
  FakeDesktop empty;
  HostLink noHost(empty);
  EXPECT_EQ(noHost.QuerySystemVariable("LASTPOINT"), "");
  // Without a host the query ends with an empty value before typing anything.
  EXPECT_TRUE(empty.copyData.empty());
}

}  // namespace
}  // namespace kelvo
