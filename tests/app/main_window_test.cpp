// The real main window, created in process and driven through window messages as a user would
// drive it; questions and notices are answered by a script.
#include "app/main_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/wide_text.h"
#include "io/model_file.h"
#include "model/failures.h"
#include "standin/model_builders.h"
#include "standin/scripted_dialogs.h"
#include "standin/test_files.h"
#include "view/scene_rebuild.h"
#include "view/wireframe_scene.h"
#include "wireframe/wireframe_report.h"

namespace kelvo {
namespace {

using namespace testing;

// Drives the real window on the test's own thread: messages are sent straight to its controls, so
// their handlers have finished when a helper returns, and results are read from control texts, the
// model and the scene. SetUp creates the window with a model file path in a scratch folder and
// with ScriptedDialogs, whose answers must be queued before the click that asks. Many tests first
// load a small back face through LoadBackFace; the log, wireframe and solid tests use the bracket
// sample instead. No test here starts a host, so acquisition and insertion have to end by
// themselves.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<TKelvoF>(dialogs_, modelFile_);
    ASSERT_NE(window_->Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL), nullptr);
    Pump();
  }

  // Handles what is waiting, as the program's message loop would.
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // A message the window takes here is finished; dispatching it as well would handle it twice.
      if (window_->PreTranslateMessage(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  HWND Control(ControlId id) const {
    const HWND control = window_->Control(id);
    EXPECT_NE(control, nullptr) << Narrow(LayoutEntry(id).name);
    return control;
  }
  std::string Text(ControlId id) const {
    // One more for the terminator, which GetWindowTextW writes but does not count; the second
    // resize cuts to the characters really copied. An empty control gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Control(id))) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(Control(id), text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
  }
  void Type(ControlId id, const char* text) {
    SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  }
  void Click(ControlId id) {
    // The click has been handled when SendMessage returns; Pump then handles whatever the handler
    // posted.
    SendMessageW(Control(id), BM_CLICK, 0, 0);
    Pump();
  }
  bool IsChecked(ControlId id) const {
    return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // A track bar moved by the user: the position, then the notification it sends its parent.
  void Slide(ControlId id, int position) {
    const HWND bar = Control(id);
    // TBM_SETPOS alone tells the parent nothing, so the second message is needed for the handler
    // to run.
    SendMessageW(bar, TBM_SETPOS, TRUE, position);
    SendMessageW(GetParent(bar), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(bar));
  }
  void ShowPage(int page) {
    const HWND tabs = Control(ControlId::Pages);
    // TCM_SETCURSEL sends no TCN_SELCHANGE either, so the notice is built and sent by hand.
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    NMHDR header{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(GetParent(tabs), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  }

  // A model loaded through "読込": a back face of three lines, nothing else.
  void LoadBackFace() {
    SaveModel(BackFaceModel(), modelFile_);
    Click(ControlId::Load);
  }

  ScratchFolder folder_;
  std::filesystem::path modelFile_ = folder_ / "kelvo.csv";
  ScriptedDialogs dialogs_;
  // Declared last and so destroyed first, while the dialogs and the folder it was given still
  // exist.
  std::unique_ptr<TKelvoF> window_;
};

TEST_F(MainWindowTest, StartsAsTheLayoutSays) {
  wchar_t title[64] = {};
  GetWindowTextW(window_->Handle(), title, 64);
  EXPECT_EQ(Narrow(title), "立面図を作成する");
  RECT client;
  GetClientRect(window_->Handle(), &client);
  EXPECT_EQ(client.right, 1010);
  EXPECT_EQ(client.bottom, 739);
  RECT frame;
  GetWindowRect(window_->Handle(), &frame);
  EXPECT_EQ(frame.left, 211);
  EXPECT_EQ(frame.top, 126);

  EXPECT_EQ(Text(ControlId::Log), "情報");
  EXPECT_EQ(Text(ControlId::FaceCount), "");
  EXPECT_EQ(Text(ControlId::PairOrderLabel), "");
  EXPECT_EQ(Text(ControlId::SizeX) + Text(ControlId::SizeY) + Text(ControlId::SizeZ), "XYZ");
  EXPECT_EQ(Text(ControlId::TurnAngle), "度");
  EXPECT_TRUE(IsChecked(ControlId::FrontRadio));
  EXPECT_FALSE(IsChecked(ControlId::ClipOutside));
  EXPECT_TRUE(IsWindowVisible(Control(ControlId::AcquisitionPage)));
  EXPECT_FALSE(IsWindowVisible(Control(ControlId::WholeModelPage)));

  // A control inside a group box sits at the group's position plus its own.
  RECT button, page;
  GetWindowRect(Control(ControlId::CopyFromOpposite), &button);
  GetWindowRect(Control(ControlId::AcquisitionPage), &page);
  // The group's 88 plus the button's own 88 make 176. Both edges are screen positions, so the
  // difference does not depend on where the window stands.
  EXPECT_EQ(button.left - page.left, 88 + 88);
  EXPECT_EQ(button.top - page.top, 0 + 24);
  EXPECT_EQ(button.right - button.left, 75);
  RECT viewer;
  GetWindowRect(Control(ControlId::Viewer), &viewer);
  POINT corner{viewer.left, viewer.top};
  ScreenToClient(window_->Handle(), &corner);
  EXPECT_EQ(corner.x, 8);
  EXPECT_EQ(corner.y, 0);
  EXPECT_EQ(viewer.right - viewer.left, 735);
}

TEST_F(MainWindowTest, SelectingAFaceShowsItsCountAndEnablesCopyOrClear) {
  LoadBackFace();
  Click(ControlId::BackRadio);  // 後面
  EXPECT_EQ(Text(ControlId::FaceCount), "3");
  EXPECT_FALSE(IsWindowEnabled(Control(ControlId::CopyFromOpposite)));
  EXPECT_TRUE(IsWindowEnabled(Control(ControlId::ClearFace)));
  Click(ControlId::FrontRadio);  // 正面
  EXPECT_EQ(Text(ControlId::FaceCount), "0");
  EXPECT_TRUE(IsWindowEnabled(Control(ControlId::CopyFromOpposite)));
  EXPECT_FALSE(IsWindowEnabled(Control(ControlId::ClearFace)));
}

TEST_F(MainWindowTest, CopyAndClearAskFirst) {
  LoadBackFace();
  Click(ControlId::FrontRadio);
  Type(ControlId::SizeZ, "40");

  // Answers are queued before the click, because the question is asked while the click is handled.
  dialogs_.Answer({false});
  Click(ControlId::CopyFromOpposite);
  EXPECT_TRUE(Face(window_->Model(), FaceId::Front).Entities.empty());

  dialogs_.Answer({true});
  Click(ControlId::CopyFromOpposite);
  EXPECT_EQ(dialogs_.questions.back(), "後面から複写しますよろしいですか？");
  ASSERT_EQ(Face(window_->Model(), FaceId::Front).Entities.size(), 3u);
  EXPECT_EQ(Face(window_->Model(), FaceId::Front).Entities[0].Z1, 0);  // 40 − 40
  EXPECT_EQ(Text(ControlId::FaceCount), "3");
  // Each face's three records give two scene lines, so two faces give 4 and clearing one leaves 2.
  EXPECT_EQ(window_->CurrentScene().lines.size(), 4u);

  dialogs_.Answer({false});
  Click(ControlId::ClearFace);
  EXPECT_EQ(Face(window_->Model(), FaceId::Front).Entities.size(), 3u);
  dialogs_.Answer({true});
  Click(ControlId::ClearFace);
  EXPECT_EQ(dialogs_.questions.back(), "図形を削除します。よろしいですか？");
  EXPECT_TRUE(Face(window_->Model(), FaceId::Front).Entities.empty());
  EXPECT_EQ(window_->CurrentScene().lines.size(), 2u);
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(MainWindowTest, ABadNumberShowsTheErrorAndChangesNothing) {
  LoadBackFace();
  Click(ControlId::BackRadio);
  // X is a good number and Y a bad one: X1 has to stay 0, so no part of a move may be applied
  // before all boxes are read.
  Type(ControlId::MoveX, "5");
  Type(ControlId::MoveY, "abc");
  Type(ControlId::MoveZ, "0");
  Click(ControlId::MoveFace);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0], "'abc' は有効な浮動小数点値ではありません");
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).Entities[0].X1, 0);

  Click(ControlId::TurnFace);  // Edit1 still reads "度"
  EXPECT_EQ(dialogs_.errors.size(), 2u);

  Type(ControlId::MoveY, "2");
  Click(ControlId::MoveFace);
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).Entities[0].X1, 5);
  EXPECT_EQ(dialogs_.errors.size(), 2u);
}

TEST_F(MainWindowTest, SaveThenLoadRestoresTheModelAndTheSizeBoxes) {
  LoadBackFace();
  Type(ControlId::SizeX, "120.5");
  Click(ControlId::TakeSizes);  // 更新
  EXPECT_EQ(window_->Model().SizeX, 120.5);
  Click(ControlId::Save);  // 保存

  Click(ControlId::BackRadio);
  dialogs_.Answer({true});
  Click(ControlId::ClearFace);
  // Model and box are both changed first, so the load has to restore 120.5 over 1 and three lines
  // over none.
  Type(ControlId::SizeX, "1");
  Click(ControlId::TakeSizes);
  ASSERT_TRUE(Face(window_->Model(), FaceId::Back).Entities.empty());

  Click(ControlId::Load);  // 読込
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).Entities.size(), 3u);
  EXPECT_EQ(window_->Model().SizeX, 120.5);
  EXPECT_EQ(Text(ControlId::SizeX), "120.5");
  EXPECT_EQ(Text(ControlId::SizeZ), "40");
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(MainWindowTest, LoadingAMissingFileReportsAnErrorAndKeepsTheModel) {
  LoadBackFace();
  // Deleted while its model is loaded, so a load that cleared the model before opening the file
  // would show.
  std::filesystem::remove(modelFile_);
  Click(ControlId::Load);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_NE(dialogs_.errors[0].find("を開けません"), std::string::npos);
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).Entities.size(), 3u);
}

TEST_F(MainWindowTest, ClippingHidesALineAtOnce) {
  LoadBackFace();
  // Put straight into the model without a message to the window, so the click has to bring it into
  // the scene. It runs to X = 200, twice as far as the face's first line, and clipping hides it
  // but keeps it in the list.
  Face(window_->Model(), FaceId::Back).Entities.push_back(LineRecord(0, 0, 40, 200, 0, 40));
  Click(ControlId::ClipOutside);
  EXPECT_TRUE(window_->Model().ClipOutside);
  ASSERT_EQ(window_->CurrentScene().lines.size(), 3u);
  EXPECT_FALSE(window_->CurrentScene().lines[2].visible);
  Click(ControlId::ClipOutside);
  EXPECT_TRUE(window_->CurrentScene().lines[2].visible);
}

TEST_F(MainWindowTest, FaceOperationsWorkOnTheSelectedFace) {
  LoadBackFace();
  Click(ControlId::BackRadio);
  Click(ControlId::FlipVertical);  // 天地反転 about the origin Y = 0
  // The height of 60 changes sign about Y = 0; the next flip turns 100 into -100 the same way.
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).Entities[1].Y1, -60);
  Click(ControlId::FlipHorizontal);  // 左右反転 about X = 0
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).Entities[0].X2, -100);

  Click(ControlId::StepOrigin);  // 原点異回: position 1 is (UMin, VMax / 2)
  // VMax is still 60 after the flips, so half of it is 30. The marker's y of 3 shows the scene
  // drawn at a tenth of the model's size.
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).OriginY, 30);
  const SceneMarker& marker = window_->CurrentScene().markers.at(0);
  EXPECT_EQ(marker.centre.y, 3);

  Slide(ControlId::MarkerSize, 10);
  EXPECT_FLOAT_EQ(window_->CurrentScene().markers.at(0).radius, 1.01f);

  // The nudge counts in scene units: 1 moves the centre by 1, not by a tenth, and the face's own
  // origin stays at 0.
  Type(ControlId::NudgeX, "1"), Type(ControlId::NudgeY, "0"), Type(ControlId::NudgeZ, "0");
  Click(ControlId::NudgeMarker);  // 原点移動: the marker only
  EXPECT_EQ(window_->CurrentScene().markers.at(0).centre.x, 1);
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).OriginX, 0);

  Type(ControlId::TurnAngle, "180");
  Click(ControlId::TurnFace);  // a rebuild puts the marker back at the origin
  // Half a turn about the origin takes -100 to 100. The sine and cosine of a turn are not exact,
  // hence the tolerance.
  EXPECT_NEAR(Face(window_->Model(), FaceId::Back).Entities[0].X2, 100, 1e-9);
  EXPECT_EQ(window_->CurrentScene().markers.at(0).centre.x, 0);
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(MainWindowTest, ZeroPointPageSyncsItsBarsAndMovesTheModel) {
  LoadBackFace();
  // Set directly in the model while the other page is shown, so bar position 2 proves that the
  // page reads the model when it opens.
  window_->Model().ZeroAlignY = ZeroAlign::HighSide;
  ShowPage(1);
  EXPECT_TRUE(IsWindowVisible(Control(ControlId::WholeModelPage)));
  EXPECT_FALSE(IsWindowVisible(Control(ControlId::AcquisitionPage)));
  EXPECT_EQ(SendMessageW(Control(ControlId::ZeroBarY), TBM_GETPOS, 0, 0), 2);

  // Position 1 stands for the centre: with an X extent of 100 the left end goes from 0 to -50.
  Slide(ControlId::ZeroBarX, 1);
  Click(ControlId::ApplyZeroX);
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).Entities[0].X1, -50);
  EXPECT_EQ(window_->Model().ZeroAlignX, ZeroAlign::Centre);

  Click(ControlId::ApplyTurnX);  // the rotation groups do nothing
  Click(ControlId::TurnX180);
  EXPECT_EQ(Face(window_->Model(), FaceId::Back).Entities[0].X1, -50);
  ShowPage(0);
  EXPECT_TRUE(IsWindowVisible(Control(ControlId::AcquisitionPage)));
}

TEST_F(MainWindowTest, TheMouseOrbitsAndTheWheelZoomsWhateverHasTheFocus) {
  const HWND viewer = Control(ControlId::Viewer);
  SendMessageW(viewer, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  SendMessageW(viewer, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 100));
  SendMessageW(viewer, WM_LBUTTONUP, 0, MAKELPARAM(90, 100));
  // The expected camera is made by the same function from the same start, so the positions match
  // exactly: a drag of 10 pixels to the left is 10 in the last argument.
  Camera turned;
  OrbitCamera(turned, 0, 10);
  EXPECT_EQ(window_->ViewCamera().position, turned.position);

  SendMessageW(viewer, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(50, 50));
  SendMessageW(viewer, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(window_->ViewCamera().position, turned.position);

  const double distance = Distance(window_->ViewCamera().position, Vector3{});
  SetFocus(Control(ControlId::MoveX));
  // Posted, not sent, so that it goes through Pump and PreTranslateMessage like a real wheel turn
  // while a text box has the focus. One notch takes the distance to 1.1 times, and the notch back
  // divides it out again.
  PostMessageW(Control(ControlId::MoveX), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  Pump();
  EXPECT_NEAR(Distance(window_->ViewCamera().position, Vector3{}), 1.1 * distance, 1e-9);
  SendMessageW(window_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_NEAR(Distance(window_->ViewCamera().position, Vector3{}), distance, 1e-9);
}

TEST_F(MainWindowTest, AcquisitionWithoutAHostEndsQuietlyWithTheWindowRestored) {
  Click(ControlId::TopRadio);  // 天面
  // With no host to talk to, the run has to give up by itself, leave the log at its first text and
  // the face empty.
  Click(ControlId::AcquireFace);
  EXPECT_FALSE(IsIconic(window_->Handle()));
  EXPECT_TRUE(IsWindowVisible(window_->Handle()));
  EXPECT_EQ(Text(ControlId::Log), "情報");
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_TRUE(Face(window_->Model(), FaceId::Top).Entities.empty());
}

// A day's log: all of it is kept up to the log's limit of shown lines; past it the oldest whole
// lines go and the newest stay, in order.
TEST_F(MainWindowTest, TheLogKeepsItsNewestWholeLinesUpToItsLimit) {
  std::filesystem::copy_file(SamplePath("bracket.csv"), modelFile_);
  Click(ControlId::Load);
  ShowPage(1);
  const HWND log = Control(ControlId::Log);
  // What one rebuild of the bracket appends; both halves of the test compare against it.
  const std::string added =
      "\r\n立体化 稜線 38 本 (要確認 0 本, 対応なし 0 要素)\r\n立体化 ソリッド 候補 1 (体積 "
      "148321.9)";
  const auto numbered = [](int i, std::size_t width) {
    // Adding 10000 and dropping the first digit pads the number to four: 7 becomes 10007 and then
    // 0007. With width 12, two x follow the blank.
    std::string text = "line " + std::to_string(10000 + i).substr(1) + " ";
    text.resize(width, 'x');
    return text;
  };
  const auto fill = [&](int lines, std::size_t width) {
    std::string text = "情報";
    for (int i = 1; i <= lines; ++i) text += "\r\n" + numbered(i, width);
    Type(ControlId::Log, text.c_str());
    return text;
  };
  // Counts lines as the control shows them, so a wrapped line would count more than once. The 901
  // below is the first line plus 900.
  const auto shownLines = [&] { return std::size_t(SendMessageW(log, EM_GETLINECOUNT, 0, 0)); };

  const std::string below = fill(900, 12);
  ASSERT_EQ(shownLines(), 901u);  // none of them wraps
  Click(ControlId::RebuildEdges);
  EXPECT_TRUE(Text(ControlId::Log) == below + added);  // not printed: 12,000 characters

  // 1501 lines exceed the limit, so the rebuild has to cut from the top.
  fill(1500, 12);
  ASSERT_EQ(shownLines(), 1501u);  // none of them wraps
  Click(ControlId::RebuildEdges);
  EXPECT_LE(shownLines(), TKelvoF::kLogKeptLines);
  const std::string kept = Text(ControlId::Log);
  ASSERT_TRUE(kept.ends_with(added));
  ASSERT_TRUE(kept.starts_with("line "));
  // Characters 5 to 8 are the number of the oldest line kept; starting with "line " shows that the
  // cut fell between lines.
  const int first = std::stoi(kept.substr(5, 4));
  EXPECT_GT(first, 1);
  std::string expected;
  // Rebuilt from that number up to 1500, so a gap, a repeat or a wrong order fails the comparison.
  for (int i = first; i <= 1500; ++i) expected += (i == first ? "" : "\r\n") + numbered(i, 12);
  EXPECT_TRUE(kept == expected + added);
}

TEST_F(MainWindowTest, InsertionWithoutAHostEndsQuietly) {
  LoadBackFace();
  Click(ControlId::Insert);
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_FALSE(IsIconic(window_->Handle()));
}

TEST_F(MainWindowTest, TheWireframeGroupReconstructsShowsAndInsertsTheEdges) {
  ShowPage(1);
  Click(ControlId::RebuildEdges);  // nothing acquired yet
  EXPECT_EQ(dialogs_.notices, std::vector<std::string>{std::string(kTooFewViewsNotice)});
  EXPECT_EQ(Text(ControlId::Log), "情報");

  std::filesystem::copy_file(SamplePath("bracket.csv"), modelFile_);
  Click(ControlId::Load);
  const std::size_t viewLines = window_->CurrentScene().lines.size();
  Click(ControlId::RebuildEdges);
  EXPECT_EQ(Text(ControlId::Log),
            "情報\r\n立体化 稜線 38 本 (要確認 0 本, 対応なし 0 要素)\r\n"
            "立体化 ソリッド 候補 1 (体積 148321.9)");

  Click(ControlId::ShowWireframe);
  EXPECT_EQ(window_->CurrentScene().lines.size(), viewLines + 22);
  // An edit of a face is followed at once: a front face turned upside down fits no longer, and
  // its lines are marked as having no 3D source.
  const auto marked = [&] {
    const std::vector<SceneLine>& lines = window_->CurrentScene().lines;
    return std::count_if(lines.begin(), lines.end(),
                         [](const SceneLine& l) { return l.color == kUnexplainedColor; });
  };
  EXPECT_EQ(marked(), 0);
  // Acts on the front face, whose button is checked from the start. A second flip undoes the
  // first, so the marks go away again.
  Click(ControlId::FlipVertical);
  EXPECT_GT(marked(), 0);
  Click(ControlId::FlipVertical);
  EXPECT_EQ(marked(), 0);
  EXPECT_EQ(window_->CurrentScene().lines.size(), viewLines + 22);
  Click(ControlId::ShowWireframe);
  EXPECT_EQ(window_->CurrentScene().lines.size(), viewLines);

  Click(ControlId::InsertWireframe);  // no host: a quiet end
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_EQ(dialogs_.notices.size(), 1u);
}

// Pixels of the 3D view in the solid's lit shades: a little more blue than green, a little more
// green than red, neither dark nor white; no colour of the views is of that kind.
std::size_t ShadedPixels(const GlViewer& viewer) {
  return std::count_if(viewer.Frame().begin(), viewer.Frame().end(), [](std::uint32_t pixel) {
    const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    // A pixel of 100, 110, 120 counts, with steps of 10 and 10; grey at 100, 100, 100 does not, as
    // its steps are 0.
    return red > 50 && green - red >= 2 && green - red <= 30 && blue - green >= 2 &&
           blue - green <= 30;
  });
}

TEST_F(MainWindowTest, TheSolidIsShownSteppedAndSavedAsStepBesideTheModelFile) {
  ShowPage(1);
  Click(ControlId::SaveStep);  // nothing acquired yet
  EXPECT_EQ(dialogs_.notices, std::vector<std::string>{std::string(kTooFewViewsNotice)});
  EXPECT_EQ(Text(ControlId::CandidateLabel), "候補 0/0");

  // The model made here, never loaded nor saved: there is no folder for the STEP file yet.
  ModelState bracket;
  LoadModel(bracket, SamplePath("bracket.csv"));
  // Assigned directly, so no kelvo.csv exists. The label of 1/1 beside the notice shows that the
  // solid is made even when there is nowhere to save it.
  window_->Model() = bracket;
  Click(ControlId::SaveStep);
  EXPECT_EQ(dialogs_.notices.back(), kNoModelFileNotice);
  EXPECT_EQ(Text(ControlId::CandidateLabel), "候補 1/1");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "kelvo.step"));

  std::filesystem::copy_file(SamplePath("bracket.csv"), modelFile_);
  Click(ControlId::Load);
  EXPECT_EQ(Text(ControlId::CandidateLabel), "");  // not made for this model yet
  const std::size_t viewLines = window_->CurrentScene().lines.size();
  // Counted before the solid is shown, so that pixels of a like shade already in the view do not
  // count towards the 5000.
  const std::size_t shadedBefore = ShadedPixels(window_->Viewer());
  Click(ControlId::ShowSolid);  // 面表示
  EXPECT_TRUE(IsChecked(ControlId::ShowSolid));
  EXPECT_FALSE(window_->CurrentScene().triangles.empty());
  EXPECT_GT(window_->CurrentScene().lines.size(), viewLines);
  EXPECT_EQ(Text(ControlId::CandidateLabel), "候補 1/1");
  // Where the viewer is not ready there are no pixels to judge, and the scene checks above have to
  // do.
  if (window_->Viewer().IsReady()) {
    EXPECT_GT(ShadedPixels(window_->Viewer()), shadedBefore + 5000);
  }
  Click(ControlId::NextCandidate);  // one candidate: it stays
  EXPECT_EQ(Text(ControlId::CandidateLabel), "候補 1/1");

  const std::string log = Text(ControlId::Log);
  Click(ControlId::SaveStep);  // STEP保存
  const std::filesystem::path step = folder_ / "kelvo.step";
  EXPECT_EQ(Text(ControlId::Log), log + "\r\n立体化 STEP保存 候補 1 " + PathText(step));
  EXPECT_TRUE(ReadFileBytes(step).starts_with("ISO-10303-21;"));

  // An edit is followed at once: a front face upside down fits no solid.
  Click(ControlId::FlipVertical);
  // The solid goes with the edit that breaks the fit, without another click on the display button.
  EXPECT_TRUE(window_->CurrentScene().triangles.empty());
  EXPECT_EQ(Text(ControlId::CandidateLabel), "候補 0/0");
  Click(ControlId::SaveStep);
  EXPECT_EQ(dialogs_.notices.back(), kNoSolidNotice);
  Click(ControlId::FlipVertical);
  EXPECT_FALSE(window_->CurrentScene().triangles.empty());

  // A file that cannot be written: the error box, and the model and the view stay.
  std::filesystem::remove(step);
  // A folder of the same name makes the write fail whatever rights the user running the test has.
  std::filesystem::create_directory(step);
  const std::string model = ModelFileText(window_->Model());
  Click(ControlId::SaveStep);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_NE(dialogs_.errors[0].find("kelvo.step"), std::string::npos) << dialogs_.errors[0];
  EXPECT_EQ(ModelFileText(window_->Model()), model);
  EXPECT_FALSE(window_->CurrentScene().triangles.empty());

  Click(ControlId::ShowSolid);
  EXPECT_TRUE(window_->CurrentScene().triangles.empty());
  EXPECT_EQ(window_->CurrentScene().lines.size(), viewLines);
  // Three in all: too few views, no model file and no solid. The failed write went to errors
  // instead.
  EXPECT_EQ(dialogs_.notices.size(), 3u);
}

}  // namespace
}  // namespace kelvo
