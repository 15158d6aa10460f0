// Pruning on hand-made candidate edges: what no solid can have goes, the rest stays.
#include "wireframe/pruning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kelvo::wireframe {
namespace {

// A tetrahedron's corners, then points for the cases to add.
const std::vector<Point3> kVertices = {
    {0, 0, 0},   {10, 0, 0},    {0, 10, 0}, {0, 0, 10},  // 0..3
    {5, 0, 0},                                           // 4: the middle of edge 0-1
    {-10, 0, 0}, {-10, -10, 0},                          // 5, 6: outside
};

std::vector<CandidateEdge> Lines(std::initializer_list<std::pair<int, int>> pairs) {
  std::vector<CandidateEdge> edges;
  for (const auto& [a, b] : pairs) edges.push_back({a, b, std::nullopt});
  return edges;
}

std::vector<std::pair<int, int>> Kept(const PrunedEdges& pruned) {
  std::vector<std::pair<int, int>> kept;
  for (const CandidateEdge& e : pruned.edges) kept.emplace_back(e.a, e.b);
  return kept;
}

TEST(PruneEdges, TakesWhatNoSolidCanHaveAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::vector<CandidateEdge> edges;
    std::vector<std::pair<int, int>> kept;
  };
  const std::vector<std::pair<int, int>> tetrahedron = {{0, 1}, {0, 2}, {0, 3},
                                                        {1, 2}, {1, 3}, {2, 3}};
  const Case cases[] = {
      {"a tetrahedron stands", Lines({{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}),
       tetrahedron},
      {"a dangling edge goes", Lines({{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}, {0, 5}}),
       tetrahedron},
      {"a bent tail goes edge after edge",
       Lines({{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}, {0, 5}, {5, 6}}), tetrahedron},
      {"a flat triangle goes: its corners have two edges that turn",
       Lines({{0, 1}, {1, 2}, {2, 0}}),
       {}},
      {"an edge in two straight pieces stands",
       Lines({{0, 4}, {4, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}),
       {{0, 4}, {4, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}},
  };
  for (const Case& c : cases) {
    const PrunedEdges pruned = PruneEdges({kVertices, c.edges, {}});
    EXPECT_EQ(Kept(pruned), c.kept) << c.name;
    EXPECT_EQ(pruned.vertices, kVertices) << c.name << ": vertices keep their ids";
  }
}

TEST(PruneEdges, ACornerWhereACircleRunsOnTangentToALineStands) {
  // A quarter circle about (0, 0, 0) in the XY plane from (5, 0, 0) to (0, 5, 0), continued
  // by straight lines tangent to it at both ends, closed by a third corner's edges.
  const std::vector<Point3> vertices = {{5, 0, 0}, {0, 5, 0}, {5, -10, 0}, {-10, 5, 0}};
  CurvePiece quarter{2, 0, 0, 0, 0, 90, {0, 0, 0}, {0, 0, 1}, 5};
  std::vector<CandidateEdge> edges = {
      {0, 1, quarter}, {2, 0, std::nullopt}, {1, 3, std::nullopt}, {2, 3, std::nullopt}};
  // Corners 0 and 1 run on smoothly; corners 2 and 3 turn and fall, and with them the rest.
  EXPECT_TRUE(PruneEdges({vertices, edges, {}}).edges.empty());
  // Made to stand at 2 and 3 by a third edge each, the smooth corners hold.
  edges.push_back({2, 3, std::nullopt});
  edges.push_back({2, 3, std::nullopt});
  EXPECT_EQ(PruneEdges({vertices, edges, {}}).edges.size(), 6u);
}

}  // namespace
}  // namespace kelvo::wireframe
