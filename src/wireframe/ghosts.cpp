// Dropping uncertain edges that no object needs and few objects have.
#include "wireframe/ghosts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "wireframe/edge_graph.h"

namespace kelvo::wireframe {
namespace {

// Whether `edge` runs straight on at `vertex` from a standing certain line.
bool ExtendsCertainLine(const EdgeGraph& graph, const std::vector<CandidateEdge>& edges,
                        const std::vector<char>& alive, int vertex, int edge) {
  return std::ranges::any_of(graph.At(vertex), [&](int e) {
    return e != edge && alive[e] && !edges[e].curve && edges[e].certain &&
           graph.Smooth(e, edge, vertex);
  });
}

// Keeps the edges still alive, in their order.
void KeepAlive(std::vector<CandidateEdge>& edges, const std::vector<char>& alive) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (alive[i]) edges[kept++] = edges[i];
  }
  edges.resize(kept);
}

}  // namespace

void DropGhostExtensions(CertainEdges& certain) {
  std::vector<CandidateEdge>& edges = certain.edges;
  const EdgeGraph graph(certain.vertices, edges, certain.openCorners);
  std::vector<char> alive(edges.size(), 1);
  const auto standsWithout = [&](int vertex, int edge) {
    std::vector<int> rest;
    for (const int e : graph.At(vertex)) {
      if (alive[e] && e != edge) rest.push_back(e);
    }
    return rest.empty() || rest.size() >= 3 ||
           (rest.size() == 2 && (graph.Smooth(rest[0], rest[1], vertex) || graph.Open(vertex)));
  };
  const auto extendsCertainLine = [&](int vertex, int edge) {
    return ExtendsCertainLine(graph, edges, alive, vertex, edge);
  };
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    const CandidateEdge& e = edges[i];
    if (e.certain || e.curve) continue;
    if (!extendsCertainLine(e.a, i) || !extendsCertainLine(e.b, i)) continue;
    if (standsWithout(e.a, i) && standsWithout(e.b, i)) alive[i] = 0;
  }
  KeepAlive(edges, alive);
}

void DropGhostCorners(const ViewSet& views, CertainEdges& certain) {
  std::vector<CandidateEdge>& edges = certain.edges;
  const EdgeGraph graph(certain.vertices, edges, certain.openCorners);
  Coverage& coverage = certain.coverage;
  std::vector<char> alive(edges.size(), 1);
  const auto extendsCertainLine = [&](int vertex, int edge) {
    return ExtendsCertainLine(graph, edges, alive, vertex, edge);
  };
  // Each stub taken in turn, with what then cannot stand: the groups that can go.
  std::vector<std::vector<int>> groups;
  std::vector<int> taken;
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    const CandidateEdge& e = edges[i];
    if (e.certain || e.curve) continue;
    if (!extendsCertainLine(e.a, i) && !extendsCertainLine(e.b, i)) continue;
    bool fits = true;
    const auto take = [&](int edge) {
      taken.push_back(edge);
      for (const Cover& c : coverage.CoversOf(edge)) fits = CountCover(coverage, c, -1) && fits;
      const CandidateEdge& t = edges[edge];
      if (t.certain || t.curve) fits = false;
      return fits && static_cast<int>(taken.size()) < kCascadeLimit;
    };
    taken.clear();
    alive[i] = 0;
    if (take(i) && !graph.Cascade({e.a, e.b}, alive, take)) fits = false;
    for (const int t : taken) {
      for (const Cover& c : coverage.CoversOf(t)) CountCover(coverage, c, +1);
      alive[t] = 1;
    }
    // A stub that comes away alone, its corner standing without it, is no ghost corner.
    if (!fits || taken.size() < 2) continue;
    std::ranges::sort(taken);
    if (std::ranges::find(groups, taken) == groups.end()) groups.push_back(taken);
  }
  // A group goes only when no other group explains any of what it does: two that do are
  // alternatives, and the views do not say which.
  std::vector<std::vector<Cover>> explained(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const int edge : groups[g]) {
      for (const Cover& c : coverage.CoversOf(edge)) explained[g].push_back(c);
    }
  }
  const auto overlap = [&](const Cover& x, const Cover& y) {
    const double slack = coverage.slack[x.element];
    return x.element == y.element && x.t0 < y.t1 - slack && y.t0 < x.t1 - slack;
  };
  bool dropped = false;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    bool alone = true;
    for (std::size_t h = 0; h < groups.size() && alone; ++h) {
      if (h == g) continue;
      for (const Cover& x : explained[g]) {
        alone = alone &&
                std::ranges::none_of(explained[h], [&](const Cover& y) { return overlap(x, y); });
      }
    }
    if (!alone) continue;
    for (const int edge : groups[g]) alive[edge] = 0;
    dropped = true;
  }
  if (!dropped) return;
  KeepAlive(edges, alive);
  coverage = FindCoverage(views, certain.ids, certain.vertices, edges);
}

void DropGhostChords(const ViewSet& views, CertainEdges& certain) {
  std::vector<CandidateEdge>& edges = certain.edges;
  const double tolerance = views.Tolerance();
  const EdgeGraph graph(certain.vertices, edges, certain.openCorners);
  const auto sameCircle = [&](const CurvePiece& p, const CurvePiece& q) {
    return Distance(p.centre, q.centre) <= tolerance &&
           std::abs(p.radius - q.radius) <= tolerance &&
           std::abs(Dot(p.normal, q.normal)) > kParallelCosine;
  };
  // Whether the pieces of `circle` reachable from `vertex` go all the way round, degree by
  // degree: an arc over all four quadrants may still leave a gap.
  const auto whole = [&](const CurvePiece& circle, int vertex) {
    std::array<bool, 360> covered{};
    std::vector<int> queue{vertex}, seen{vertex};
    while (!queue.empty()) {
      const int v = queue.back();
      queue.pop_back();
      for (const int e : graph.At(v)) {
        if (!edges[e].curve || !sameCircle(*edges[e].curve, circle)) continue;
        const CurvePiece& piece = *edges[e].curve;
        double span = piece.to - piece.from;
        if (span <= 0) span += 360;
        const auto first = static_cast<int>(std::floor(piece.from));
        for (int degree = 0; degree < static_cast<int>(std::ceil(span)); ++degree)
          covered[((first + degree) % 360 + 360) % 360] = true;
        const int next = graph.Other(e, v);
        if (std::ranges::find(seen, next) == seen.end())
          seen.push_back(next), queue.push_back(next);
      }
    }
    return std::ranges::all_of(covered, [](bool c) { return c; });
  };
  std::vector<char> alive(edges.size(), 1);
  bool dropped = false;
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    const CandidateEdge& e = edges[i];
    if (e.certain || e.curve) continue;
    const bool chord = std::ranges::any_of(graph.At(e.a), [&](int f) {
      return edges[f].curve && std::ranges::any_of(graph.At(e.b), [&](int g) {
               return edges[g].curve && sameCircle(*edges[f].curve, *edges[g].curve) &&
                      whole(*edges[f].curve, e.a);
             });
    });
    if (chord) alive[i] = 0, dropped = true;
  }
  if (!dropped) return;
  KeepAlive(edges, alive);
  certain.coverage = FindCoverage(views, certain.ids, certain.vertices, edges);
}

void DropUnseenDoubts(const ViewSet& views, CertainEdges& certain) {
  const auto unseen = [&](const CandidateEdge& e) {
    if (e.certain || e.curve) return false;
    for (const int d : views.Present()) {
      if (views.View(d).hiddenLinesDrawn) continue;
      const Point2 q0 = views.In(d, certain.vertices[e.a]), q1 = views.In(d, certain.vertices[e.b]);
      if (Distance(q0, q1) > views.Tolerance() && !views.CommonCarrier(d, q0, q1)) return true;
    }
    return false;
  };
  const std::size_t before = certain.edges.size();
  std::erase_if(certain.edges, unseen);
  if (certain.edges.size() != before) {
    certain.coverage = FindCoverage(views, certain.ids, certain.vertices, certain.edges);
  }
}

const std::array<GhostRule, 4> kGhostRules = {{
    {"a ghost extension",
     [](const ViewSet& views, CertainEdges& certain) {
       const std::size_t before = certain.edges.size();
       DropGhostExtensions(certain);
       if (certain.edges.size() != before)
         certain.coverage = FindCoverage(views, certain.ids, certain.vertices, certain.edges);
     }},
    {"a ghost corner", DropGhostCorners},
    {"a ghost chord", DropGhostChords},
    {"unseen", DropUnseenDoubts},
}};

}  // namespace kelvo::wireframe
