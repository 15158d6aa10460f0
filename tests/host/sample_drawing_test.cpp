// The shipped sample: the bracket drawing as the host exports it, the demo's pick script, and
// the model Kelvo makes from them. KELVO_UPDATE_SAMPLES=1 rewrites the committed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>
#include <sstream>

#include "dxf/dxf_reader.h"
#include "host/face_acquisition.h"
#include "io/model_file.h"
#include "model/face_axes.h"
#include "standin/model_builders.h"
#include "standin/pick_script.h"
#include "standin/sample_bracket.h"
#include "standin/scripted_environment.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using namespace testing;

bool Updating() {
  return std::getenv("KELVO_UPDATE_SAMPLES") != nullptr;
}

// Compares `made` with the committed sample, or rewrites the sample when updating.
void ExpectCommitted(const std::string& made, std::string_view sample) {
  if (Updating()) WriteFileBytes(SamplePath(sample), made);
  EXPECT_TRUE(made == ReadFileBytes(SamplePath(sample)))
      << sample << " differs from what the project makes; rerun with KELVO_UPDATE_SAMPLES=1";
}

TEST(SampleDrawing, TheCommittedDrawingIsTheBracketAsTheHostExportsIt) {
  std::ostringstream out;
  WriteR2000Export(out, SampleBracketDrawing());
  ExpectCommitted(out.str(), "bracket.dxf");

  DxfReadResult read;
  ReadDxfFile(SamplePath("bracket.dxf"), read);
  std::set<EntityKind> kinds;
  std::set<std::string> layers;
  for (const DxfEntity& e : read.Entities) kinds.insert(e.Kind), layers.insert(e.Layer);
  EXPECT_EQ(kinds, (std::set{EntityKind::Line, EntityKind::Circle, EntityKind::Arc}));
  EXPECT_EQ(layers.size(), 3u);
}

TEST(SampleDrawing, EachLineOfThePickScriptSelectsOneWholeView) {
  DxfReadResult read;
  ReadDxfFile(SamplePath("bracket.dxf"), read);
  const std::vector<ScriptedView> views = ReadPickScript(SamplePath("bracket-picks.txt"));
  ASSERT_EQ(views.size(), 6u);
  std::set<FaceId> faces;
  std::set<int> selected;
  for (const ScriptedView& view : views) {
    faces.insert(view.face);
    const std::vector<int> objects = ObjectsInside(read.Entities, view);
    EXPECT_GE(objects.size(), 12u) << FaceWord(view.face);
    for (const int object : objects) EXPECT_TRUE(selected.insert(object).second) << object;
  }
  EXPECT_EQ(faces.size(), 6u);
  EXPECT_EQ(selected.size(), read.Entities.size());  // nothing left over, nothing twice
}

TEST(SampleDrawing, AcquiringTheSixViewsMakesTheCommittedModelWithItsHolesLinedUp) {
  ScratchFolder folder;
  DxfReadResult read;
  ReadDxfFile(SamplePath("bracket.dxf"), read);
  FakeDesktop desktop(CodePage::Japanese932);
  StandInHost host(desktop);
  host.SetDrawing(read.Layers, read.Entities);
  HostLink link(desktop);
  ModelState model;
  ScriptedEnvironment environment(&host, folder.path());
  RecordedFeedback feedback(model);
  for (const ScriptedView& view : ReadPickScript(SamplePath("bracket-picks.txt"))) {
    host.Script(ActionsFor(read.Entities, view));
    ASSERT_TRUE(AcquireFace(model, view.face, link, environment, feedback)) << FaceWord(view.face);
  }
  EXPECT_EQ(feedback.log,
            (std::vector<std::string>{"正面 x=120 y=80", "上面 x=120 z=60", "右面 y=80 z=60",
                                      "左面 y=80 z=60", "後面 x=120 y=80", "底面 x=120 z=60"}));

  // A through hole shows as a circle on both faces it passes: the same centre in 3D but for
  // the axis it runs along.
  const auto holeCentres = [&](FaceId id) {
    std::vector<Triple> centres;
    for (const EntityRecord& e : Face(model, id).Entities) {
      if (e.Kind == EntityKind::Circle) centres.push_back(First(e));
    }
    return centres;
  };
  EXPECT_EQ(holeCentres(FaceId::Front), (std::vector<Triple>{{30, 55, 0}, {90, 55, 0}}));
  EXPECT_EQ(holeCentres(FaceId::Back), (std::vector<Triple>{{30, 55, 60}, {90, 55, 60}}));
  EXPECT_EQ(holeCentres(FaceId::Top), (std::vector<Triple>{{30, 80, 20}, {90, 80, 20}}));
  EXPECT_EQ(holeCentres(FaceId::Bottom), (std::vector<Triple>{{30, 0, 20}, {90, 0, 20}}));

  // A rounded corner is an arc whose two ends meet outline lines of its corner (on the arc's
  // own layer: a hole's centre line may end anywhere), on every face, however it was picked.
  int arcs = 0;
  for (const FaceId id : kAllFaces) {
    const FaceAxes axes = AxesOf(id);
    const std::vector<EntityRecord>& entities = Face(model, id).Entities;
    for (const EntityRecord& arc : entities) {
      if (arc.Kind != EntityKind::Arc) continue;
      ++arcs;
      for (const double degrees : {arc.Y2, arc.Z2}) {
        Triple end = First(arc);
        const double a = degrees * std::numbers::pi / 180;
        end[static_cast<int>(axes.u)] += arc.X2 * std::cos(a);
        end[static_cast<int>(axes.v)] += arc.X2 * std::sin(a);
        const auto at = [&](const Triple& p) {
          return std::abs(p[0] - end[0]) + std::abs(p[1] - end[1]) + std::abs(p[2] - end[2]) < 1e-9;
        };
        const bool meets = std::any_of(entities.begin(), entities.end(), [&](const auto& e) {
          return e.Kind == EntityKind::Line && e.Layer == arc.Layer &&
                 (at(First(e)) || at(Second(e)));
        });
        EXPECT_TRUE(meets) << FaceWord(id) << ": arc end at " << degrees << "° (" << end[0] << ", "
                           << end[1] << ", " << end[2] << ") meets no outline";
      }
    }
  }
  // The base plate's two corners seen from above and below, the upright's from front and back.
  EXPECT_EQ(arcs, 8);

  std::ostringstream saved;
  SaveModel(model, saved);
  ExpectCommitted(saved.str(), "bracket.csv");
}

TEST(PickScript, RefusesMalformedLinesNamingThem) {
  EXPECT_EQ(ParsePickScript("# only a comment\n\n").size(), 0u);
  for (const char* text :
       {"front 1 2 3 4 5 6 7\n", "side 1 2 3 4 5 6 7 8\n", "# fine\ntop 1 2 3 4 5 6 7 x\n"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParsePickScript(text), KelvoError);
  }
  try {
    ParsePickScript("\n\nfront 0 0 1 1 0 0 1 y\n");
    FAIL();
  } catch (const KelvoError& error) {
    EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos);
  }
}

TEST(PickScript, AWindowTakesOnlyWhatLiesWhollyInsideIt) {
  DxfEntities drawing(4);
  drawing[0].X2 = 10;                                                          // line 0,0 → 10,0
  drawing[1].Kind = EntityKind::Circle, drawing[1].X1 = 5, drawing[1].X2 = 6;  // reaches x -1
  // Arc of radius 4 about (5,0) from 80° to 100°: reaches y 4, nowhere near x 1 or 9.
  drawing[2].Kind = EntityKind::Arc;
  drawing[2].X1 = 5, drawing[2].X2 = 4, drawing[2].Y2 = 80, drawing[2].Z2 = 100;
  // Same arc from 100° round to 80°: passes 180°, 270° and 0°.
  drawing[3] = drawing[2], drawing[3].Y2 = 100, drawing[3].Z2 = 80;
  ScriptedView view;
  const auto inside = [&](double x1, double y1, double x2, double y2) {
    view.window[0] = x1, view.window[1] = y1, view.window[2] = x2, view.window[3] = y2;
    return ObjectsInside(drawing, view);
  };
  EXPECT_EQ(inside(0, -1, 10, 4.5), (std::vector<int>{0, 2}));
  EXPECT_EQ(inside(4, 3, 6, 4.5), (std::vector<int>{2}));
  EXPECT_EQ(inside(10, 4.5, 0.5, -4.5), (std::vector<int>{2, 3}));  // corners in any order
  EXPECT_EQ(inside(-1.5, -6.5, 11.5, 6.5), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace kelvo
