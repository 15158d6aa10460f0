// InsertModel against the stand-in host: the file written, the three texts, the quiet endings;
// the wireframe the same way, with the solid's faces where one fits.
#include "host/model_insertion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "dxf/solid_faces_dxf.h"
#include "dxf/wireframe_dxf_writer.h"
#include "io/model_file.h"
#include "standin/inserted_drawing.h"
#include "standin/model_builders.h"
#include "standin/scripted_environment.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using namespace testing;

class InsertModelTest : public ::testing::Test {
 protected:
  InsertModelTest() {
    environment_.appData = folder_ / "AppData Roaming";  // a blank in the path
    Face(model_, FaceId::Front).Entities = {LineRecord(0, 0, 0, 10, 20, 30)};
  }
  std::filesystem::path InsertedFile() const {
    return folder_ / "AppData Roaming" / "Kelvo" / "261215090507.dxf";
  }

  ScratchFolder folder_;
  FakeDesktop desktop_;
  StandInHost host_{desktop_};
  HostLink link_{desktop_};
  ModelState model_;
  ScriptedEnvironment environment_{&host_, folder_.path()};
};

TEST_F(InsertModelTest, WritesTheModelAndHasTheHostInsertItAtTheOrigin) {
  InsertModel(model_, link_, environment_);
  ASSERT_TRUE(std::filesystem::exists(InsertedFile()));
  ASSERT_EQ(desktop_.copyData.size(), 3u);
  EXPECT_EQ(desktop_.copyData[0].bytes, UnicodeCopyData(u"\u0003_filedia 0\n"));
  EXPECT_EQ(
      desktop_.copyData[1].bytes,
      UnicodeCopyData(u"\u0003-INSERT\r\"" + InsertedFile().u16string() + u"\"\rS \rR \r0,0\r"));
  EXPECT_EQ(desktop_.copyData[2].bytes, UnicodeCopyData(u"\u0003_filedia 1\n"));
  ASSERT_EQ(host_.Insertions().size(), 1u);
  EXPECT_EQ(host_.Insertions()[0].file, InsertedFile().u16string());
  EXPECT_EQ(host_.Insertions()[0].point, u"0,0");
  EXPECT_FALSE(host_.Waiting());
}

TEST_F(InsertModelTest, AnEmptyModelOrNoHostSendsNothing) {
  ModelState empty;
  InsertModel(empty, link_, environment_);
  EXPECT_TRUE(std::filesystem::exists(InsertedFile()));  // the skeleton is written all the same
  EXPECT_TRUE(desktop_.copyData.empty());

  FakeDesktop noHost;
  HostLink link(noHost);
  InsertModel(model_, link, environment_);
  EXPECT_TRUE(noHost.copyData.empty());
}

TEST_F(InsertModelTest, AHostClosingInTheMiddleEndsTheInsertionQuietly) {
  host_.Script({{UserAction::Quit}});
  InsertModel(model_, link_, environment_);
  EXPECT_EQ(desktop_.copyData.size(), 1u);  // the file dialogs off, then the host was gone
  EXPECT_TRUE(host_.Insertions().empty());
  EXPECT_LE(environment_.elapsed, 2 * std::chrono::seconds(120));
}

TEST_F(InsertModelTest, AHostThatStopsAnsweringEndsTheInsertionQuietly) {
  desktop_.Window(host_.mainWindow).onCopyData = [](auto, const auto&) {
    return SendOutcome::NotAnswering;
  };
  EXPECT_THROW(InsertModel(model_, link_, environment_), QuietEnd);
  EXPECT_TRUE(std::filesystem::exists(InsertedFile()));
}

TEST_F(InsertModelTest, AnUnknownApplicationDataFolderIsReportedAndNothingIsWritten) {
  environment_.appData.reset();
  EXPECT_THROW(InsertModel(model_, link_, environment_), KelvoError);
  EXPECT_TRUE(desktop_.copyData.empty());
}

TEST_F(InsertModelTest, APathTooLongToTypeIsRefusedBeforeTheFileIsWritten) {
  environment_.appData = folder_ / std::string(240, 'a');
  EXPECT_THROW(InsertModel(model_, link_, environment_), CommandTooLongError);
  EXPECT_TRUE(desktop_.copyData.empty());
  EXPECT_FALSE(
      std::filesystem::exists(folder_ / std::string(240, 'a') / "Kelvo" / "261215090507.dxf"));
}

TEST_F(InsertModelTest, TheWireframeIsInsertedTheSameWayAndAnEmptyOneNotAtAll) {
  Wireframe empty;
  InsertWireframe(empty, nullptr, link_, environment_);
  EXPECT_TRUE(desktop_.copyData.empty());

  Wireframe wireframe;
  wireframe.edges.push_back({EdgeShape::Line, {0, 0, 0}, {10, 20, 30}});
  InsertWireframe(wireframe, nullptr, link_, environment_);
  ASSERT_EQ(host_.Insertions().size(), 1u);
  EXPECT_EQ(host_.Insertions()[0].file, InsertedFile().u16string());
  EXPECT_EQ(host_.Insertions()[0].point, u"0,0");
  const std::string written = ReadFileBytes(InsertedFile());
  EXPECT_NE(written.find("LINE\r\n  8\r\nKELVO-EDGES"), std::string::npos);
  EXPECT_EQ(written.find("3DFACE"), std::string::npos);  // no solid, no faces
}

// The model point of a host point, whose Z is the model's Y.
Point3 ModelPoint(const std::array<double, 3>& host) {
  return {host[0], host[2], host[1]};
}

// How far along the edge `p` lies (as a length from its start; 0 anywhere on a circle), or −1
// when it is off it.
double Along(const WireEdge& e, const Point3& p) {
  constexpr double kOn = 1e-6, kTwoPi = 2 * std::numbers::pi;
  if (e.shape == EdgeShape::Line) {
    const Vector3 d = e.to - e.from;
    const double length = Length(d), t = Dot(p - e.from, d) / (length * length);
    const bool on =
        Distance(e.from + t * d, p) <= kOn && t * length >= -kOn && (t - 1) * length <= kOn;
    return on ? t * length : -1;
  }
  const Vector3 off = p - e.centre;
  if (std::abs(Dot(off, e.normal)) > kOn || std::abs(Length(off) - e.radius) > kOn) return -1;
  if (e.shape == EdgeShape::Circle) return 0;
  // Counter-clockwise about the normal from the arc's start.
  const Vector3 u = Unit(e.from - e.centre), v = Cross(e.normal, u);
  const auto angle = [&](const Vector3& d) {
    const double a = std::atan2(Dot(d, v), Dot(d, u));
    return a < -kOn / e.radius ? a + kTwoPi : std::max(a, 0.0);
  };
  const double at = angle(off);
  return at <= angle(e.to - e.centre) + kOn / e.radius ? at * e.radius : -1;
}

double EdgeLength(const WireEdge& e) {
  switch (e.shape) {
    case EdgeShape::Line: return Distance(e.from, e.to);
    case EdgeShape::Arc: return Along(e, e.to);
    case EdgeShape::Circle: return 2 * std::numbers::pi * e.radius;
  }
  return 0;
}

// The least share of a curve's length its chords keep: each stands at most `chord` off the
// curve, and spans at most an eighth of a turn.
double ChordShare(const WireEdge& e, double chord) {
  if (e.shape == EdgeShape::Line) return 1;
  const double half =
      std::min(std::acos(std::max(1 - chord / e.radius, -1.0)), std::numbers::pi / 8);
  return std::sin(half) / half;
}

// Where a solid fits, its faces go in with the edges, and the host's drawing shows their sides
// only along the object's edges: each edge over its length (but for the chords of its curves),
// once from either face.
TEST_F(InsertModelTest, TheBracketGoesInWithItsFacesShowingOnlyItsEdges) {
  ModelState bracket;
  LoadModel(bracket, SamplePath("bracket.csv"));
  const SolidCandidates object = ReconstructSolids(bracket);
  ASSERT_FALSE(object.solids.empty());
  InsertWireframe(object.wireframe, &object.solids.front(), link_, environment_);
  ASSERT_EQ(host_.Insertions().size(), 1u);
  const std::vector<InsertedShape> drawn =
      ReadInsertedDrawingFile(std::filesystem::path(host_.Insertions()[0].file));

  std::ostringstream edgesAlone;
  WriteWireframeDxf(object.wireframe, edgesAlone);
  const std::vector<InsertedShape> edges = ReadInsertedDrawing(edgesAlone.str());
  ASSERT_GT(drawn.size(), edges.size());
  for (std::size_t k = 0; k < edges.size(); ++k) {
    EXPECT_FALSE(drawn[k].faceSide);
    EXPECT_EQ(drawn[k].points, edges[k].points);
  }

  const std::vector<WireEdge>& wire = object.wireframe.edges;
  std::vector<double> shown(wire.size());
  for (std::size_t k = edges.size(); k < drawn.size(); ++k) {
    ASSERT_TRUE(drawn[k].faceSide);
    const Point3 p = ModelPoint(drawn[k].points.front()), q = ModelPoint(drawn[k].points.back());
    const auto on = std::find_if(wire.begin(), wire.end(), [&](const WireEdge& e) {
      return Along(e, p) >= 0 && Along(e, q) >= 0;
    });
    ASSERT_NE(on, wire.end()) << "a side off the object's edges: " << p.x << " " << p.y << " "
                              << p.z << " to " << q.x << " " << q.y << " " << q.z;
    shown[on - wire.begin()] += Distance(p, q);
  }
  const double chord = FaceChord(object.solids.front());
  for (std::size_t e = 0; e < wire.size(); ++e) {
    SCOPED_TRACE(e);
    const double both = 2 * EdgeLength(wire[e]);
    EXPECT_LE(shown[e], both * (1 + 1e-9));
    EXPECT_GE(shown[e], both * (ChordShare(wire[e], chord) - 1e-9));
  }
}

}  // namespace
}  // namespace kelvo
