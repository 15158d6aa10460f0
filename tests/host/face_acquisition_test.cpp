// AcquireFace end to end against the stand-in host and its scripted user.
#include "host/face_acquisition.h"

#include <gtest/gtest.h>

#include "model/failures.h"
#include "standin/model_builders.h"
#include "standin/scripted_environment.h"
#include "standin/six_views.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using namespace testing;

// Runs a whole acquisition without a real host. Acquire scripts what the user will do, then calls
// AcquireFace, which types through link_ into desktop_; host_ answers there, environment_ supplies
// time and the export folder, and feedback_ records what the user would be told. The model lives
// as long as the test, so successive calls build up one box.
class AcquireFaceTest : public ::testing::Test {
 protected:
  // The defaults give a Unicode host window, which plain TEST_F tests get; AnsiHostTest passes
  // false and its own code page.
  explicit AcquireFaceTest(bool unicodeHost = true, CodePage codePage = CodePage::Japanese932)
      : desktop_(codePage), host_(desktop_, unicodeHost) {
    host_.SetDrawing({{"0", 7}}, views_.drawing);
  }

  // The script must be in place before AcquireFace runs, since the call does not return until the
  // run is over. The user's part is one selection followed by the two corner points, in that
  // order.
  bool Acquire(const SixViews::View& view) {
    host_.Script({{UserAction::Select, view.objects}, view.first, view.second});
    return AcquireFace(model_, view.face, link_, environment_, feedback_);
  }
  // The DXFOUT command and the test with an old export both count on this same file name.
  std::filesystem::path ExportFile() const { return folder_ / "261215090507.dxf"; }

  // Declaration order matters: members are built from top to bottom and destroyed in reverse.
  // desktop_ must exist before host_ and link_, which take it, and folder_, host_ and model_
  // before the environment and feedback that are given them.
  ScratchFolder folder_;
  SixViews views_;
  FakeDesktop desktop_;
  StandInHost host_;
  HostLink link_{desktop_};
  ModelState model_;
  ScriptedEnvironment environment_{&host_, folder_.path()};
  RecordedFeedback feedback_{model_};
};

TEST_F(AcquireFaceTest, AllSixFacesMakeTheBox) {
  for (const SixViews::View& view : views_.views) {
    SCOPED_TRACE(static_cast<int>(view.face));
    // ASSERT stops at the first failing view, because the checks after the loop read all six
    // faces.
    ASSERT_TRUE(Acquire(view));
    EXPECT_EQ(feedback_.faceCount, std::to_string(view.objects.size()));
  }
  // The sizes must agree between faces: x is measured by front, top, back and bottom, y by front,
  // right, left and back, z by the other combinations, as the log below shows.
  EXPECT_EQ((Triple{model_.SizeX, model_.SizeY, model_.SizeZ}), (Triple{120, 80, 50}));
  // One word for each pair of opposite faces. Front is taken before back, top before bottom and
  // right before left, so all three name the first group.
  EXPECT_EQ(model_.PairOrder,
            (std::array<PairFirst, 3>{PairFirst::FrontTopRight, PairFirst::FrontTopRight,
                                      PairFirst::FrontTopRight}));
  EXPECT_EQ(feedback_.log,
            (std::vector<std::string>{"正面 x=120 y=80", "上面 x=120 z=50", "右面 y=80 z=50",
                                      "左面 y=80 z=50", "後面 x=120 y=80", "底面 x=120 z=50"}));
  // Each face on its side of the box, running from 0 to its size whichever way it was picked.
  const auto firstLine = [this](FaceId id) { return Face(model_, id).Entities.at(0); };
  // Front lies in the plane z = 0, and its first line runs along the bottom edge from x = 0 to x =
  // 120.
  EXPECT_EQ(First(firstLine(FaceId::Front)), (Triple{0, 0, 0}));
  EXPECT_EQ(Second(firstLine(FaceId::Front)), (Triple{120, 0, 0}));
  EXPECT_EQ(First(firstLine(FaceId::Top)), (Triple{0, 80, 0}));
  EXPECT_EQ(First(firstLine(FaceId::Right)), (Triple{120, 0, 0}));
  // Seen from the left, the horizontal axis runs towards the front, so this line starts at z = 50
  // and ends at z = 0. Back is turned round in the same way and starts at x = 120.
  EXPECT_EQ(Second(firstLine(FaceId::Left)), (Triple{0, 0, 0}));
  EXPECT_EQ(First(firstLine(FaceId::Left)), (Triple{0, 0, 50}));
  EXPECT_EQ(First(firstLine(FaceId::Back)), (Triple{120, 0, 50}));
  EXPECT_EQ(First(firstLine(FaceId::Bottom)), (Triple{0, 0, 50}));
  EXPECT_EQ(Face(model_, FaceId::Front).Entities.at(4).Kind, EntityKind::Circle);
  // The left face's width is the box's depth, z = 50, not its x size.
  EXPECT_EQ(Face(model_, FaceId::Left).Width, 50);
  // The front's rebuild came before its pair word was set, the back's after.
  EXPECT_EQ(feedback_.pairWordAtRebuild.front(), 0);
  // Index 4 is the back, the fifth face taken. Its partner, the front, had already set their pair
  // word, so the rebuild sees 1 where the front's own rebuild saw 0.
  EXPECT_EQ(feedback_.pairWordAtRebuild.at(4), 1);
}

// Pins the full conversation with the host for one face, message by message, so a changed order or
// a lost blank shows up here.
TEST_F(AcquireFaceTest, TypesTheCommandsAndPaintsThePromptsOfTheFace) {
  ASSERT_TRUE(Acquire(views_.views[3]));  // left
  std::vector<std::u16string> sent;
  for (const SentCopyData& data : desktop_.copyData) {
    std::u16string text;
    // Two bytes make one UTF-16 code unit, low byte first: 0x53 0x00 gives 'S'. The loop ends when
    // no whole pair is left.
    for (std::size_t i = 0; i + 3 < data.bytes.size() + 2 && i + 1 < data.bytes.size(); i += 2) {
      text += static_cast<char16_t>(data.bytes[i] | data.bytes[i + 1] << 8);
    }
    // The message counts its terminating null, so the last unit is dropped before comparing. This
    // needs at least one pair in the message, which the terminator provides.
    text.pop_back();
    sent.push_back(text);
  }
  const std::u16string file = ExportFile().u16string();
  // FILEDIA goes to 0 before DXFOUT so that the path is taken from the command line, and back to 1
  // straight after. PREV exports the selection just made. Then each corner takes three messages:
  // ID for the pick, SETVAR to read LASTPOINT, and a cancel to leave the SETVAR prompt.
  EXPECT_EQ(sent, (std::vector<std::u16string>{
                      u"\u0003SELECT P\rU\r\r", u"\u0003SELECT ", u"FILEDIA 0 ",
                      u"DXFOUT \"" + file + u"\"\rVER 2000 OBJ PREV \r16 ", u"FILEDIA 1 ",
                      u"\u0003ID ", u"'SETVAR LASTPOINT\r", u"\u0003", u"\u0003ID ",
                      u"'SETVAR LASTPOINT\r", u"\u0003"}));
  ASSERT_EQ(desktop_.paintedPrompts.size(), 2u);
  EXPECT_EQ(desktop_.paintedPrompts[0].first, host_.inputWindow);
  // The wording belongs to the left face: its first corner is at the front, its second at the
  // back, and either height is accepted for both.
  EXPECT_EQ(desktop_.paintedPrompts[0].second, u"前面底面か前面天面位置をクリックしてください");
  EXPECT_EQ(desktop_.paintedPrompts[1].second, u"後面天面か後面底面位置をクリックしてください");
  EXPECT_EQ(host_.FileDialogs(), 1);
  EXPECT_TRUE(std::filesystem::exists(ExportFile()));  // left beside the program
}

TEST_F(AcquireFaceTest, ACancelledPickChangesNothing) {
  // A face is taken first so that the cancelled runs have something to damage.
  ASSERT_TRUE(Acquire(views_.views[0]));
  const std::size_t frontCount = Face(model_, FaceId::Front).Entities.size();
  for (const bool cancelFirst : {true, false}) {
    SCOPED_TRACE(cancelFirst ? "first point" : "second point");
    const SixViews::View& front = views_.views[0];
    // Two objects are selected where the face holds five, so a wrongly stored result would change
    // the count.
    std::vector<UserAction> script = {{UserAction::Select, {0, 1}}};
    // With cancelFirst the script is select, cancel; without it, select, first point, cancel.
    if (!cancelFirst) script.push_back(front.first);
    script.push_back({UserAction::Cancel});
    host_.Script(script);
    EXPECT_FALSE(AcquireFace(model_, FaceId::Front, link_, environment_, feedback_));
    EXPECT_EQ(Face(model_, FaceId::Front).Entities.size(), frontCount);
    // The one entry comes from the successful run at the top; a cancelled run adds no log line.
    EXPECT_EQ(feedback_.log.size(), 1u);
  }
}

TEST_F(AcquireFaceTest, NothingExportedEndsQuietlyAfterThePicks) {
  const SixViews::View& front = views_.views[0];
  // Both corners are still answered, so it is the empty selection that ends the run, with false
  // and not an exception.
  host_.Script({{UserAction::Select, {}}, front.first, front.second});
  EXPECT_FALSE(AcquireFace(model_, FaceId::Front, link_, environment_, feedback_));
  EXPECT_TRUE(Face(model_, FaceId::Front).Entities.empty());
  EXPECT_TRUE(feedback_.log.empty());
}

TEST_F(AcquireFaceTest, AHostThatNeverTurnsIdleIsWaitedForTwoMinutesPerWait) {
  // The user does nothing: the selection wait and the first point's wait each run out, the
  // run going on after each, and the point without a coordinate report ends it.
  EXPECT_FALSE(AcquireFace(model_, FaceId::Top, link_, environment_, feedback_));
  // Two waits of 120 seconds make 240, plus one poll interval. The comparison is exact, so an
  // extra wait or a shortened one fails.
  EXPECT_EQ(environment_.elapsed, 2 * std::chrono::seconds(120) + kPollInterval);
  EXPECT_EQ(environment_.messagePumps, 2 * kMaxPolls);
}

TEST_F(AcquireFaceTest, AMissingPromptLineLeavesTheFaceAsItWas) {
  ASSERT_TRUE(Acquire(views_.views[0]));
  // Closed after the first success, so the link has already worked with this window and must
  // notice that it is gone.
  desktop_.Close(host_.promptWindow);  // no prompt line to read
  host_.Script({{UserAction::Select, {0}}});
  EXPECT_THROW(AcquireFace(model_, FaceId::Front, link_, environment_, feedback_), ConversionError);
  // Five entities are the earlier front; the new selection of one object must not have replaced
  // them.
  EXPECT_EQ(Face(model_, FaceId::Front).Entities.size(), 5u);
}

TEST_F(AcquireFaceTest, AHungHostEndsTheRunQuietly) {
  // The main window refuses the typed text itself, so the run must stop at the first message
  // instead of sitting through the two-minute waits.
  desktop_.Window(host_.mainWindow).onCopyData = [](auto, const auto&) {
    return SendOutcome::NotAnswering;
  };
  EXPECT_THROW(AcquireFace(model_, FaceId::Front, link_, environment_, feedback_), QuietEnd);
  EXPECT_LT(environment_.elapsed, std::chrono::seconds(1));
}

TEST_F(AcquireFaceTest, AHostClosingInTheMiddleEndsTheRunWithTheModelUnchanged) {
  ASSERT_TRUE(Acquire(views_.views[0]));
  const std::size_t before = Face(model_, FaceId::Front).Entities.size();
  // The user selects, then the host goes away before the corners are picked.
  host_.Script({{UserAction::Select, views_.views[1].objects}, {UserAction::Quit}});
  // A vanished host gives false here, unlike the hung one, which throws QuietEnd.
  EXPECT_FALSE(AcquireFace(model_, FaceId::Top, link_, environment_, feedback_));
  EXPECT_TRUE(Face(model_, FaceId::Top).Entities.empty());
  EXPECT_EQ(Face(model_, FaceId::Front).Entities.size(), before);
  // An upper bound: the run may use up its two waits after the host is gone, but no more.
  EXPECT_LE(environment_.elapsed, 2 * std::chrono::seconds(120) + kPollInterval);
}

// Both texts stay the same for the whole run, whatever is typed, so the reading code meets them at
// each step that looks at the host.
struct GarbageCase {
  const char* name;
  std::u16string prompt;   // what the host's prompt line shows throughout
  std::u16string history;  // what its history holds
};

// A host answering nonsense: the run ends within its waits, quietly or with a conversion
// error, and the face the user had stays.
TEST(AcquireFace, AHostAnsweringGarbageLeavesTheFaceAsItWas) {
  // The cases break one expectation at a time: brackets without numbers, one number without a
  // comma, a closing bracket before the opening one, control characters, and thousands of brackets
  // that never close.
  const GarbageCase cases[] = {
      {"numbers that are not", u"LASTPOINT <abc,def,0>: ", u"X = abc\r\n"},
      {"half a point", u"<12.5>", u"X\r\n"},
      {"brackets the wrong way", u"> 1,2,3 <", u"X = = ( (\r\n"},
      {"control characters", u"\u0001\u0002<\u0003,\u0004>", u"\u0007X\u0000\r\n"},
      {"huge", std::u16string(5000, u'<'), std::u16string(20000, u'X')},
  };
  for (const GarbageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    FakeDesktop desktop;
    // Title and class are those of a real frame and the process is shared with the text window, so
    // the link finds its windows and gets as far as reading the nonsense.
    const WindowHandle main =
        desktop.Add({.title = u"AutoCAD 2020", .className = "Afx:00400000:8:0", .processId = 9});
    desktop.Add({.parent = main, .title = u"Headlands", .processId = 9, .text = c.prompt});
    desktop.Add({.parent = main, .title = u"MountTam", .processId = 9});
    desktop.Add({.title = u"AutoCAD テキスト ウィンドウ",
                 .className = "Afx:00400000:b:0",
                 .processId = 9,
                 .onCommand = [&](std::uint32_t) {
                   // Any command to the text window puts the garbage on the clipboard, as a host
                   // copying its history would.
                   desktop.clipboard = desktop.ToAnsi(c.history);
                   return SendOutcome::Delivered;
                 }});
    HostLink link(desktop);
    ModelState model;
    // Six different values mark the old line, so the check of X1 tells it from a replaced one.
    Face(model, FaceId::Right).Entities = {LineRecord(1, 2, 3, 4, 5, 6)};
    ScriptedEnvironment environment(nullptr, folder.path());
    RecordedFeedback feedback(model);
    // No export file appears: even with the points read, the run ends at the missing file.
    try {
      // Both endings are allowed, false or a KelvoError; an exception of another kind still fails
      // the test.
      EXPECT_FALSE(AcquireFace(model, FaceId::Right, link, environment, feedback));
    } catch (const KelvoError&) {
    }
    EXPECT_EQ(Face(model, FaceId::Right).Entities.size(), 1u);
    EXPECT_EQ(Face(model, FaceId::Right).Entities[0].X1, 1);
    EXPECT_LE(environment.elapsed, 3 * std::chrono::seconds(120) + kPollInterval);
  }
}

TEST(AcquireFace, WithoutAHostDeletesTheOldExportAndEnds) {
  ScratchFolder folder;
  FakeDesktop desktop;
  HostLink link(desktop);
  ModelState model;
  ScriptedEnvironment environment(nullptr, folder.path());
  RecordedFeedback feedback(model);
  // The old file must be gone even though no host is found, or a later run could take it for a
  // fresh export.
  WriteFileBytes(folder / "261215090507.dxf", "an old export");
  EXPECT_FALSE(AcquireFace(model, FaceId::Front, link, environment, feedback));
  EXPECT_FALSE(std::filesystem::exists(folder / "261215090507.dxf"));
  EXPECT_TRUE(desktop.copyData.empty());
}

TEST(AcquireFace, AFolderPathTooLongToTypeIsRefusedBeforeAnythingIsSent) {
  ScratchFolder folder;
  // The length alone must cause the refusal. Without the scratch folder's own path the export
  // command already has 8 + 230 + 1 + 16 + 24 = 279 characters, over the 255 that can be typed.
  const std::filesystem::path deep = folder / std::string(230, 'd');
  std::filesystem::create_directories(deep);
  FakeDesktop desktop;
  StandInHost host(desktop);
  HostLink link(desktop);
  ModelState model;
  ScriptedEnvironment environment(&host, deep);
  RecordedFeedback feedback(model);
  EXPECT_THROW(AcquireFace(model, FaceId::Front, link, environment, feedback), CommandTooLongError);
  // The check comes before the first SELECT, so a host that is present and answering is not left
  // halfway through a sequence.
  EXPECT_TRUE(desktop.copyData.empty());
}

// The same acquisition through a host window that takes ANSI text, in both code pages.
class AnsiHostTest : public AcquireFaceTest, public ::testing::WithParamInterface<CodePage> {
 protected:
  // GetParam can be used this early because the test framework sets the parameter before it
  // constructs the fixture.
  AnsiHostTest() : AcquireFaceTest(false, GetParam()) {}
};

TEST_P(AnsiHostTest, AcquiresTheFrontFace) {
  ASSERT_TRUE(Acquire(views_.views[0]));
  EXPECT_EQ(Face(model_, FaceId::Front).Entities.size(), 5u);
  // The log is the same as with a Unicode host; the window's text form must not leak into it.
  EXPECT_EQ(feedback_.log, std::vector<std::string>{"正面 x=120 y=80"});
}

INSTANTIATE_TEST_SUITE_P(CodePages, AnsiHostTest,
                         ::testing::Values(CodePage::Japanese932, CodePage::Western1252));

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// What the read took apart and left out follows the face's sizes on its log line.
TEST(TakeExportedFace, TheLogLineSaysWhatTheReadTookApartAndLeftOut) {
  DxfReadResult view;
  // Two lines are enough to span 120 by 80, matching the corners passed as text below.
  view.Entities = {testing::LineRecord(0, 0, 0, 120, 0, 0), testing::LineRecord(0, 0, 0, 0, 80, 0)};
  ModelState model;
  testing::RecordedFeedback plain{model};
  TakeExportedFace(model, FaceId::Front, view, "0,0", "120,80", plain);
  // With nothing to report there are no brackets after the sizes.
  EXPECT_EQ(plain.log, std::vector<std::string>{"正面 x=120 y=80"});

  view.Notes.polylines = 2;
  view.Notes.approximated = 1;
  view.Notes.leftOut = {{"TEXT", 3}, {"DIMENSION", 1}};
  // A fresh recorder, so that its log holds just the second run's line, although the model is
  // filled again.
  testing::RecordedFeedback noted{model};
  TakeExportedFace(model, FaceId::Front, view, "0,0", "120,80", noted);
  // Notes are separated by a comma, and the left-out types by a middle dot, each with its count.
  EXPECT_EQ(noted.log, std::vector<std::string>{
                           "正面 x=120 y=80 (ポリライン 2 本を分解, 曲線 1 本を円弧で近似, 除外 "
                           "TEXT 3・DIMENSION 1)"});
}

}  // namespace
}  // namespace kelvo
