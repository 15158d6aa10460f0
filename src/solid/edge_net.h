// The edges the solid is built from: the wireframe's candidate edges as pieces between
// vertices, every arc running counter-clockwise about +X, +Y or +Z, and split wherever another
// edge's end lies on it, so that faces meet only at the pieces' ends.
#pragma once

#include <vector>

#include "geometry/vector3.h"
#include "wireframe/candidate_edges.h"

namespace kelvo::solid {

struct NetEdge {
  bool arc = false;
  int from = 0, to = 0;
  // Arcs: counter-clockwise about +`axis` from `from` to `to`.
  Point3 centre{};
  int axis = 0;
  double radius = 0;
  bool certain = true;  // some candidate edge it is a piece of is certain
};

struct EdgeNet {
  std::vector<Point3> vertices;
  std::vector<NetEdge> edges;
  // By candidate edge: its pieces. Candidates that run between the same ends (one circle
  // drawn twice) share theirs.
  std::vector<std::vector<int>> pieces;
  double tolerance = 0;
};

EdgeNet BuildEdgeNet(const std::vector<Point3>& vertices,
                     const std::vector<wireframe::CandidateEdge>& edges, double tolerance);

// The (u, v) directions an arc about `axis` measures its angles in: u × v = +axis.
inline Vector3 ArcU(int axis) {
  return AxisVector((axis + 1) % 3);
}
inline Vector3 ArcV(int axis) {
  return AxisVector((axis + 2) % 3);
}
// The angle of `p` about the axis through `centre`, in [0, 2π).
double AngleAbout(const Point3& centre, int axis, const Point3& p);
// The point at `angle` on the circle.
Point3 PointAt(const Point3& centre, int axis, double radius, double angle);
// An arc's counter-clockwise sweep from its start to its end, in (0, 2π].
double Sweep(const EdgeNet& net, const NetEdge& edge);
// The point halfway along an edge, and its direction there (from `from` towards `to`).
Point3 Middle(const EdgeNet& net, const NetEdge& edge);
Vector3 DirectionAtMiddle(const EdgeNet& net, const NetEdge& edge);
double EdgeLength(const EdgeNet& net, const NetEdge& edge);

}  // namespace kelvo::solid
