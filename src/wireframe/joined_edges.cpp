// JoinEdges.
#include "wireframe/joined_edges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "geometry/spatial_hash.h"
#include "wireframe/edge_graph.h"

namespace kelvo::wireframe {
namespace {

void JoinLines(const CertainEdges& certain, std::vector<WireEdge>& out) {
  const std::vector<CandidateEdge>& edges = certain.edges;
  const EdgeGraph graph(certain.vertices, edges);
  // The other line at a corner of exactly two edges, both lines; -1 if there is none.
  const auto nextLine = [&](int vertex, int current) {
    const std::vector<int>& at = graph.At(vertex);
    if (at.size() != 2 || edges[at[0]].curve || edges[at[1]].curve) return -1;
    return at[0] == current ? at[1] : at[0];
  };
  std::vector<char> used(edges.size(), 0);
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    if (edges[i].curve || used[i]) continue;
    used[i] = 1;
    bool certainLine = edges[i].certain;
    std::array<int, 2> ends{edges[i].a, edges[i].b};
    for (int& end : ends) {
      int current = i;
      while (true) {
        const int next = nextLine(end, current);
        if (next < 0 || used[next] || !graph.Smooth(current, next, end)) break;
        used[next] = 1;
        certainLine = certainLine && edges[next].certain;
        end = graph.Other(next, end);
        current = next;
      }
    }
    WireEdge line;
    line.from = certain.vertices[ends[0]], line.to = certain.vertices[ends[1]];
    line.certain = certainLine;
    out.push_back(line);
  }
}

void JoinCurves(const CertainEdges& certain, double tolerance, std::vector<WireEdge>& out) {
  const std::vector<CandidateEdge>& edges = certain.edges;
  // The pieces of one drawn curve at one depth, together, in the order of curve and depth.
  struct Member {
    int view, curve;
    std::int64_t depthCell;
    int edge;
  };
  std::vector<Member> members;
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    if (const auto& piece = edges[i].curve) {
      members.push_back(
          {piece->view, piece->curve, CellIndex(piece->depth + tolerance / 2, tolerance), i});
    }
  }
  const auto group = [](const Member& m) { return std::tuple(m.view, m.curve, m.depthCell); };
  std::stable_sort(members.begin(), members.end(),
                   [&](const Member& x, const Member& y) { return group(x) < group(y); });
  const auto pieceOf = [&](int e) -> const CurvePiece& { return *edges[e].curve; };
  for (std::size_t start = 0; start < members.size();) {
    std::size_t end = start;
    std::vector<int> inGroup;
    for (; end < members.size() && group(members[end]) == group(members[start]); ++end) {
      inGroup.push_back(members[end].edge);
    }
    start = end;
    std::sort(inGroup.begin(), inGroup.end(),
              [&](int a, int b) { return pieceOf(a).from < pieceOf(b).from; });
    std::vector<std::vector<int>> runs;
    for (const int m : inGroup) {
      if (!runs.empty() &&
          std::abs(pieceOf(runs.back().back()).to - pieceOf(m).from) < kSameComputed) {
        runs.back().push_back(m);
      } else {
        runs.push_back({m});
      }
    }
    // A run ending at 360 goes on into one starting at 0.
    if (runs.size() > 1 && pieceOf(runs.back().back()).to >= 360 - kSameComputed &&
        pieceOf(runs.front().front()).from <= kSameComputed) {
      runs.back().insert(runs.back().end(), runs.front().begin(), runs.front().end());
      runs.erase(runs.begin());
    }
    for (const std::vector<int>& joined : runs) {
      const CurvePiece& first = pieceOf(joined.front());
      double sweep = 0;
      bool certainCurve = true;
      for (const int m : joined) {
        sweep += pieceOf(m).to - pieceOf(m).from;
        certainCurve = certainCurve && edges[m].certain;
      }
      WireEdge curve;
      curve.shape = sweep >= 360 - kSameDrawnDegrees ? EdgeShape::Circle : EdgeShape::Arc;
      curve.centre = first.centre, curve.normal = first.normal, curve.radius = first.radius;
      curve.from = certain.vertices[edges[joined.front()].a];
      curve.to = certain.vertices[edges[joined.back()].b];
      curve.certain = certainCurve;
      out.push_back(curve);
    }
  }
}

}  // namespace

std::vector<WireEdge> JoinEdges(const CertainEdges& edges, double tolerance) {
  std::vector<WireEdge> out;
  JoinLines(edges, out);
  JoinCurves(edges, tolerance, out);
  return out;
}

}  // namespace kelvo::wireframe
