// MarkCertainty: each edge taken away in turn, with the cascade of what then cannot stand,
// counted against the coverage; then the ghost extensions dropped.
#include "wireframe/certainty.h"

#include <cmath>

#include "wireframe/edge_graph.h"

namespace kelvo::wireframe {
namespace {

// The removed edges that cover part of an element the kept ones leave uncovered.
std::vector<CandidateEdge> Explaining(const ViewSet& views, const ElementIds& ids,
                                      const std::vector<Point3>& vertices, const Coverage& kept,
                                      std::vector<CandidateEdge> removed) {
  const Coverage covers = FindCoverage(views, ids, vertices, removed);
  std::vector<CandidateEdge> explaining;
  for (int i = 0; i < static_cast<int>(removed.size()); ++i) {
    for (const Cover& c : covers.CoversOf(i)) {
      if (Uncovered(kept, c)) {
        removed[i].certain = false;
        explaining.push_back(removed[i]);
        break;
      }
    }
  }
  return explaining;
}

// Whether line `i` runs along a cylinder's axis between certain pieces of one drawn curve at
// two depths: the edge where the rounded face ends, which no view may draw (a tangent edge) but
// every object with those pieces has.
bool BoundsCertainArcs(const EdgeGraph& graph, const std::vector<CandidateEdge>& edges, int i) {
  const CandidateEdge& line = edges[i];
  const auto certainPieceAt = [&](int vertex, int view, int curve) {
    for (const int e : graph.At(vertex)) {
      const std::optional<CurvePiece>& piece = edges[e].curve;
      if (piece && edges[e].certain && piece->view == view && piece->curve == curve) return true;
    }
    return false;
  };
  for (const int e : graph.At(line.a)) {
    const std::optional<CurvePiece>& piece = edges[e].curve;
    if (!piece || !edges[e].certain) continue;
    const Point3 axis = AxisVector(static_cast<std::size_t>(piece->view));
    if (std::abs(Dot(graph.Leaving(i, line.a), axis)) <= kParallelCosine) continue;
    if (certainPieceAt(line.b, piece->view, piece->curve)) return true;
  }
  return false;
}

}  // namespace

CertainEdges MarkCertainty(const ViewSet& views, PrunedEdges pruned) {
  ElementIds ids(views);
  Coverage coverage = FindCoverage(views, ids, pruned.vertices, pruned.edges);
  std::vector<CandidateEdge>& edges = pruned.edges;
  const EdgeGraph graph(pruned.vertices, edges, pruned.openCorners);
  // Every edge stands but those of the trial under way; they stand again after it.
  std::vector<char> trial(edges.size(), 1);
  std::vector<int> taken;
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    taken.assign(1, i);
    trial[i] = 0;
    bool needed = false;
    for (const Cover& c : coverage.CoversOf(i)) needed = !CountCover(coverage, c, -1) || needed;
    int removals = 1;
    if (!needed) {
      const bool finished = graph.Cascade({edges[i].a, edges[i].b}, trial, [&](int e) {
        taken.push_back(e);
        bool covered = true;
        for (const Cover& c : coverage.CoversOf(e))
          covered = CountCover(coverage, c, -1) && covered;
        if (!covered) needed = true;
        return covered && ++removals < kCascadeLimit;
      });
      if (!finished && !needed) needed = true;  // too far reaching to tell: keep it
    }
    for (const int e : taken) {
      for (const Cover& c : coverage.CoversOf(e)) CountCover(coverage, c, +1);
      trial[e] = 1;
    }
    edges[i].certain = needed;
  }
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    if (!edges[i].curve && !edges[i].certain) edges[i].certain = BoundsCertainArcs(graph, edges, i);
  }
  if (!pruned.removed.empty()) {
    const std::vector<CandidateEdge> back =
        Explaining(views, ids, pruned.vertices, coverage, std::move(pruned.removed));
    if (!back.empty()) {
      edges.insert(edges.end(), back.begin(), back.end());
      coverage = FindCoverage(views, ids, pruned.vertices, edges);
    }
  }
  return {std::move(pruned.vertices), std::move(edges), std::move(ids), std::move(coverage),
          std::move(pruned.openCorners)};
}

}  // namespace kelvo::wireframe
