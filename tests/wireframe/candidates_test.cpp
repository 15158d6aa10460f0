// The first stages on small hand-made views: candidate vertices, then candidate edges.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wireframe/stage_views.h"
#include "wireframe/candidate_edges.h"
#include "wireframe/candidate_vertices.h"

namespace kelvo::wireframe {
namespace {

using testing::kTolerance;
using testing::StageViews;

constexpr Point3 kLow{0, 0, 0}, kHigh{10, 20, 30};

bool IsBoxCorner(const Point3& p) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (p[i] != kLow[i] && p[i] != kHigh[i]) return false;
  }
  return true;
}

TEST(FindCandidateVertices, AThirdViewRulesOutWhatTwoViewsAllow) {
  // The front view's top edge drawn in two pieces: a vertex at its middle that only a view
  // without the X axis can take for real.
  struct Case {
    const char* name;
    std::initializer_list<int> directions;
    std::size_t vertices;
  };
  const Case cases[] = {
      {"all three views", {0, 1, 2}, 8},
      {"X and Z", {0, 2}, 10},  // the view along X cannot tell where along X the middle lies
      {"Y and Z", {1, 2}, 8},   // the view along Y has no vertex at the middle's X
  };
  for (const Case& c : cases) {
    StageViews only;
    for (const int d : c.directions) {
      if (d == 2) {
        only.Line(2, {0, 20, 0}, {5, 20, 0}).Line(2, {5, 20, 0}, {10, 20, 0});
        only.Line(2, {10, 20, 0}, {10, 0, 0}).Line(2, {10, 0, 0}, {0, 0, 0});
        only.Line(2, {0, 0, 0}, {0, 20, 0});
      } else {
        only.Box(kLow, kHigh, {d});
      }
    }
    const auto views = only.Prepared();
    const CandidateVertices found = FindCandidateVertices(*views, {kTolerance});
    EXPECT_EQ(found.points.Points().size(), c.vertices) << c.name;
    std::size_t corners = 0;
    for (const Point3& p : found.points.Points()) corners += IsBoxCorner(p) ? 1 : 0;
    EXPECT_EQ(corners, 8u) << c.name;
  }
}

std::size_t CountShape(const CandidateEdges& edges, bool curves) {
  return static_cast<std::size_t>(
      std::count_if(edges.edges.begin(), edges.edges.end(),
                    [&](const CandidateEdge& e) { return e.curve.has_value() == curves; }));
}

TEST(FindCandidateEdges, ABoxGivesItsTwelveEdgesAndNoOther) {
  const auto views = StageViews().Box(kLow, kHigh, {0, 1, 2}).Prepared();
  const CandidateEdges edges =
      FindCandidateEdges(*views, FindCandidateVertices(*views, {kTolerance}), {kTolerance});
  ASSERT_EQ(edges.edges.size(), 12u);
  for (const CandidateEdge& e : edges.edges) {
    const Point3 along = edges.vertices[e.b] - edges.vertices[e.a];
    // Each runs along one axis, the box's full length that way.
    const int axes = (along.x != 0) + (along.y != 0) + (along.z != 0);
    EXPECT_EQ(axes, 1);
    EXPECT_EQ(Length(along), std::abs(along.x) + std::abs(along.y) + std::abs(along.z));
  }
}

TEST(FindCandidateEdges, LinesJoinOnlyNeighboursAlongThem) {
  // Two views that leave a vertex at the middle of the front's top edge.
  StageViews drawn;
  drawn.Box(kLow, kHigh, {0});
  drawn.Line(2, {0, 20, 0}, {5, 20, 0}).Line(2, {5, 20, 0}, {10, 20, 0});
  drawn.Line(2, {10, 20, 0}, {10, 0, 0})
      .Line(2, {10, 0, 0}, {0, 0, 0})
      .Line(2, {0, 0, 0}, {0, 20, 0});
  const auto views = drawn.Prepared();
  const CandidateEdges edges =
      FindCandidateEdges(*views, FindCandidateVertices(*views, {kTolerance}), {kTolerance});
  for (const CandidateEdge& e : edges.edges) {
    EXPECT_LE(Distance(edges.vertices[e.a], edges.vertices[e.b]), 30 + kTolerance);
    const bool alongTop = edges.vertices[e.a].y == 20 && edges.vertices[e.b].y == 20;
    const bool spansMiddle = alongTop &&
                             std::min(edges.vertices[e.a].x, edges.vertices[e.b].x) < 5 &&
                             std::max(edges.vertices[e.a].x, edges.vertices[e.b].x) > 5;
    EXPECT_FALSE(spansMiddle) << "an edge along the top passes over the vertices at x = 5";
  }
}

TEST(FindCandidateEdges, ACylinderGivesItsCirclesInQuartersAndNoLineOverItsSide) {
  // A cylinder of radius 5 along Y from y = 0 to 10: a circle seen along Y, rectangles seen
  // along X and Z whose long sides are its outline.
  StageViews drawn;
  drawn.Circle(1, {0, 0, 0}, 5);
  drawn.Box({-5, 0, -5}, {5, 10, 5}, {0, 2});
  const auto views = drawn.Prepared();
  const CandidateEdges edges =
      FindCandidateEdges(*views, FindCandidateVertices(*views, {kTolerance}), {kTolerance});
  EXPECT_EQ(CountShape(edges, true), 8u);  // four quarters at each end
  for (const CandidateEdge& e : edges.edges) {
    if (!e.curve) {
      const Point3 along = edges.vertices[e.b] - edges.vertices[e.a];
      EXPECT_EQ(along.y, 0) << "a line along the cylinder's side";
    } else {
      EXPECT_EQ(e.curve->radius, 5);
      EXPECT_TRUE(e.curve->depth == 0 || e.curve->depth == 10);
      EXPECT_NEAR(Distance(edges.vertices[e.a], e.curve->centre), 5, 1e-12);
    }
  }
}

}  // namespace
}  // namespace kelvo::wireframe
