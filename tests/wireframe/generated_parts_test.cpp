// The reconstruction on parts made with OpenCASCADE, their views by exact hidden-line removal:
// a few whose edges come out exactly, and parts whose views fit more than one object, where
// every edge that is not the solid's is marked uncertain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/face_table.h"
#include "solid/solid.h"
#include "tests/wireframe/parts/generated_parts.h"
#include "wireframe/wireframe.h"

namespace kelvo {
namespace {

using namespace testing;

TEST(GeneratedParts, ComeOutExactly) {
  const std::pair<PartFamily, std::uint32_t> parts[] = {
      {PartFamily::Blocks, 4},   // a boss
      {PartFamily::Blocks, 7},   // a pocket
      {PartFamily::Blocks, 15},  // a step and a slot
      {PartFamily::Blocks, 17},  // a step, a blind hole and a through hole
      {PartFamily::Rounded, 2},  // four rounded edges and a blind hole
      // A pocket meeting two steps in one plane: the walls' edges seem to run through, and that
      // bridge between two certain edges must not come out.
      {PartFamily::Blocks, 2},
  };
  for (const auto& [family, seed] : parts) {
    const GeneratedPart part = MakeGeneratedPart(family, seed);
    SCOPED_TRACE(part.description);
    const Wireframe w = ReconstructWireframe(part.model);
    const WireframeScore score = ScoreWireframe(part.truth, w.edges);
    EXPECT_TRUE(score.Exact()) << "recall " << score.recall << " precision " << score.precision;
    EXPECT_TRUE(w.unexplained.empty());
    EXPECT_TRUE(w.shifts.empty());
  }
}

TEST(GeneratedParts, EdgesTheSolidDoesNotHaveAreMarkedUncertain) {
  const std::pair<PartFamily, std::uint32_t> parts[] = {
      {PartFamily::Blocks, 46},    // two slots and a step, their walls in one plane
      {PartFamily::Crossing, 17},  // a hole across a step
  };
  for (const auto& [family, seed] : parts) {
    const GeneratedPart part = MakeGeneratedPart(family, seed);
    SCOPED_TRACE(part.description);
    const Wireframe w = ReconstructWireframe(part.model);
    EXPECT_GE(ScoreWireframe(part.truth, w.edges).recall, 0.999);
    const std::vector<bool> onTruth = EdgesOnTruth(part.truth, w.edges);
    int ghosts = 0;
    for (std::size_t i = 0; i < w.edges.size(); ++i) {
      if (onTruth[i]) continue;
      ++ghosts;
      EXPECT_FALSE(w.edges[i].certain);
    }
    EXPECT_GT(ghosts, 0);
  }
}

// A part and the ways it is drawn.
struct Case {
  PartFamily family;
  std::uint32_t seed;
  std::vector<DrawingWay> ways;
};

// Every true edge is found, and every edge the solid does not have is marked uncertain.
void ExpectEveryEdgeAndNoCertainGhost(const GeneratedPart& part, const Wireframe& w) {
  EXPECT_GE(ScoreWireframe(part.truth, w.edges).recall, 0.999);
  const std::vector<bool> onTruth = EdgesOnTruth(part.truth, w.edges);
  for (std::size_t i = 0; i < w.edges.size(); ++i) {
    if (!onTruth[i]) {
      EXPECT_FALSE(w.edges[i].certain) << "a certain ghost";
    }
  }
}

TEST(GeneratedParts, FeaturesThatCrossSlopeOrRoundComeOutAsDrawn) {
  const Case cases[] = {
      // Partial cylinders: the hole's arcs end on the slot's walls.
      {PartFamily::Crossing, 12, {DrawingWay::SixViews, DrawingWay::ThreeViews}},
      // A hole in a hole: two radii on one axis, the step between them a ring.
      {PartFamily::Counterbore, 5, {DrawingWay::SixViews, DrawingWay::ThreeViews}},
      // Lines in no axis direction; the views drawn without hidden lines too.
      {PartFamily::Inclined,
       37,
       {DrawingWay::SixViews, DrawingWay::ThreeViews, DrawingWay::NoHiddenLines}},
      // A rounded edge whose tangent edges no view draws: found from the arcs' ends.
      {PartFamily::Rounded, 3, {DrawingWay::NoTangentEdges, DrawingWay::NoHiddenLines}},
      // Rounded edges along Z, no hidden lines: the top view's front line lies on a border of
      // its lookup grid, and the points on it round into the cell beside.
      {PartFamily::Rounded, 47, {DrawingWay::NoHiddenLines}},
      // A rounded edge beside a chamfer, with a hole between them.
      {PartFamily::RoundedMixed,
       7,
       {DrawingWay::SixViews, DrawingWay::NoTangentEdges, DrawingWay::NoHiddenLines}},
  };
  for (const Case& c : cases) {
    for (const GeneratedPart& part : MakeGeneratedDrawings(c.family, c.seed, c.ways)) {
      SCOPED_TRACE(part.description + ", " + NameOf(part.way));
      const Wireframe w = ReconstructWireframe(part.model);
      ExpectEveryEdgeAndNoCertainGhost(part, w);
      EXPECT_TRUE(w.unexplained.empty());
    }
  }
}

TEST(GeneratedParts, AHoleThroughARoundedEdgeStopsTheEdgesAtItsRim) {
  const Case cases[] = {
      // A through hole centred on the line where the rounded face meets a flat one: that line
      // stops at the hole's rim, whether the drawing draws it or not.
      {PartFamily::Rounded, 18, {DrawingWay::SixViews, DrawingWay::NoTangentEdges}},
      // The same across the rounded faces of both ends: the rim's corner, where the curve it
      // runs on in is no circle, has only two edges and must stand.
      {PartFamily::Rounded, 44, {DrawingWay::SixViews, DrawingWay::NoTangentEdges}},
      // A blind hole there: the far tangent line runs under its mouth and floor in the top view,
      // and no chord across them comes out.
      {PartFamily::Rounded, 26, {DrawingWay::SixViews, DrawingWay::ThreeViews}},
  };
  for (const Case& c : cases) {
    for (const GeneratedPart& part : MakeGeneratedDrawings(c.family, c.seed, c.ways)) {
      SCOPED_TRACE(part.description + ", " + NameOf(part.way));
      const WireframeScore score =
          ScoreWireframe(part.truth, ReconstructWireframe(part.model).edges);
      EXPECT_TRUE(score.Exact()) << "recall " << score.recall << " precision " << score.precision;
    }
  }
  // A slot through a boss cuts its circles off: the chords across them are edges.
  const GeneratedPart part = MakeGeneratedPart(PartFamily::Blocks, 13);
  SCOPED_TRACE(part.description);
  ExpectEveryEdgeAndNoCertainGhost(part, ReconstructWireframe(part.model));
}

TEST(GeneratedParts, ACircleDrawnFromTheFarEndAloneIsNotPutAtTheNearOne) {
  // Counterbores from both ends, no hidden lines: each end's view draws its own counterbore, and
  // neither depth is in a view. The other end's wider circle must not stand on this end's face.
  const DrawingWay way[] = {DrawingWay::NoHiddenLines};
  const GeneratedPart part = MakeGeneratedDrawings(PartFamily::Counterbore, 37, way).front();
  SCOPED_TRACE(part.description);
  const Wireframe w = ReconstructObjectEdges(part.model);
  const std::vector<bool> onTruth = EdgesOnTruth(part.truth, w.edges);
  for (std::size_t i = 0; i < w.edges.size(); ++i) {
    if (!onTruth[i]) {
      EXPECT_FALSE(w.edges[i].certain) << "a certain ghost";
    }
  }
}

TEST(GeneratedParts, WhatTheMethodCannotReadCostsOnlyWhatHangsOnIt) {
  // A stray line in the front view, over no other element.
  {
    GeneratedPart part = MakeGeneratedPart(PartFamily::Blocks, 4);
    std::vector<EntityRecord>& front = Face(part.model, FaceId::Front).Entities;
    EntityRecord stray = front.front();
    stray.Kind = EntityKind::Line;
    double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
    for (const EntityRecord& e : front) {
      if (e.Kind != EntityKind::Line) continue;
      for (const double x : {e.X1, e.X2})
        low[0] = std::min(low[0], x), high[0] = std::max(high[0], x);
      for (const double y : {e.Y1, e.Y2})
        low[1] = std::min(low[1], y), high[1] = std::max(high[1], y);
    }
    const auto at = [&](int axis, double share) {
      return low[axis] + share * (high[axis] - low[axis]);
    };
    stray.X1 = at(0, 0.31), stray.Y1 = at(1, 0.33), stray.X2 = at(0, 0.43), stray.Y2 = at(1, 0.47);
    front.push_back(stray);
    const Wireframe w = ReconstructWireframe(part.model);
    ExpectEveryEdgeAndNoCertainGhost(part, w);
    ASSERT_EQ(w.unexplained.size(), 1u);
    EXPECT_EQ(w.unexplained.front().index, front.size() - 1);
  }
  // A hole breaking out through a rounded edge: the curves where the two cylinders meet are no
  // circles, so no view element shows them to the method. Before, pruning took the whole part
  // with them; now only the edges that end on them are in doubt.
  const GeneratedPart part = MakeGeneratedPart(PartFamily::Rounded, 56);
  SCOPED_TRACE(part.description);
  EXPECT_GE(ScoreWireframe(part.truth, ReconstructWireframe(part.model).edges).recall, 0.98);
}

TEST(GeneratedParts, ViewsDrawnToTwoDecimalsGiveTheSameEdges) {
  for (const auto& [family, seed] : {std::pair{PartFamily::RoundedMixed, 3u},  // a wedge
                                     std::pair{PartFamily::Crossing, 12u}}) {
    GeneratedPart part = MakeGeneratedPart(family, seed);
    SCOPED_TRACE(part.description);
    const auto round = [](double& x) { x = std::round(x * 100) / 100; };
    for (const FaceRow& row : kFaceRows) {
      for (EntityRecord& e : Face(part.model, row.id).Entities) {
        round(e.X1), round(e.Y1), round(e.Z1), round(e.X2);
        if (e.Kind == EntityKind::Line) round(e.Y2), round(e.Z2);
      }
    }
    const Wireframe w = ReconstructWireframe(part.model);
    const WireframeScore score = ScoreWireframe(part.truth, w.edges);
    EXPECT_GE(score.recall, 0.999);
    EXPECT_GE(score.precision, 0.999);
    EXPECT_TRUE(w.unexplained.empty());
  }
}

}  // namespace
}  // namespace kelvo
