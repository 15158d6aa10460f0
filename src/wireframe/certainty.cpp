// MarkCertainty: each edge taken away in turn, with the cascade of what then cannot stand,
// counted against the coverage; then the ghost extensions dropped.
#include "wireframe/certainty.h"

#include "wireframe/edge_graph.h"

namespace kelvo::wireframe {

CertainEdges MarkCertainty(const ViewSet& views, PrunedEdges pruned) {
  ElementIds ids(views);
  Coverage coverage = FindCoverage(views, ids, pruned);
  std::vector<CandidateEdge>& edges = pruned.edges;
  const EdgeGraph graph(pruned.vertices, edges);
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
  return {std::move(pruned.vertices), std::move(edges), std::move(ids), std::move(coverage)};
}

void DropGhostExtensions(CertainEdges& certain) {
  std::vector<CandidateEdge>& edges = certain.edges;
  const EdgeGraph graph(certain.vertices, edges);
  std::vector<char> alive(edges.size(), 1);
  const auto standsWithout = [&](int vertex, int edge) {
    std::vector<int> rest;
    for (const int e : graph.At(vertex)) {
      if (alive[e] && e != edge) rest.push_back(e);
    }
    return rest.empty() || rest.size() >= 3 ||
           (rest.size() == 2 && graph.Smooth(rest[0], rest[1], vertex));
  };
  const auto extendsCertainLine = [&](int vertex, int edge) {
    for (const int e : graph.At(vertex)) {
      if (e != edge && alive[e] && !edges[e].curve && edges[e].certain &&
          graph.Smooth(e, edge, vertex)) {
        return true;
      }
    }
    return false;
  };
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    const CandidateEdge& e = edges[i];
    if (e.certain || e.curve) continue;
    if (!extendsCertainLine(e.a, i) || !extendsCertainLine(e.b, i)) continue;
    if (standsWithout(e.a, i) && standsWithout(e.b, i)) alive[i] = 0;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (alive[i]) edges[kept++] = edges[i];
  }
  edges.resize(kept);
}

}  // namespace kelvo::wireframe
