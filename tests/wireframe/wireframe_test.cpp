// The reconstruction on the demo's bracket and on small parts built here: the object's own
// edges, what it reports of the views, and edges the views cannot decide.
#include "wireframe/wireframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "io/model_file.h"
#include "model/face_axes.h"
#include "standin/model_builders.h"
#include "standin/test_files.h"
#include "wireframe/view_drawing.h"
#include "wireframe/wireframe_report.h"
#include "wireframe/wireframe_text.h"

namespace kelvo {
namespace {

using namespace testing;

ModelState Bracket() {
  ModelState model;
  LoadModel(model, SamplePath("bracket.csv"));
  return model;
}

// An edge as a comparable line of text, ends in a fixed order, numbers rounded to 1e-6.
std::string Canonical(const WireEdge& e) {
  const auto number = [](double v) {
    const double rounded = std::round(v * 1e6) / 1e6;
    std::ostringstream text;
    text << (rounded == 0 ? 0.0 : rounded);
    return text.str();
  };
  const auto point = [&](const Point3& p) {
    return number(p[0]) + " " + number(p[1]) + " " + number(p[2]);
  };
  std::string a = point(e.from), b = point(e.to);
  switch (e.shape) {
    case EdgeShape::Line:
      if (b < a) std::swap(a, b);
      return "L " + a + " " + b;
    case EdgeShape::Arc:
      return "A " + point(e.centre) + " " + point(e.normal) + " " + number(e.radius) + " " + a +
             " " + b;
    case EdgeShape::Circle:
      return "C " + point(e.centre) + " " +
             number(std::abs(e.normal[0]) + std::abs(e.normal[1]) + std::abs(e.normal[2])) + " " +
             number(e.radius);
  }
  return "";
}

std::vector<std::string> Sorted(const Wireframe& w) {
  std::vector<std::string> edges;
  for (const WireEdge& e : w.edges) edges.push_back(Canonical(e));
  std::sort(edges.begin(), edges.end());
  return edges;
}

TEST(ReconstructWireframe, TheBracketGivesExactlyItsEdges) {
  const Wireframe w = ReconstructWireframe(Bracket());
  // The bracket as drawn: plate 120 × 10 × 60 with its front corners rounded R10, upright at
  // the back (z 50 to 60) 80 high with its top corners rounded R15; each hole two circles.
  // Tangent edges of the rounded corners are not drawn; they are still edges of the bracket,
  // found where the rounded corners' arcs end at both depths.
  std::vector<std::string> expected = {
      // plate, bottom and top
      "L 10 0 0 110 0 0", "L 120 0 10 120 0 60", "L 0 0 60 120 0 60", "L 0 0 10 0 0 60",
      "L 10 10 0 110 10 0", "L 120 10 10 120 10 50", "L 0 10 10 0 10 50", "L 0 10 50 120 10 50",
      // the back corners, plate and upright in one
      "L 0 0 60 0 65 60", "L 120 0 60 120 65 60",
      // upright
      "L 0 10 50 0 65 50", "L 120 10 50 120 65 50", "L 105 80 50 15 80 50", "L 105 80 60 15 80 60",
      // rounded corners
      "A 110 0 10 0 -1 0 10 110 0 0 120 0 10", "A 110 10 10 0 -1 0 10 110 10 0 120 10 10",
      "A 10 0 10 0 -1 0 10 0 0 10 10 0 0", "A 10 10 10 0 -1 0 10 0 10 10 10 10 0",
      "A 105 65 50 0 0 1 15 120 65 50 105 80 50", "A 105 65 60 0 0 1 15 120 65 60 105 80 60",
      "A 15 65 50 0 0 1 15 15 80 50 0 65 50", "A 15 65 60 0 0 1 15 15 80 60 0 65 60",
      // where the rounded corners run into the flat faces
      "L 0 0 10 0 10 10", "L 10 0 0 10 10 0", "L 110 0 0 110 10 0", "L 120 0 10 120 10 10",
      "L 0 65 50 0 65 60", "L 15 80 50 15 80 60", "L 105 80 50 105 80 60", "L 120 65 50 120 65 60",
      // holes
      "C 30 0 20 1 6", "C 30 10 20 1 6", "C 90 0 20 1 6", "C 90 10 20 1 6", "C 30 55 50 1 8",
      "C 30 55 60 1 8", "C 90 55 50 1 8", "C 90 55 60 1 8"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Sorted(w), expected);
  EXPECT_TRUE(
      std::all_of(w.edges.begin(), w.edges.end(), [](const WireEdge& e) { return e.certain; }));
  EXPECT_TRUE(w.shifts.empty());
  EXPECT_TRUE(w.unexplained.empty());
  EXPECT_EQ(w.directions, 3);
}

// Moves every element of a face along one model axis.
void ShiftFace(ModelState& model, FaceId id, Axis axis, double amount) {
  for (EntityRecord& r : Face(model, id).Entities) {
    ForEachPoint(r, [&](PointRef p) { p[axis] += amount; });
  }
}

TEST(ReconstructWireframe, AShiftedFaceIsReportedAndTakenBack) {
  ModelState model = Bracket();
  ShiftFace(model, FaceId::Top, Axis::X, 0.3);
  const Wireframe w = ReconstructWireframe(model);
  ASSERT_EQ(w.shifts.size(), 1u);
  EXPECT_EQ(w.shifts[0].face, FaceId::Top);
  EXPECT_EQ(w.shifts[0].axis, Axis::X);
  EXPECT_NEAR(w.shifts[0].amount, 0.3, 0.01);
  EXPECT_EQ(Sorted(w), Sorted(ReconstructWireframe(Bracket())));
  EXPECT_TRUE(w.unexplained.empty());
}

TEST(ReconstructWireframe, ALineWithNoSourceIsReportedNotDrawn) {
  ModelState model = Bracket();
  std::vector<EntityRecord>& front = Face(model, FaceId::Front).Entities;
  EntityRecord stray = LineRecord(40, 20, 0, 70, 40, 0);  // a slant across the upright
  stray.Layer = front.front().Layer;
  front.push_back(stray);
  const Wireframe w = ReconstructWireframe(model);
  ASSERT_EQ(w.unexplained.size(), 1u);
  EXPECT_EQ(w.unexplained[0].face, FaceId::Front);
  EXPECT_EQ(w.unexplained[0].index, front.size() - 1);
  EXPECT_EQ(Sorted(w), Sorted(ReconstructWireframe(Bracket())));
}

TEST(ReconstructWireframe, FewerThanTwoDirectionsGiveNothing) {
  ModelState model = Bracket();
  for (const FaceId id : {FaceId::Top, FaceId::Bottom, FaceId::Right, FaceId::Left}) {
    Face(model, id).Entities.clear();
  }
  const Wireframe w = ReconstructWireframe(model);
  EXPECT_EQ(w.directions, 1);
  EXPECT_TRUE(w.edges.empty());
  EXPECT_EQ(ReconstructWireframe(ModelState{}).directions, 0);
}

// The octahedron's twelve edges fit every solution; the six half-axes from its centre only some
// of them.
TEST(ReconstructWireframe, TheOctahedronCaseLeavesItsInnerEdgesUncertain) {
  const ModelState model = OctahedronViews();
  const Wireframe w = ReconstructWireframe(model);
  int certain = 0, uncertain = 0;
  for (const WireEdge& e : w.edges) {
    ASSERT_EQ(e.shape, EdgeShape::Line);
    const bool throughCentre = e.from == Point3{10, 10, 10} || e.to == Point3{10, 10, 10};
    EXPECT_EQ(e.certain, !throughCentre) << Canonical(e);
    (e.certain ? certain : uncertain) += 1;
  }
  EXPECT_EQ(certain, 12);
  EXPECT_EQ(uncertain, 6);
  EXPECT_TRUE(w.unexplained.empty());
}

TEST(WireframeLogLines, CountEdgesDoubtsAndStraysThenNameEachShift) {
  Wireframe w;
  w.edges.resize(124);
  for (int i = 0; i < 3; ++i) w.edges[i].certain = false;
  w.unexplained.resize(5, {FaceId::Front, 0});
  w.shifts = {{FaceId::Top, Axis::X, 0.30000000004}, {FaceId::Right, Axis::Z, -1.25}};
  EXPECT_EQ(WireframeLogLines(w),
            (std::vector<std::string>{"立体化 稜線 124 本 (要確認 3 本, 対応なし 5 要素)",
                                      "天面 X 方向に 0.3 ずれています",
                                      "右面 Z 方向に -1.25 ずれています"}));
}

TEST(ReconstructWireframe, CentreLinesTakeNoPart) {
  for (const char* layer : {"\x92\x86\x90\x53\x90\xfc", "CENTER", "center2", "CENTRE", "中心線"}) {
    EXPECT_TRUE(wireframe::IsCentreLineLayer(layer)) << layer;
  }
  for (const char* layer : {"0", "\x8a\x4f\x8c\x60\x90\xfc", "HIDDEN", "CUT"}) {
    EXPECT_FALSE(wireframe::IsCentreLineLayer(layer)) << layer;
  }
}

TEST(ReconstructWireframe, HiddenLineLayersAreToldByTheirNames) {
  for (const char* layer : {"\x89\x42\x82\xea\x90\xfc", "隠れ線", "かくれ線", "破線", "HIDDEN",
                            "hidden2", "DASHED", "KAKURE"}) {
    EXPECT_TRUE(wireframe::IsHiddenLineLayer(layer)) << layer;
  }
  for (const char* layer : {"0", "\x8a\x4f\x8c\x60\x90\xfc", "外形線", "CENTER", "CUT"}) {
    EXPECT_FALSE(wireframe::IsHiddenLineLayer(layer)) << layer;
  }
}

}  // namespace
}  // namespace kelvo
