#include "solid/edge_net.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "geometry/spatial_hash.h"

namespace kelvo::solid {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

int AxisOf(const Vector3& normal) {
  int axis = 0;
  for (int i = 1; i < 3; ++i)
    if (std::abs(normal[i]) > std::abs(normal[axis])) axis = i;
  return axis;
}

// An arc of a candidate: quadrant pieces sweep at most 90°, so the short way round between
// the ends is the piece.
NetEdge ArcOf(const std::vector<Point3>& points, const wireframe::CandidateEdge& edge) {
  NetEdge arc;
  arc.arc = true;
  arc.centre = edge.curve->centre;
  arc.axis = AxisOf(edge.curve->normal);
  arc.radius = edge.curve->radius;
  const double a = AngleAbout(arc.centre, arc.axis, points[edge.a]);
  const double b = AngleAbout(arc.centre, arc.axis, points[edge.b]);
  double sweep = b - a;
  if (sweep < 0) sweep += kTwoPi;
  arc.from = sweep <= std::numbers::pi ? edge.a : edge.b;
  arc.to = sweep <= std::numbers::pi ? edge.b : edge.a;
  return arc;
}

// The vertices strictly inside an arc, by angle from its start.
std::vector<int> VerticesOnArc(const EdgeNet& net, const PointHash3& hash, double step,
                               const NetEdge& arc) {
  const double start = AngleAbout(arc.centre, arc.axis, net.vertices[arc.from]);
  const double sweep = Sweep(net, arc);
  const int samples = std::max(1, static_cast<int>(std::ceil(sweep * arc.radius / step)));
  std::vector<std::pair<double, int>> found;
  for (int i = 0; i <= samples; ++i) {
    const Point3 at = PointAt(arc.centre, arc.axis, arc.radius, start + sweep * i / samples);
    for (const int id : hash.Within(at, step)) {
      if (id == arc.from || id == arc.to) continue;
      const Point3& p = net.vertices[id];
      const Vector3 off = p - arc.centre;
      if (std::abs(off[arc.axis]) > net.tolerance) continue;
      if (std::abs(std::hypot(Dot(off, ArcU(arc.axis)), Dot(off, ArcV(arc.axis))) - arc.radius) >
          net.tolerance)
        continue;
      double along = AngleAbout(arc.centre, arc.axis, p) - start;
      if (along < 0) along += kTwoPi;
      const double margin = net.tolerance / arc.radius;
      if (along > margin && along < sweep - margin) found.emplace_back(along, id);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end(),
                          [](const auto& x, const auto& y) { return x.second == y.second; }),
              found.end());
  std::vector<int> ids;
  for (const auto& [along, id] : found) ids.push_back(id);
  return ids;
}

}  // namespace

double AngleAbout(const Point3& centre, int axis, const Point3& p) {
  const Vector3 off = p - centre;
  double angle = std::atan2(Dot(off, ArcV(axis)), Dot(off, ArcU(axis)));
  if (angle < 0) angle += kTwoPi;
  return angle;
}

Point3 PointAt(const Point3& centre, int axis, double radius, double angle) {
  return centre + radius * std::cos(angle) * ArcU(axis) + radius * std::sin(angle) * ArcV(axis);
}

double Sweep(const EdgeNet& net, const NetEdge& edge) {
  const double a = AngleAbout(edge.centre, edge.axis, net.vertices[edge.from]);
  const double b = AngleAbout(edge.centre, edge.axis, net.vertices[edge.to]);
  double sweep = b - a;
  if (sweep <= 0) sweep += kTwoPi;
  return sweep;
}

Point3 Middle(const EdgeNet& net, const NetEdge& edge) {
  if (!edge.arc) return 0.5 * (net.vertices[edge.from] + net.vertices[edge.to]);
  const double start = AngleAbout(edge.centre, edge.axis, net.vertices[edge.from]);
  const Point3 at = PointAt(edge.centre, edge.axis, edge.radius, start + Sweep(net, edge) / 2);
  // Keep the depth the ends have.
  Point3 middle = at;
  middle[edge.axis] = net.vertices[edge.from][edge.axis];
  return middle;
}

Vector3 DirectionAtMiddle(const EdgeNet& net, const NetEdge& edge) {
  if (!edge.arc) return Unit(net.vertices[edge.to] - net.vertices[edge.from]);
  return Unit(Cross(AxisVector(edge.axis), Middle(net, edge) - edge.centre));
}

double EdgeLength(const EdgeNet& net, const NetEdge& edge) {
  if (!edge.arc) return Distance(net.vertices[edge.from], net.vertices[edge.to]);
  return Sweep(net, edge) * edge.radius;
}

EdgeNet BuildEdgeNet(const std::vector<Point3>& vertices,
                     const std::vector<wireframe::CandidateEdge>& edges, double tolerance) {
  EdgeNet net;
  net.vertices = vertices;
  net.tolerance = tolerance;
  // Arcs split where another edge ends on them; lines are split before (SplitLinesAtVertices).
  const double step = 8 * tolerance;
  PointHash3 hash(step);
  for (const Point3& p : vertices) hash.Add(p);
  std::map<std::tuple<bool, int, int>, int> seen;
  net.pieces.resize(edges.size());
  std::size_t i = 0;  // the candidate edge being added
  auto add = [&](NetEdge edge) {
    if (edge.from == edge.to) return;
    const auto key =
        edge.arc ? std::tuple(true, edge.from, edge.to)
                 : std::tuple(false, std::min(edge.from, edge.to), std::max(edge.from, edge.to));
    const auto [at, fresh] = seen.emplace(key, static_cast<int>(net.edges.size()));
    if (fresh) {
      net.edges.push_back(edge);
    } else {
      net.edges[at->second].certain = net.edges[at->second].certain || edge.certain;
    }
    net.pieces[i].push_back(at->second);
  };
  for (; i < edges.size(); ++i) {
    const wireframe::CandidateEdge& candidate = edges[i];
    NetEdge edge;
    edge.certain = candidate.certain;
    if (!candidate.curve) {
      edge.from = candidate.a;
      edge.to = candidate.b;
      add(edge);
      continue;
    }
    NetEdge arc = ArcOf(vertices, candidate);
    arc.certain = candidate.certain;
    int start = arc.from;
    for (const int inside : VerticesOnArc(net, hash, step, arc)) {
      NetEdge piece = arc;
      piece.from = start;
      piece.to = inside;
      add(piece);
      start = inside;
    }
    arc.from = start;
    add(arc);
  }
  return net;
}

}  // namespace kelvo::solid
