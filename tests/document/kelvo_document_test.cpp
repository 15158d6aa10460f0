// The document behind the window: its operations reach the model and the scene, the wireframe
// is made only when asked for or shown and kept until the model changes, and a failed
// operation leaves the model as it was.
#include "document/kelvo_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "io/model_file.h"
#include "model/failures.h"
#include "solid/solid_text.h"
#include "standin/model_builders.h"
#include "standin/scripted_dialogs.h"
#include "standin/scripted_environment.h"
#include "standin/six_views.h"
#include "standin/test_files.h"
#include "view/wireframe_scene.h"
#include "wireframe/wireframe_report.h"

namespace kelvo {
namespace {

using namespace testing;

// Counts by colour, because that is how a scene line shows it belongs to an unexplained element.
// The result is signed, so the tests compare it with a plain 0.
std::ptrdiff_t UnexplainedLines(const Scene& scene) {
  return std::count_if(scene.lines.begin(), scene.lines.end(),
                       [](const SceneLine& line) { return line.color == kUnexplainedColor; });
}

// Gives each test a fresh document whose reconstruction callback is counted. GoogleTest builds a
// new fixture per test, so the count starts at 0 each time and a test can state exactly how many
// reconstructions its steps may cost.
class KelvoDocumentTest : public ::testing::Test {
 protected:
  // The bracket of the demo: six views, 38 edges.
  void LoadBracket() { document_.Load(SamplePath("bracket.csv")); }
  // A back face of two lines and a circle, nothing else.
  SceneTexts LoadBackFace() {
    // The model goes through a file, so the document takes it in by the same Load as any other. A
    // second call overwrites the file and brings the document back to the same state, which the
    // loop over failing operations relies on.
    SaveModel(BackFaceModel(), modelFile_);
    return document_.Load(modelFile_);
  }

  // Declared ahead of the document whose callback increments it: members are initialised in
  // declaration order, so the counter is 0 before the callback can run.
  int reconstructions_ = 0;
  // Wraps the real reconstruction, so the tests see true results as well as the number of runs.
  // The callback captures `this`, which ties the document to the fixture object that holds it.
  KelvoDocument document_{[this](const ModelState& model) {
    ++reconstructions_;
    return ReconstructSolids(model);
  }};
  ScratchFolder folder_;
  // Built from `folder_`, so it has to stay below it in the declaration order.
  std::filesystem::path modelFile_ = folder_ / "kelvo.csv";
  ScriptedDialogs dialogs_;
};

// Every operation that changes the model, as the window starts them.
struct ModelEdit {
  const char* name;
  // Takes the dialogs as well, because clearing and copying ask a question; the other edits ignore
  // them.
  std::function<void(KelvoDocument&, ScriptedDialogs&)> run;
};

// The edits shared by the tests that check every kind of change. They must work both from a
// freshly loaded bracket and one after another on the same document, since one test runs the list
// without reloading. The last entry writes through EditModel(), so handing out the changeable
// model has to count as a change too. A new operation that alters the model belongs in this list.
const std::vector<ModelEdit>& ModelEdits() {
  static const std::vector<ModelEdit> edits = {
      {"flip vertically",
       [](KelvoDocument& d, ScriptedDialogs&) { d.FlipVertically(FaceId::Front); }},
      {"flip horizontally",
       [](KelvoDocument& d, ScriptedDialogs&) { d.FlipHorizontally(FaceId::Top); }},
      {"move",
       [](KelvoDocument& d, ScriptedDialogs&) { d.MoveFace(FaceId::Right, "1", "0", "0"); }},
      {"turn", [](KelvoDocument& d, ScriptedDialogs&) { d.TurnFace(FaceId::Front, "90"); }},
      {"step origin", [](KelvoDocument& d, ScriptedDialogs&) { d.StepOrigin(FaceId::Front); }},
      {"clear",
       [](KelvoDocument& d, ScriptedDialogs& dialogs) {
         // The answer has to be queued before the call, because the question is asked while the
         // operation runs.
         dialogs.Answer({true});
         d.ClearFace(FaceId::Bottom, dialogs);
       }},
      {"copy",
       [](KelvoDocument& d, ScriptedDialogs& dialogs) {
         dialogs.Answer({true});
         // Reads the depth from the model at the moment the edit runs, so the entry is not tied to
         // the sizes of one particular file.
         const std::string depth = std::to_string(d.Model().SizeZ);
         d.CopyOppositeInto(FaceId::Back, {"", "", depth}, dialogs);
       }},
      {"clipping", [](KelvoDocument& d, ScriptedDialogs&) { d.SetClipping(true); }},
      {"zero point", [](KelvoDocument& d, ScriptedDialogs&) { d.ApplyZeroPoint(Axis::X, 1); }},
      {"take sizes",
       [](KelvoDocument& d, ScriptedDialogs&) {
         d.TakeSizes({"10", "20", "30"});
       }},
      {"load", [](KelvoDocument& d, ScriptedDialogs&) { d.Load(SamplePath("bracket.csv")); }},
      {"direct", [](KelvoDocument& d, ScriptedDialogs&) { d.EditModel().Scale *= 2; }},
  };
  return edits;
}

// Makes the wireframe once, then runs the operations that only look at, mark or save the model.
// The kept wireframe must survive them all, both by count and by address.
TEST_F(KelvoDocumentTest, TheWireframeIsMadeOnceAndKeptWhileTheModelStays) {
  LoadBracket();
  document_.ShowWireframe(true);
  ASSERT_EQ(reconstructions_, 1);
  // The address is kept for the comparison at the end: an equal wireframe made anew would pass a
  // check of its contents, but not necessarily one of its identity.
  const Wireframe* made = &document_.CurrentWireframe();
  EXPECT_EQ(made->edges.size(), 38u);

  // Nothing here changes the model.
  document_.RebuildScene();
  document_.ShowWireframe(true);
  document_.SelectFace(FaceId::Back);
  document_.NudgeMarker(FaceId::Front, "1", "0", "0");
  document_.ResizeMarker(FaceId::Front, 5);
  document_.MouseDown(10, 10);
  document_.MouseMove(40, 20, {.left = true}, 96);
  document_.Wheel(120);
  document_.Save(modelFile_);
  document_.ZeroPointBars();
  document_.ShowSolid(true);
  // With a single candidate, stepping goes round to the same one, so the text still reads 1 of 1.
  document_.NextCandidate();
  EXPECT_EQ(document_.CandidateText(), "候補 1/1");
  // The log is written from the kept reconstruction: 38 edges, none to be confirmed, no element
  // without a match, and one solid with its volume.
  const auto log = document_.ReconstructEdges(dialogs_);
  ASSERT_TRUE(log.has_value());
  EXPECT_EQ(*log, (std::vector<std::string>{"立体化 稜線 38 本 (要確認 0 本, 対応なし 0 要素)",
                                            "立体化 ソリッド 候補 1 (体積 148321.9)"}));

  // Counted before and after the next query, since CurrentWireframe() itself makes the wireframe
  // when the kept one is out of date. The first check covers the operations above, the second the
  // query.
  EXPECT_EQ(reconstructions_, 1);
  EXPECT_EQ(&document_.CurrentWireframe(), made);
  EXPECT_EQ(reconstructions_, 1);
}

// For each edit: load, make the wireframe, edit, ask again. Exactly one reconstruction may follow
// the edit, and a repeated question must add none.
TEST_F(KelvoDocumentTest, EveryEditOfTheModelMakesTheWireframeAnewWhenNextAskedFor) {
  for (const ModelEdit& edit : ModelEdits()) {
    SCOPED_TRACE(edit.name);
    LoadBracket();
    // Loading is itself a change, so the wireframe is made here first. Otherwise the
    // reconstruction counted below could be owed to the load and not to the edit.
    document_.CurrentWireframe();
    // For the "load" edit the file is the one already loaded, and it still counts as a change: the
    // rule is about the operation, not about whether the values differ.
    const int before = reconstructions_;
    edit.run(document_, dialogs_);
    const Wireframe& made = document_.CurrentWireframe();
    EXPECT_EQ(reconstructions_, before + 1);
    // Made from the model as it is now.
    const Wireframe expected = ReconstructWireframe(document_.Model());
    // The expected wireframe is made by a direct call that bypasses the counter, so it does not
    // disturb the count checked below. Only the sizes of the lists are compared.
    EXPECT_EQ(made.edges.size(), expected.edges.size());
    EXPECT_EQ(made.unexplained.size(), expected.unexplained.size());
    EXPECT_EQ(made.shifts.size(), expected.shifts.size());
    document_.CurrentWireframe();
    EXPECT_EQ(reconstructions_, before + 1);
  }
  EXPECT_TRUE(dialogs_.errors.empty());
}

// Flipping is its own inverse, so the second flip has to bring back a wireframe with nothing
// unexplained. A stale wireframe would fail one of the two checks after the flips.
TEST_F(KelvoDocumentTest, AFlippedFaceIsSeenByTheNextWireframe) {
  LoadBracket();
  ASSERT_TRUE(document_.CurrentWireframe().unexplained.empty());
  document_.FlipVertically(FaceId::Front);  // the front fits the other views no longer
  EXPECT_FALSE(document_.CurrentWireframe().unexplained.empty());
  document_.FlipVertically(FaceId::Front);
  EXPECT_TRUE(document_.CurrentWireframe().unexplained.empty());
}

// First runs all edits with the wireframe hidden, where none may reconstruct, then shows it, edits
// it and hides it again. The count stands at 1 after showing, 3 after two flips, and stays 3 once
// hidden.
TEST_F(KelvoDocumentTest, NothingIsReconstructedWhileTheWireframeIsHidden) {
  LoadBracket();
  // The number of lines the views alone give, the baseline for what the wireframe adds and for
  // what must remain once it is hidden.
  const std::size_t viewLines = document_.CurrentScene().lines.size();
  for (const ModelEdit& edit : ModelEdits()) {
    SCOPED_TRACE(edit.name);
    edit.run(document_, dialogs_);
    document_.RebuildScene();
    EXPECT_EQ(reconstructions_, 0);
  }
  // The edits above have piled up on one document, so the bracket is loaded afresh before lines
  // are compared with the baseline.
  LoadBracket();

  document_.ShowWireframe(true);
  EXPECT_EQ(reconstructions_, 1);
  // The scene grows by 22 lines although the bracket has 38 edges, so the added lines cannot be
  // read as the number of edges.
  EXPECT_EQ(document_.CurrentScene().lines.size(), viewLines + 22);
  // While shown, each rebuild after an edit follows the faces, once.
  document_.FlipVertically(FaceId::Front);
  // Nobody asked for the wireframe here: the flip rebuilds the scene, and with the wireframe shown
  // that rebuild makes it.
  EXPECT_EQ(reconstructions_, 2);
  EXPECT_GT(UnexplainedLines(document_.CurrentScene()), 0);
  document_.FlipVertically(FaceId::Front);
  EXPECT_EQ(reconstructions_, 3);
  EXPECT_EQ(UnexplainedLines(document_.CurrentScene()), 0);

  document_.ShowWireframe(false);
  EXPECT_EQ(document_.CurrentScene().lines.size(), viewLines);
  document_.FlipVertically(FaceId::Front);
  document_.MoveFace(FaceId::Top, "1", "2", "3");
  EXPECT_EQ(reconstructions_, 3);
  EXPECT_EQ(document_.CurrentScene().lines.size(), viewLines);
  EXPECT_FALSE(document_.WireframeShown());
}

// One chain of edits on a single document, each checked in the model and in the scene. Every step
// starts from what the previous one left, so reordering or removing a step changes the numbers
// expected after it.
TEST_F(KelvoDocumentTest, EditsReachTheModelAndTheScene) {
  const SceneTexts loaded = LoadBackFace();
  EXPECT_EQ(loaded, document_.ShownTexts());
  EXPECT_EQ(loaded.sizeX, "100");
  EXPECT_EQ(loaded.sizeZ, "40");
  // The back face holds three entities but gives two scene lines: the circle is not among them.
  // The face's count text does include it, hence "3" below.
  ASSERT_EQ(document_.CurrentScene().lines.size(), 2u);
  EXPECT_EQ(document_.SelectFace(FaceId::Back).countText, "3");

  document_.FlipVertically(FaceId::Back);  // about the origin Y = 0
  EXPECT_EQ(Face(document_.Model(), FaceId::Back).Entities[1].Y1, -60);
  // Scene coordinates are model coordinates divided by the scale: -60 / 10 = -6. The move by 5
  // further down shows as 0.5 in the same way.
  EXPECT_EQ(document_.CurrentScene().lines[1].from.y, -6);  // scale 10

  document_.MoveFace(FaceId::Back, "5", "0", "0");
  EXPECT_EQ(Face(document_.Model(), FaceId::Back).Entities[0].X1, 5);
  EXPECT_FLOAT_EQ(document_.CurrentScene().lines[0].from.x, 0.5f);

  ASSERT_TRUE(document_.StepOrigin(FaceId::Back));  // position 1: (UMin, VMax / 2)
  // Half of the model's SizeY of 60, even though the flip has already put this face's entities at
  // negative Y. The marker follows at 30 / 10 = 3.
  EXPECT_EQ(Face(document_.Model(), FaceId::Back).OriginY, 30);
  EXPECT_EQ(document_.CurrentScene().markers.at(0).centre.y, 3);
  EXPECT_FALSE(document_.StepOrigin(FaceId::Front));  // empty

  document_.ResizeMarker(FaceId::Back, 10);
  EXPECT_FLOAT_EQ(document_.CurrentScene().markers.at(0).radius, 1.01f);
  // The nudge is in scene units and is not divided by the scale: "1" takes the marker from 0 to 1,
  // while the face's origin stays at 0.
  document_.NudgeMarker(FaceId::Back, "1", "0", "0");  // the marker only
  EXPECT_EQ(document_.CurrentScene().markers.at(0).centre.x, 1);
  EXPECT_EQ(Face(document_.Model(), FaceId::Back).OriginX, 0);

  document_.TurnFace(FaceId::Back, "180");  // the rebuild puts the marker back at the origin
  // Half a turn about the origin at X 0 takes X 5 to -5. The comparison has a tolerance because
  // the turn is computed in floating point.
  EXPECT_NEAR(Face(document_.Model(), FaceId::Back).Entities[0].X1, -5, 1e-9);
  EXPECT_EQ(document_.CurrentScene().markers.at(0).centre.x, 0);

  // Puts the original faces back, which undoes the flip, the move and the turn but leaves the
  // sizes alone. Writes through EditModel() land after the call has returned, so the scene shows
  // them only at the next rebuild, here the one made by SetClipping().
  document_.EditModel().Faces = BackFaceModel().Faces;
  // This line runs to X 200 in a model 100 wide, so it gives the clipping something to hide.
  Face(document_.EditModel(), FaceId::Back).Entities.push_back(LineRecord(0, 0, 40, 200, 0, 40));
  document_.SetClipping(true);
  EXPECT_TRUE(document_.Model().ClipOutside);
  ASSERT_EQ(document_.CurrentScene().lines.size(), 3u);
  // Clipping marks the line invisible but does not drop it: the scene still holds 3 lines, and
  // switching clipping off shows the same line again.
  EXPECT_FALSE(document_.CurrentScene().lines[2].visible);
  document_.SetClipping(false);
  EXPECT_TRUE(document_.CurrentScene().lines[2].visible);

  const SceneTexts moved = document_.ApplyZeroPoint(Axis::X, 1);  // the centre of X at 0
  // With a size of 100 the centre lies at 50, so moving it to zero takes X 0 to -50.
  EXPECT_EQ(Face(document_.Model(), FaceId::Back).Entities[0].X1, -50);
  EXPECT_EQ(document_.Model().ZeroAlignX, ZeroAlign::Centre);
  EXPECT_EQ(moved, document_.ShownTexts());
  EXPECT_EQ(document_.ZeroPointBars()[0], 1);

  document_.TakeSizes({"120.5", "60", "40"});
  EXPECT_EQ(document_.Model().SizeX, 120.5);
  EXPECT_TRUE(dialogs_.errors.empty());
}

// Each operation is tried with a no and then a yes. After the no, the return value is empty or
// false and both model and scene must be as before.
TEST_F(KelvoDocumentTest, CopyAndClearAskFirstAndRebuildOnlyAfterAYes) {
  LoadBackFace();
  dialogs_.Answer({false});
  // The depth is a valid number, so the refusal is the only thing that can stop the copy.
  EXPECT_FALSE(document_.CopyOppositeInto(FaceId::Front, {"", "", "40"}, dialogs_));
  EXPECT_TRUE(Face(document_.Model(), FaceId::Front).Entities.empty());
  EXPECT_EQ(document_.CurrentScene().lines.size(), 2u);

  dialogs_.Answer({true});
  const std::optional<FaceCopied> copied =
      document_.CopyOppositeInto(FaceId::Front, {"", "", "40"}, dialogs_);
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->faceCount, "3");
  EXPECT_EQ(copied->texts, document_.ShownTexts());
  EXPECT_EQ(Face(document_.Model(), FaceId::Front).Entities[0].Z1, 0);  // 40 − 40
  // Two lines from each of the two faces; the circles are again not counted.
  EXPECT_EQ(document_.CurrentScene().lines.size(), 4u);

  dialogs_.Answer({false});
  EXPECT_FALSE(document_.ClearFace(FaceId::Front, dialogs_));
  EXPECT_EQ(Face(document_.Model(), FaceId::Front).Entities.size(), 3u);
  dialogs_.Answer({true});
  EXPECT_TRUE(document_.ClearFace(FaceId::Front, dialogs_));
  EXPECT_TRUE(Face(document_.Model(), FaceId::Front).Entities.empty());
  EXPECT_EQ(document_.CurrentScene().lines.size(), 2u);
}

// Each case takes snapshots of the model, texts, marker and lines, lets the operation throw, and
// compares. Asking for the wireframe at the end shows whether the failure wrongly counted as a
// change.
TEST_F(KelvoDocumentTest, AFailedOperationLeavesTheModelTheSceneAndTheWireframeAsTheyWere) {
  WriteFileBytes(folder_ / "bad.csv", "not a model\r\n");
  struct FailingCase {
    const char* name;
    std::function<void(KelvoDocument&, ScriptedDialogs&)> run;
    bool conversion;  // ConversionError, else FileError
  };
  // Several inputs begin with good values, such as "5" before "abc". An operation that applied the
  // first value before reading the second would leave a trace in the model or the marker.
  const FailingCase cases[] = {
      {"move",
       [](KelvoDocument& d, ScriptedDialogs&) { d.MoveFace(FaceId::Back, "5", "abc", "0"); }, true},
      {"turn", [](KelvoDocument& d, ScriptedDialogs&) { d.TurnFace(FaceId::Back, "度"); }, true},
      {"nudge",
       [](KelvoDocument& d, ScriptedDialogs&) { d.NudgeMarker(FaceId::Back, "1", "", "x"); }, true},
      {"copy",
       [](KelvoDocument& d, ScriptedDialogs& dialogs) {
         // A yes is queued so that the question cannot be what stops the copy; the depth "4o" ends
         // in a letter, not a zero.
         dialogs.Answer({true});
         d.CopyOppositeInto(FaceId::Front, {"", "", "4o"}, dialogs);
       },
       true},
      {"load a malformed file",
       [this](KelvoDocument& d, ScriptedDialogs&) { d.Load(folder_ / "bad.csv"); }, true},
      {"load a missing file",
       [this](KelvoDocument& d, ScriptedDialogs&) { d.Load(folder_ / "missing.csv"); }, false},
  };
  for (const FailingCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBackFace();
    // Shown before the snapshots, so the wireframe already exists when `made` is read and any
    // later reconstruction stands out.
    document_.ShowWireframe(true);
    // The text of the model file serves as a snapshot of everything a saved model would contain.
    const std::string model = ModelFileText(document_.Model());
    const SceneTexts texts = document_.ShownTexts();
    const SceneMarker marker = document_.CurrentScene().markers.at(0);
    const std::size_t lines = document_.CurrentScene().lines.size();
    const int made = reconstructions_;
    if (c.conversion) {
      EXPECT_THROW(c.run(document_, dialogs_), ConversionError);
    } else {
      EXPECT_THROW(c.run(document_, dialogs_), FileError);
    }
    EXPECT_EQ(ModelFileText(document_.Model()), model);
    EXPECT_EQ(document_.ShownTexts(), texts);
    EXPECT_EQ(document_.CurrentScene().lines.size(), lines);
    EXPECT_EQ(document_.CurrentScene().markers.at(0).centre, marker.centre);
    document_.CurrentWireframe();
    EXPECT_EQ(reconstructions_, made);
  }
}

// The exception to the rule that a failure changes nothing: sizes are stored one by one. X becomes
// 7, "seven" throws, Y keeps 60, and the valid "9" never reaches Z.
TEST_F(KelvoDocumentTest, SizesTakenBeforeABadOneStayAndCountAsAChange) {
  LoadBackFace();
  document_.CurrentWireframe();
  EXPECT_THROW(document_.TakeSizes({"7", "seven", "9"}), ConversionError);
  EXPECT_EQ(document_.Model().SizeX, 7);
  EXPECT_EQ(document_.Model().SizeY, 60);
  EXPECT_EQ(document_.Model().SizeZ, 40);
  document_.CurrentWireframe();
  // One reconstruction for the loaded model and one because SizeX changed before the error.
  EXPECT_EQ(reconstructions_, 2);
}

// A back face alone gives one direction, too few to reconstruct from. Both operations must then
// give the notice, and the insertion must send nothing to the host.
TEST_F(KelvoDocumentTest, TooFewViewsGiveTheNoticeAndNothingElse) {
  LoadBackFace();  // one direction only
  EXPECT_FALSE(document_.ReconstructEdges(dialogs_).has_value());
  FakeDesktop desktop;
  StandInHost host(desktop);
  HostLink link(desktop);
  ScriptedEnvironment environment(&host, folder_.path());
  environment.appData = folder_ / "AppData";
  document_.InsertWireframe(link, environment, dialogs_);
  // One notice for each of the two operations. Showing the wireframe afterwards adds none, so the
  // count is still 2 at the end.
  EXPECT_EQ(dialogs_.notices, std::vector<std::string>(2, std::string(kTooFewViewsNotice)));
  EXPECT_TRUE(desktop.copyData.empty());
  EXPECT_EQ(reconstructions_, 1);  // both asked for the same wireframe

  document_.ShowWireframe(true);  // shown, it adds nothing to the views
  EXPECT_EQ(document_.CurrentScene().lines.size(), 2u);
  EXPECT_EQ(dialogs_.notices.size(), 2u);
}

// The acquisition against the stand-in host: the document rebuilds for the placed face before
// the window hears of it, and the wireframe follows.
TEST_F(KelvoDocumentTest, AnAcquiredFaceIsInTheSceneWhenTheWindowHearsOfIt) {
  // Records the scene's size inside the callback, because looking only after AcquireFace() has
  // returned could not tell whether the scene was rebuilt before or after the window was told.
  class SceneAtRebuild : public AcquisitionFeedback {
   public:
    explicit SceneAtRebuild(const KelvoDocument& document) : document_(document) {}
    void RebuildScene() override { lines.push_back(document_.CurrentScene().lines.size()); }
    void AppendLog(std::string_view line) override { log.emplace_back(line); }
    void ShowFaceCount(std::string_view count) override { faceCount = count; }
    std::vector<std::size_t> lines;
    std::vector<std::string> log;
    std::string faceCount;

   private:
    const KelvoDocument& document_;
  } feedback(document_);

  SixViews views;
  FakeDesktop desktop;
  StandInHost host(desktop);
  host.SetDrawing({{"0", 7}}, views.drawing);
  HostLink link(desktop);
  ScriptedEnvironment environment(&host, folder_.path());
  const auto acquire = [&](const SixViews::View& view) {
    // The user's actions are queued before the acquisition starts: the selection of the view's
    // objects, then the view's two further steps.
    host.Script({{UserAction::Select, view.objects}, view.first, view.second});
    return document_.AcquireFace(view.face, link, environment, feedback);
  };

  document_.ShowWireframe(true);
  ASSERT_TRUE(acquire(views.views[0]));  // front: four lines and a hole
  // Four lines while the face count is 5: the hole is an entity but not a scene line. One
  // direction is not enough for the wireframe to add anything.
  EXPECT_EQ(feedback.lines, std::vector<std::size_t>{4});
  EXPECT_EQ(feedback.faceCount, "5");
  EXPECT_EQ(feedback.log, std::vector<std::string>{"正面 x=120 y=80"});
  EXPECT_EQ(Face(document_.Model(), FaceId::Front).Entities.size(), 5u);
  EXPECT_EQ(document_.CurrentWireframe().directions, 1);

  ASSERT_TRUE(acquire(views.views[1]));  // top: a second direction, the box's edges appear
  ASSERT_EQ(feedback.lines.size(), 2u);
  EXPECT_GT(feedback.lines[1], 8u);
  EXPECT_EQ(document_.CurrentWireframe().directions, 2);
  const int made = reconstructions_;
  document_.CurrentWireframe();
  // The wireframe made during the acquisition is the one kept, so asking for it again costs
  // nothing.
  EXPECT_EQ(reconstructions_, made);

  // No host: nothing placed, nothing rebuilt.
  FakeDesktop empty;
  // A link to a desktop without a host makes the acquisition return false before anything is
  // placed. The feedback still holds two entries, so the window was not told to rebuild either.
  HostLink noHost(empty);
  const std::string model = ModelFileText(document_.Model());
  EXPECT_FALSE(document_.AcquireFace(FaceId::Right, noHost, environment, feedback));
  EXPECT_EQ(ModelFileText(document_.Model()), model);
  EXPECT_EQ(feedback.lines.size(), 2u);
}

ModelState LoadedModel(const std::filesystem::path& file) {
  ModelState model;
  LoadModel(model, file);
  return model;
}

// The bracket's solid moved along X: another candidate, told apart by where it lies.
Solid Shifted(Solid solid, double dx) {
  // The solid is a copy, so the caller's stays where it is. Vertices, edge centres and surfaces
  // all have to move together, or the parts of the solid would no longer lie on each other.
  for (Point3& p : solid.vertices) p.x += dx;
  for (SolidEdge& e : solid.edges) e.centre.x += dx;
  for (SolidFace& f : solid.faces) {
    // A plane's offset grows by the part of the shift along its normal: a face with normal X of 1
    // moved by 1000 gains 1000, and one with normal X of 0 keeps its offset.
    f.surface.offset += f.surface.normal.x * dx;
    f.surface.centre.x += dx;
  }
  return solid;
}

// The smallest X of the shaded triangles, in model units.
double ShadedLeft(const KelvoDocument& document) {
  const std::vector<SceneTriangle>& triangles = document.CurrentScene().triangles;
  EXPECT_FALSE(triangles.empty());
  float left = std::numeric_limits<float>::max();
  for (const SceneTriangle& t : triangles) left = std::min({left, t.a.x, t.b.x, t.c.x});
  // Triangles are in scene units, so the smallest X is multiplied by the scale. With no triangles
  // the check above has failed, but the function still returns, with a huge number.
  return left * document.Model().Scale;
}

TEST_F(KelvoDocumentTest, TheShownSolidIsShadedAndFollowsEveryChangeOnce) {
  LoadBracket();
  const std::size_t viewLines = document_.CurrentScene().lines.size();
  // Asking for the text does not start a reconstruction. The empty text means nothing has been
  // made, whereas "0/0" further down means it was made and no solid fits.
  EXPECT_EQ(document_.CandidateText(), "");  // nothing made yet
  document_.ShowSolid(true);
  EXPECT_EQ(reconstructions_, 1);
  EXPECT_TRUE(document_.SolidShown());
  EXPECT_EQ(document_.CandidateText(), "候補 1/1");
  const std::size_t triangles = document_.CurrentScene().triangles.size();
  EXPECT_GT(triangles, 0u);
  // The shown solid brings lines of its own besides the triangles.
  EXPECT_GT(document_.CurrentScene().lines.size(), viewLines);

  // A front face upside down fits no solid; turned back, the solid is there again.
  document_.FlipVertically(FaceId::Front);
  EXPECT_EQ(reconstructions_, 2);
  EXPECT_TRUE(document_.CurrentScene().triangles.empty());
  EXPECT_EQ(document_.CandidateText(), "候補 0/0");
  document_.FlipVertically(FaceId::Front);
  EXPECT_EQ(reconstructions_, 3);
  EXPECT_EQ(document_.CurrentScene().triangles.size(), triangles);

  // Both shown: one object for both, the wireframe's edges the last lines.
  document_.ShowWireframe(true);
  // The wireframe and the solid come from the same kept object, so showing the second of them
  // needs no new reconstruction.
  EXPECT_EQ(reconstructions_, 3);
  EXPECT_EQ(document_.CurrentScene().triangles.size(), triangles);
  EXPECT_EQ(document_.CurrentScene().lines.back().color, kCertainEdgeColor);

  document_.ShowWireframe(false);
  document_.ShowSolid(false);
  EXPECT_TRUE(document_.CurrentScene().triangles.empty());
  EXPECT_EQ(document_.CurrentScene().lines.size(), viewLines);
  document_.FlipVertically(FaceId::Front);
  EXPECT_EQ(document_.CandidateText(), "");  // hidden, nothing is made for the change
  EXPECT_EQ(reconstructions_, 3);
}

// Uses a callback that offers three solids, told apart by their smallest X of 0, 1000 and 2000, so
// the shaded triangles reveal which candidate is shown.
TEST_F(KelvoDocumentTest, CandidatesAreSteppedRoundAndTheFirstComesBackWithEveryChange) {
  const Solid bracket = ReconstructSolids(LoadedModel(SamplePath("bracket.csv"))).solids.at(0);
  const std::vector<Solid> three = {bracket, Shifted(bracket, 1000), Shifted(bracket, 2000)};
  int made = 0;
  // Three solids wherever one fits.
  KelvoDocument document([&](const ModelState& model) {
    ++made;
    SolidCandidates object = ReconstructSolids(model);
    // Replaces the solids only where at least one was found, so an edit that leaves no fitting
    // solid still gives "0/0".
    if (!object.solids.empty()) object.solids = three;
    return object;
  });
  // The STEP file is written beside the model file, so the bracket is copied into the scratch
  // folder to keep the output out of the samples.
  std::filesystem::copy_file(SamplePath("bracket.csv"), modelFile_);
  document.Load(modelFile_);

  // Stepping works while the solid is hidden: it moves from candidate 1 to 2 but returns no texts.
  // Showing the solid afterwards starts at candidate 2, at X 1000, and does not go back to the
  // first.
  EXPECT_FALSE(document.NextCandidate().has_value());  // not shown: no scene to rebuild
  EXPECT_EQ(document.CandidateText(), "候補 2/3");
  document.ShowSolid(true);
  EXPECT_NEAR(ShadedLeft(document), 1000, 1e-3);
  const std::optional<SceneTexts> stepped = document.NextCandidate();
  ASSERT_TRUE(stepped.has_value());
  EXPECT_EQ(*stepped, document.ShownTexts());
  EXPECT_EQ(document.CandidateText(), "候補 3/3");
  EXPECT_NEAR(ShadedLeft(document), 2000, 1e-3);
  document.NextCandidate();
  // After the last candidate comes the first: 3 of 3 steps to 1 of 3.
  EXPECT_EQ(document.CandidateText(), "候補 1/3");
  EXPECT_NEAR(ShadedLeft(document), 0, 1e-3);

  // "STEP保存" writes the candidate shown.
  document.NextCandidate();
  const std::optional<std::string> logged = document.SaveStep(dialogs_);
  ASSERT_TRUE(logged.has_value());
  EXPECT_EQ(*logged, "立体化 STEP保存 候補 2 " + PathText(folder_ / "kelvo.step"));
  // A folder of its own lets the expected file bear the same name without overwriting the one just
  // saved.
  const std::filesystem::path expected = folder_ / "expected" / "kelvo.step";
  std::filesystem::create_directory(expected.parent_path());
  ASSERT_TRUE(WriteSolidStep(three[1], expected));
  // Compared inside EXPECT_TRUE, so a mismatch does not print both files in full.
  EXPECT_TRUE(ReadFileBytes(folder_ / "kelvo.step") == ReadFileBytes(expected));

  for (const ModelEdit& edit : ModelEdits()) {
    SCOPED_TRACE(edit.name);
    document.Load(modelFile_);
    // Steps off the first candidate, so that the return to it after the edit can be seen.
    document.NextCandidate();
    ASSERT_EQ(document.CandidateText(), "候補 2/3");
    const int before = made;
    edit.run(document, dialogs_);
    // Needed for the "direct" edit, which writes to the model without rebuilding the scene. For
    // the others it is a second rebuild, which must not reconstruct again.
    document.RebuildScene();
    EXPECT_EQ(made, before + 1);
    const std::string text = document.CandidateText();
    EXPECT_TRUE(text == "候補 1/3" || text == "候補 0/0") << text;
    const std::vector<Solid>& solids = document.CurrentObject().solids;
    // The shown solid points into the kept object itself, and is null when that object has no
    // solids.
    EXPECT_EQ(document.ShownSolid(), solids.empty() ? nullptr : &solids.front());
  }
  EXPECT_TRUE(dialogs_.errors.empty());
}

// Each case prepares a new document and either finds kelvo.step beside the model or gets one
// notice and no file. The last part blocks the file's place and checks the error.
TEST_F(KelvoDocumentTest, StepIsSavedBesideTheModelFileOrTheNoticeSaysWhyNot) {
  // The model gets a folder to itself, so the entries in it can be counted at the end.
  const std::filesystem::path bracket = folder_ / "bracket" / "model.csv";
  std::filesystem::create_directory(bracket.parent_path());
  std::filesystem::copy_file(SamplePath("bracket.csv"), bracket);
  struct Case {
    const char* name;
    std::function<void(KelvoDocument&)> prepare;
    std::string_view notice;  // empty: written beside `bracket`
  };
  const Case cases[] = {
      {"loaded", [&](KelvoDocument& d) { d.Load(bracket); }, {}},
      {"saved",
       [&](KelvoDocument& d) {
         // Setting the model directly gives the document no file location; the Save that follows
         // does. The next case leaves the Save out and gets the notice about the missing model
         // file.
         d.EditModel() = LoadedModel(SamplePath("bracket.csv"));
         d.Save(bracket);
       },
       {}},
      {"never loaded nor saved",
       [&](KelvoDocument& d) { d.EditModel() = LoadedModel(SamplePath("bracket.csv")); },
       kNoModelFileNotice},
      {"no solid fits",
       [&](KelvoDocument& d) {
         d.Load(bracket);
         d.FlipVertically(FaceId::Front);
       },
       kNoSolidNotice},
      {"views of one direction",
       [&](KelvoDocument& d) {
         SaveModel(BackFaceModel(), folder_ / "back.csv");
         d.Load(folder_ / "back.csv");
       },
       kTooFewViewsNotice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the previous case's result, so the checks below speak of this case only.
    // Removing a file that is not there is not an error.
    std::filesystem::remove(bracket.parent_path() / "kelvo.step");
    KelvoDocument document;
    ScriptedDialogs dialogs;
    c.prepare(document);
    const std::string model = ModelFileText(document.Model());
    const std::optional<std::string> logged = document.SaveStep(dialogs);
    EXPECT_EQ(ModelFileText(document.Model()), model);
    if (!c.notice.empty()) {
      EXPECT_FALSE(logged.has_value());
      EXPECT_EQ(dialogs.notices, std::vector<std::string>{std::string(c.notice)});
      EXPECT_FALSE(std::filesystem::exists(bracket.parent_path() / "kelvo.step"));
      continue;
    }
    EXPECT_TRUE(dialogs.notices.empty());
    ASSERT_TRUE(logged.has_value());
    EXPECT_EQ(*logged, "立体化 STEP保存 候補 1 " + PathText(bracket.parent_path() / "kelvo.step"));
    EXPECT_TRUE(
        ReadFileBytes(bracket.parent_path() / "kelvo.step").starts_with("ISO-10303-21;\nHEADER;"));
  }

  // Where the file cannot be written the error says so, and nothing else changes.
  std::filesystem::remove(bracket.parent_path() / "kelvo.step");
  // A folder under the file's name makes the write fail.
  std::filesystem::create_directory(bracket.parent_path() / "kelvo.step");
  document_.Load(bracket);
  document_.ShowSolid(true);
  const std::size_t triangles = document_.CurrentScene().triangles.size();
  const int made = reconstructions_;
  try {
    document_.SaveStep(dialogs_);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("kelvo.step"), std::string::npos) << error.what();
  }
  EXPECT_EQ(document_.CurrentScene().triangles.size(), triangles);
  EXPECT_EQ(document_.CandidateText(), "候補 1/1");
  EXPECT_EQ(reconstructions_, made);
  // A default-made iterator marks the end, so the distance is the number of entries. Two means the
  // failed save left no partial or temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(bracket.parent_path()),
                          std::filesystem::directory_iterator()),
            2);  // the model and the folder in the way, nothing left behind
}

TEST_F(KelvoDocumentTest, TheCameraOrbitsByTheDistanceTravelledAndZoomsByTheWheel) {
  // The reference is a default camera turned by 10° directly, which matches only if the document's
  // camera starts from the same default.
  Camera turned;
  OrbitCamera(turned, 0, 10);
  document_.MouseDown(100, 100);
  EXPECT_TRUE(document_.MouseMove(85, 100, {.left = true}, 144));  // 15 px at 144 dpi: 10°
  EXPECT_NEAR(document_.ViewCamera().position.x, turned.position.x, 1e-12);
  EXPECT_NEAR(document_.ViewCamera().position.z, turned.position.z, 1e-12);
  // With only the right button held, the move reports no change.
  EXPECT_FALSE(document_.MouseMove(10, 10, {.right = true}, 144));
  EXPECT_NEAR(document_.ViewCamera().position.y, turned.position.y, 1e-12);

  const double distance = Distance(document_.ViewCamera().position, Vector3{});
  document_.Wheel(120);
  // One wheel step of 120 multiplies the distance to the origin by 1.1, so a positive step moves
  // the camera away.
  EXPECT_NEAR(Distance(document_.ViewCamera().position, Vector3{}), 1.1 * distance, 1e-9);
}

}  // namespace
}  // namespace kelvo
