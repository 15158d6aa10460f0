// Coverage and certainty on small hand-made views and edges.
#include "wireframe/certainty.h"
#include "wireframe/ghosts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/wireframe/stage_views.h"
#include "wireframe/candidate_vertices.h"

namespace kelvo::wireframe {
namespace {

using testing::kTolerance;
using testing::StageViews;

TEST(CountCover, CountsEachStretchAndTellsWhenOneIsLeftBare) {
  // One element covered by [0, 0.5] and [0.25, 1]: stretches [0, .25] [.25, .5] [.5, 1].
  Coverage coverage;
  coverage.coverStart = {0, 1, 2};
  coverage.coverList = {{0, 0, 0.5}, {0, 0.25, 1}};
  coverage.stretches.resize(1);
  coverage.stretches[0].breaks = {0, 0.25, 0.5, 1};
  coverage.stretches[0].count = {0, 0, 0};
  for (const Cover& c : coverage.coverList) CountCover(coverage, c, +1);
  EXPECT_EQ(coverage.stretches[0].count, (std::vector<int>{1, 2, 1}));
  EXPECT_FALSE(Uncovered(coverage, 0, 0, 1, 1e-3));

  EXPECT_FALSE(CountCover(coverage, coverage.coverList[0], -1)) << "[0, .25] is left bare";
  EXPECT_TRUE(Uncovered(coverage, 0, 0, 1, 1e-3));
  EXPECT_FALSE(Uncovered(coverage, 0, 0.3, 1, 1e-3)) << "the rest is still covered";
  EXPECT_FALSE(Uncovered(coverage, 0, 0.2, 1, 0.1)) << "a bare piece within the slack";
  EXPECT_TRUE(CountCover(coverage, coverage.coverList[0], +1));
  EXPECT_FALSE(Uncovered(coverage, 0, 0, 1, 1e-3));
}

// The box's twelve edges between its candidate vertices, found by position.
PrunedEdges BoxEdges(const ViewSet& views) {
  PrunedEdges edges{FindCandidateVertices(views, {kTolerance}).points.Points(), {}};
  const auto id = [&](const Point3& p) {
    for (std::size_t i = 0; i < edges.vertices.size(); ++i) {
      if (Distance(edges.vertices[i], p) < kTolerance) return static_cast<int>(i);
    }
    return -1;
  };
  for (int corner = 0; corner < 8; ++corner) {
    const Point3 p{corner & 1 ? 10.0 : 0.0, corner & 2 ? 20.0 : 0.0, corner & 4 ? 30.0 : 0.0};
    for (int axis = 0; axis < 3; ++axis) {
      if (corner & (1 << axis)) continue;
      const int other = corner | (1 << axis);
      const Point3 q{other & 1 ? 10.0 : 0.0, other & 2 ? 20.0 : 0.0, other & 4 ? 30.0 : 0.0};
      edges.edges.push_back({id(p), id(q), std::nullopt});
    }
  }
  return edges;
}

TEST(MarkCertainty, EdgesTheViewsNeedAreCertainAndEitherOfTwoThatExplainTheSameIsNot) {
  const auto views = StageViews().Box({0, 0, 0}, {10, 20, 30}, {0, 1, 2}).Prepared();
  PrunedEdges edges = BoxEdges(*views);
  ASSERT_EQ(edges.vertices.size(), 8u);
  const CertainEdges alone = MarkCertainty(*views, edges);
  for (const CandidateEdge& e : alone.edges) EXPECT_TRUE(e.certain);

  // The same edge twice: the views need one of them, not either.
  edges.edges.push_back(edges.edges.front());
  const CertainEdges doubled = MarkCertainty(*views, edges);
  for (std::size_t i = 0; i < doubled.edges.size(); ++i) {
    const bool twin = i == 0 || i + 1 == doubled.edges.size();
    EXPECT_EQ(doubled.edges[i].certain, !twin) << i;
  }
}

TEST(DropGhostExtensions, AnUncertainBridgeBetweenCertainLinesGoesAndAnyOtherStays) {
  // Along X: a - b - c - d, the middle stretch uncertain; b and c each hold two more edges.
  const std::vector<Point3> vertices = {{0, 0, 0},  {10, 0, 0}, {20, 0, 0}, {30, 0, 0},
                                        {10, 5, 0}, {10, 0, 5}, {20, 5, 0}, {20, 0, 5}};
  struct Case {
    const char* name;
    bool outerCertain, bridgeCertain;
    std::size_t kept;
  };
  const Case cases[] = {
      {"an uncertain bridge between certain lines", true, false, 6},
      {"a certain bridge", true, true, 7},
      {"an uncertain bridge between uncertain lines", false, false, 7},
  };
  for (const Case& c : cases) {
    CertainEdges edges{vertices, {}, {}, {}};
    edges.edges = {{0, 1, std::nullopt, c.outerCertain},
                   {1, 2, std::nullopt, c.bridgeCertain},
                   {2, 3, std::nullopt, c.outerCertain},
                   {1, 4, std::nullopt, true},
                   {1, 5, std::nullopt, true},
                   {2, 6, std::nullopt, true},
                   {2, 7, std::nullopt, true}};
    DropGhostExtensions(edges);
    EXPECT_EQ(edges.edges.size(), c.kept) << c.name;
  }
}

TEST(DropGhostChords, AnUncertainChordOfAWholeCircleGoesAndOfAnArcStays) {
  const auto views =
      StageViews().Box({0, 0, 0}, {10, 10, 10}, {0, 1, 2}).Circle(2, {5, 5, 0}, 2).Prepared();
  const Point3 centre{5, 5, 0}, normal{0, 0, 1};
  struct Case {
    const char* name;
    std::vector<double> cuts;  // degrees where the arc's pieces meet, first to last
    double chordFrom, chordTo;
    bool chordCertain, kept;
  };
  const Case cases[] = {
      {"a whole circle's chord", {0, 90, 180, 270, 360}, 0, 180, false, false},
      {"a certain chord", {0, 90, 180, 270, 360}, 0, 180, true, true},
      // Over all four quadrants, yet open between 280 and 80 degrees: the flat of a D.
      {"the chord that closes an arc", {80, 90, 180, 270, 280}, 280, 80, false, true},
  };
  for (const Case& c : cases) {
    CertainEdges certain;
    const auto vertexAt = [&](double degrees) {
      const double radians = degrees * std::numbers::pi / 180;
      const Point3 p = centre + Point3{2 * std::cos(radians), 2 * std::sin(radians), 0};
      for (std::size_t i = 0; i < certain.vertices.size(); ++i)
        if (Distance(certain.vertices[i], p) < kTolerance) return static_cast<int>(i);
      certain.vertices.push_back(p);
      return static_cast<int>(certain.vertices.size()) - 1;
    };
    for (std::size_t k = 0; k + 1 < c.cuts.size(); ++k) {
      const CurvePiece piece{2,      0, static_cast<int>(k), 0, c.cuts[k], c.cuts[k + 1], centre,
                             normal, 2};
      certain.edges.push_back({vertexAt(c.cuts[k]), vertexAt(c.cuts[k + 1]), piece});
    }
    certain.edges.push_back(
        {vertexAt(c.chordFrom), vertexAt(c.chordTo), std::nullopt, c.chordCertain});
    certain.ids = ElementIds(*views);
    certain.coverage = FindCoverage(*views, certain.ids, certain.vertices, certain.edges);
    const std::size_t before = certain.edges.size();
    DropGhostChords(*views, certain);
    EXPECT_EQ(certain.edges.size(), c.kept ? before : before - 1) << c.name;
  }
}

}  // namespace
}  // namespace kelvo::wireframe
