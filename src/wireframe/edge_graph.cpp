// EdgeGraph.
#include "wireframe/edge_graph.h"

namespace kelvo::wireframe {

EdgeGraph::EdgeGraph(const std::vector<Point3>& vertices, const std::vector<CandidateEdge>& edges,
                     const std::vector<char>& openCorners)
    : vertices_(vertices), edges_(edges), at_(vertices.size()), openCorners_(openCorners) {
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    at_[edges[i].a].push_back(i);
    at_[edges[i].b].push_back(i);
  }
}

Point3 EdgeGraph::Leaving(int e, int vertex) const {
  const CandidateEdge& edge = edges_[e];
  if (!edge.curve) return Unit(vertices_[Other(e, vertex)] - vertices_[vertex]);
  const Point3 radial = vertices_[vertex] - edge.curve->centre;
  const Point3 forward = Unit(Cross(edge.curve->normal, radial));  // counter-clockwise
  return edge.a == vertex ? forward : -forward;
}

bool EdgeGraph::Smooth(int e, int f, int vertex) const {
  return Dot(Leaving(e, vertex), Leaving(f, vertex)) < -kParallelCosine;
}

}  // namespace kelvo::wireframe
