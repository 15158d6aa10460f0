// The reconstruction on parts made with OpenCASCADE, their views by exact hidden-line removal:
// a few whose edges come out exactly, and parts whose views fit more than one object, where
// every edge that is not the solid's is marked uncertain.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kelvo
