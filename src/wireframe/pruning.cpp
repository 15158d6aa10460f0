// PruneEdges.
#include "wireframe/pruning.h"

#include <numeric>

#include "wireframe/edge_graph.h"

namespace kelvo::wireframe {

PrunedEdges PruneEdges(CandidateEdges candidates) {
  std::vector<char> alive(candidates.edges.size(), 1);
  {
    const EdgeGraph graph(candidates.vertices, candidates.edges, candidates.openCorners);
    std::vector<int> all(candidates.vertices.size());
    std::iota(all.begin(), all.end(), 0);
    graph.Cascade(std::move(all), alive, [](int) { return true; });
  }
  PrunedEdges result{std::move(candidates.vertices), {}, {}, std::move(candidates.openCorners)};
  for (std::size_t i = 0; i < alive.size(); ++i) {
    (alive[i] ? result.edges : result.removed).push_back(candidates.edges[i]);
  }
  return result;
}

}  // namespace kelvo::wireframe
