// 3DFACEs of the solid's faces. Within one face, a side another triangle of the face runs back
// along lies inside it; the rest lie on the face's loops, each on one edge of the solid, whose
// `seen` decides.
#include "dxf/solid_faces_dxf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "solid/solid_mesh.h"

namespace kelvo {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The mesh puts an edge's points on it but for rounding: nearer than this share of the chord
// counts as on it.
constexpr double kOnEdgeShare = 1e-6;

// A triangle, counter-clockwise seen from outside, in model coordinates; `visible` for its
// sides a→b, b→c and c→a.
struct FaceTriangle {
  Point3 a, b, c;
  std::array<bool, 3> visible{};
  const Point3& Corner(int k) const { return k == 0 ? a : k == 1 ? b : c; }
};

// The 3DFACE's corners are a, c, b (swapping Y and Z mirrors the solid, so the order turns to
// stay counter-clockwise from outside), the fourth repeating the third. Its sides, in the
// order of the invisible-edge flags 1, 2, 4, 8: a→c, c→b, b→b (none), b→a.
struct HostSide {
  int modelSide;  // index into FaceTriangle::visible, or -1: no side at all
  int flag;
};
constexpr std::array<HostSide, 4> kHostSides{{{2, 1}, {1, 2}, {-1, 4}, {0, 8}}};

struct Lexicographic {
  bool operator()(const Point3& p, const Point3& q) const {
    return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
  }
};

// The angle of `p` counter-clockwise about +axis through `centre`, from the axis after it
// (as the solid's arcs measure), in [0, 2π).
double AngleAbout(const Point3& centre, int axis, const Point3& p) {
  const Vector3 off = p - centre;
  const double angle = std::atan2(off[(axis + 2) % 3], off[(axis + 1) % 3]);
  return angle < 0 ? angle + kTwoPi : angle;
}

bool Usable(const Solid& solid, const SolidEdge& edge) {
  const int count = static_cast<int>(solid.vertices.size());
  return edge.from >= 0 && edge.from < count && edge.to >= 0 && edge.to < count &&
         (!edge.arc || (edge.axis >= 0 && edge.axis <= 2 && edge.radius > 0));
}

bool OnEdge(const Solid& solid, const SolidEdge& edge, const Point3& p, double tolerance) {
  const Point3& from = solid.vertices[edge.from];
  const Point3& to = solid.vertices[edge.to];
  if (!edge.arc) {
    const Vector3 d = to - from;
    const double squared = Dot(d, d);
    const double t = squared > 0 ? std::clamp(Dot(p - from, d) / squared, 0.0, 1.0) : 0.0;
    return Distance(from + t * d, p) <= tolerance;
  }
  const int axis = edge.axis;
  Vector3 off = p - edge.centre;
  if (std::abs(off[axis]) > tolerance) return false;
  off[axis] = 0;
  if (std::abs(Length(off) - edge.radius) > tolerance) return false;
  const double start = AngleAbout(edge.centre, axis, from);
  double sweep = AngleAbout(edge.centre, axis, to) - start;
  if (sweep <= 0) sweep += kTwoPi;  // from == to: the whole circle
  double along = AngleAbout(edge.centre, axis, p) - start;
  if (along < 0) along += kTwoPi;
  const double slack = tolerance / edge.radius;
  return along <= sweep + slack || along >= kTwoPi - slack;
}

// The usable edges of the face's loops, each once.
std::vector<int> FaceEdges(const Solid& solid, int face) {
  std::vector<int> edges;
  if (face < 0 || face >= static_cast<int>(solid.faces.size())) return edges;
  for (const std::vector<EdgeUse>& loop : solid.faces[face].loops) {
    for (const EdgeUse& use : loop) {
      if (use.edge >= 0 && use.edge < static_cast<int>(solid.edges.size()) &&
          Usable(solid, solid.edges[use.edge]))
        edges.push_back(use.edge);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

// Whether the side pq on the face's boundary is a piece of a seen edge. A side on none of the
// face's edges (a face the mesh could not close) stays visible: a gap then shows.
bool Seen(const Solid& solid, const std::vector<int>& edges, const Point3& p, const Point3& q,
          double tolerance) {
  for (const int e : edges) {
    const SolidEdge& edge = solid.edges[e];
    if (OnEdge(solid, edge, p, tolerance) && OnEdge(solid, edge, q, tolerance)) return edge.seen;
  }
  return true;
}

// The triangles of one face, with the visibility of their sides.
void AddFace(const Solid& solid, int face, const std::vector<const MeshTriangle*>& triangles,
             double tolerance, std::vector<FaceTriangle>& out) {
  // The mesh gives a point shared by two triangles as the very same coordinates.
  std::map<Point3, int, Lexicographic> number;
  const auto id = [&](const Point3& p) {
    return number.emplace(p, static_cast<int>(number.size())).first->second;
  };
  std::vector<std::array<int, 3>> corners;
  std::set<std::pair<int, int>> sides;
  for (const MeshTriangle* t : triangles) {
    const std::array<int, 3> ids{id(t->a), id(t->b), id(t->c)};
    for (int k = 0; k < 3; ++k) sides.emplace(ids[k], ids[(k + 1) % 3]);
    corners.push_back(ids);
  }
  const std::vector<int> edges = FaceEdges(solid, face);
  for (std::size_t k = 0; k < triangles.size(); ++k) {
    FaceTriangle t{triangles[k]->a, triangles[k]->b, triangles[k]->c};
    for (int s = 0; s < 3; ++s) {
      const bool inside = sides.contains({corners[k][(s + 1) % 3], corners[k][s]});
      t.visible[s] = !inside && Seen(solid, edges, t.Corner(s), t.Corner((s + 1) % 3), tolerance);
    }
    out.push_back(t);
  }
}

std::vector<FaceTriangle> FaceTriangles(const Solid& solid, double chord) {
  const std::vector<MeshTriangle> mesh = TriangulateSolid(solid, chord);
  std::map<int, std::vector<const MeshTriangle*>> byFace;
  for (const MeshTriangle& t : mesh) byFace[t.face].push_back(&t);
  std::vector<FaceTriangle> triangles;
  triangles.reserve(mesh.size());
  for (const auto& [face, members] : byFace)
    AddFace(solid, face, members, kOnEdgeShare * chord, triangles);
  return triangles;
}

}  // namespace

double FaceChord(const Solid& solid) {
  return FineChord(solid);
}

std::size_t PutSolidFaces(DxfGroupWriter& w, const Solid& solid) {
  const std::vector<FaceTriangle> triangles = FaceTriangles(solid, FaceChord(solid));
  for (const FaceTriangle& t : triangles) {
    w.Code(0, "3DFACE");
    w.Code(8, kSolidFaceLayer);
    w.Point(10, HostPoint(t.a));
    w.Point(11, HostPoint(t.c));
    w.Point(12, HostPoint(t.b));
    w.Point(13, HostPoint(t.b));
    int invisible = 0;
    for (const HostSide& side : kHostSides)
      if (side.modelSide < 0 || !t.visible[side.modelSide]) invisible |= side.flag;
    w.Code(70, std::to_string(invisible));
  }
  return triangles.size();
}

}  // namespace kelvo
