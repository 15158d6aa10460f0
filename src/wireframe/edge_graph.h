// The candidate edges as a graph: which edges meet at each vertex, and whether two of them run
// on smoothly through it. Pruning, certainty and joining all walk it.
#pragma once

#include <vector>

#include "wireframe/candidate_edges.h"

namespace kelvo::wireframe {

class EdgeGraph {
 public:
  // `openCorners` (by vertex, may be shorter or empty): where a corner of two edges stands.
  EdgeGraph(const std::vector<Point3>& vertices, const std::vector<CandidateEdge>& edges,
            const std::vector<char>& openCorners = {});

  // The edges at `vertex`, in edge order.
  const std::vector<int>& At(int vertex) const { return at_[vertex]; }
  const CandidateEdge& Edge(int e) const { return edges_[e]; }
  int Other(int e, int vertex) const { return edges_[e].a == vertex ? edges_[e].b : edges_[e].a; }

  // The unit direction in which edge `e` leaves `vertex`.
  Point3 Leaving(int e, int vertex) const;
  // Whether edges e and f run on smoothly through `vertex` (straight on, or tangent).
  bool Smooth(int e, int f, int vertex) const;
  // Whether two edges meeting at an angle may stand at `vertex`: an edge no candidate can be
  // leaves it.
  bool Open(int vertex) const {
    return static_cast<std::size_t>(vertex) < openCorners_.size() && openCorners_[vertex];
  }

  // Removes what no solid can have, starting from the vertices in `queue`: a dangling edge, and
  // a corner of only two edges that do not run on smoothly, but at an open corner. Calls
  // `removed(e)` for each edge taken; returning false stops it. Returns whether it ran to its end.
  template <typename OnRemoved>
  bool Cascade(std::vector<int> queue, std::vector<char>& alive, OnRemoved&& removed) const {
    std::vector<int> live;
    while (!queue.empty()) {
      const int v = queue.back();
      queue.pop_back();
      live.clear();
      for (const int e : at_[v]) {
        if (alive[e]) live.push_back(e);
      }
      const bool doomed =
          live.size() == 1 || (live.size() == 2 && !Smooth(live[0], live[1], v) && !Open(v));
      if (!doomed) continue;
      for (const int e : live) {
        if (!alive[e]) continue;
        alive[e] = 0;
        if (!removed(e)) return false;
        queue.push_back(Other(e, v));
      }
    }
    return true;
  }

 private:
  const std::vector<Point3>& vertices_;
  const std::vector<CandidateEdge>& edges_;
  std::vector<std::vector<int>> at_;
  std::vector<char> openCorners_;
};

}  // namespace kelvo::wireframe
