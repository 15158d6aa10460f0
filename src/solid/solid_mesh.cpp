// Triangles from the solid's faces. Every edge is cut into points once, so the two faces on
// either side of it share them and the mesh closes. Each face is laid out flat (a plane in its
// own basis, a cylinder unrolled to arc length and depth), its holes bridged into the outer
// loop, ears clipped, then edges flipped towards Delaunay so that no triangle on a cylinder
// reaches across more than the chords beside it.
#include "solid/solid_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "geometry/point2.h"
#include "solid/edge_net.h"

namespace kelvo {

namespace {

using solid::AngleAbout;
using solid::PointAt;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
// At least 8 chords a full turn, so that no circle flattens into a sliver; at most 256.
constexpr int kFewestPerTurn = 8;
constexpr int kMostPerTurn = 256;

bool Finite(const Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// ---- The points every edge is cut into ---------------------------------------------------

int ChordsPerTurn(double radius, double chord) {
  if (!(chord > 0) || !(radius > 0)) return kMostPerTurn;
  if (chord >= radius) return kFewestPerTurn;
  // A chord of angle φ stands r(1 − cos φ/2) off its arc.
  const double step = 2 * std::acos(1 - chord / radius);
  const double count = step > 0 ? std::ceil(kTwoPi / step - 1e-9) : kMostPerTurn;
  return static_cast<int>(
      std::clamp(count, static_cast<double>(kFewestPerTurn), static_cast<double>(kMostPerTurn)));
}

struct MeshPoints {
  std::vector<Point3> points;  // the solid's vertices, then the points inside arcs
  // Per edge, its points from `from` to `to`; empty for an edge that cannot be used.
  std::vector<std::vector<int>> ofEdge;
};

MeshPoints CutEdges(const Solid& solid, double chord) {
  MeshPoints mesh;
  mesh.points = solid.vertices;
  const int vertexCount = static_cast<int>(solid.vertices.size());
  mesh.ofEdge.resize(solid.edges.size());
  for (std::size_t e = 0; e < solid.edges.size(); ++e) {
    const SolidEdge& edge = solid.edges[e];
    if (edge.from < 0 || edge.from >= vertexCount || edge.to < 0 || edge.to >= vertexCount)
      continue;
    const Point3& from = solid.vertices[edge.from];
    const Point3& to = solid.vertices[edge.to];
    if (!Finite(from) || !Finite(to)) continue;
    std::vector<int>& ids = mesh.ofEdge[e];
    if (!edge.arc) {
      ids = {edge.from, edge.to};
      continue;
    }
    if (edge.axis < 0 || edge.axis > 2 || !(edge.radius > 0) || !std::isfinite(edge.radius) ||
        !Finite(edge.centre))
      continue;
    const double start = AngleAbout(edge.centre, edge.axis, from);
    double sweep = AngleAbout(edge.centre, edge.axis, to) - start;
    if (sweep <= 0) sweep += kTwoPi;
    const int count = std::max(
        1, static_cast<int>(std::ceil(sweep / kTwoPi * ChordsPerTurn(edge.radius, chord) - 1e-9)));
    ids.push_back(edge.from);
    for (int i = 1; i < count; ++i) {
      ids.push_back(static_cast<int>(mesh.points.size()));
      mesh.points.push_back(
          PointAt(edge.centre, edge.axis, edge.radius, start + sweep * i / count));
    }
    ids.push_back(edge.to);
  }
  return mesh;
}

// The loop's points in order, each once; empty when an edge of it cannot be used.
std::vector<int> LoopPoints(const std::vector<EdgeUse>& loop, const MeshPoints& mesh) {
  std::vector<int> ids;
  auto add = [&](int id) {
    if (ids.empty() || ids.back() != id) ids.push_back(id);
  };
  for (const EdgeUse& use : loop) {
    if (use.edge < 0 || use.edge >= static_cast<int>(mesh.ofEdge.size())) return {};
    const std::vector<int>& points = mesh.ofEdge[use.edge];
    if (points.empty()) return {};
    if (use.forward) {
      for (const int id : points) add(id);
    } else {
      for (auto it = points.rbegin(); it != points.rend(); ++it) add(*it);
    }
  }
  while (ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
  return ids;
}

// ---- Triangles of a flat region ------------------------------------------------------------

using Ring = std::vector<int>;  // indices of 2D points; outer rings counter-clockwise
using Triangle = std::array<int, 3>;

// The face laid flat: 2D points, each standing for a mesh point.
struct Flat {
  std::vector<Point2> at;
  std::vector<int> mesh;
  int Add(Point2 p, int id) {
    at.push_back(p);
    mesh.push_back(id);
    return static_cast<int>(at.size()) - 1;
  }
};

double Cross(Point2 o, Point2 a, Point2 b) {
  return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
}

double Area(const Ring& ring, const std::vector<Point2>& at) {
  double twice = 0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const Point2 p = at[ring[k]], q = at[ring[(k + 1) % ring.size()]];
    twice += p.u * q.v - p.v * q.u;
  }
  return twice / 2;
}

// Strictly inside the ring, by the crossings of a ray towards +u.
bool Inside(Point2 p, const Ring& ring, const std::vector<Point2>& at) {
  bool inside = false;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const Point2 a = at[ring[k]], b = at[ring[(k + 1) % ring.size()]];
    if ((a.v > p.v) == (b.v > p.v)) continue;
    const double x = a.u + (p.v - a.v) * (b.u - a.u) / (b.v - a.v);
    if (x == p.u) return false;  // on the boundary
    if (x > p.u) inside = !inside;
  }
  return inside;
}

// Whether the direction from `p` to `q` leaves `p` into the region, whose boundary runs
// prev → p → next with the region on its left.
bool InWedge(Point2 prev, Point2 p, Point2 next, Point2 q) {
  const Point2 out = next - p, back = prev - p, d = q - p;
  auto cross = [](Point2 a, Point2 b) { return a.u * b.v - a.v * b.u; };
  if (cross(out, back) > 0) return cross(out, d) > 0 && cross(d, back) > 0;
  return !(cross(back, d) >= 0 && cross(d, out) >= 0);
}

// Closed segments pq and ab share a point.
bool SegmentsMeet(Point2 p, Point2 q, Point2 a, Point2 b) {
  const double d1 = Cross(a, b, p), d2 = Cross(a, b, q);
  const double d3 = Cross(p, q, a), d4 = Cross(p, q, b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  auto within = [](Point2 s, Point2 t, Point2 x) {
    return std::min(s.u, t.u) <= x.u && x.u <= std::max(s.u, t.u) && std::min(s.v, t.v) <= x.v &&
           x.v <= std::max(s.v, t.v);
  };
  return (d1 == 0 && within(a, b, p)) || (d2 == 0 && within(a, b, q)) ||
         (d3 == 0 && within(p, q, a)) || (d4 == 0 && within(p, q, b));
}

bool InTriangle(Point2 a, Point2 b, Point2 c, Point2 p) {
  const double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// Joins each hole (clockwise) to the outer ring by a cut to a vertex it sees: the rightmost
// holes first, each from its rightmost vertex along +u, so that the cut crosses nothing.
Ring BridgeHoles(Ring outer, std::vector<Ring> holes, const std::vector<Point2>& at) {
  auto rightmost = [&](const Ring& hole) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < hole.size(); ++k) {
      const Point2 p = at[hole[k]], q = at[hole[best]];
      if (p.u > q.u || (p.u == q.u && p.v < q.v)) best = k;
    }
    return best;
  };
  std::sort(holes.begin(), holes.end(), [&](const Ring& x, const Ring& y) {
    return at[x[rightmost(x)]].u > at[y[rightmost(y)]].u;
  });
  for (const Ring& hole : holes) {
    const std::size_t m = rightmost(hole);
    const Point2 start = at[hole[m]];
    const std::size_t n = outer.size();
    double nearest = std::numeric_limits<double>::infinity();
    std::size_t edge = n;
    for (std::size_t k = 0; k < n; ++k) {
      const Point2 a = at[outer[k]], b = at[outer[(k + 1) % n]];
      if ((a.v > start.v) == (b.v > start.v)) continue;
      const double x = a.u + (start.v - a.v) * (b.u - a.u) / (b.v - a.v);
      if (x < start.u || x >= nearest) continue;
      nearest = x;
      edge = k;
    }
    if (edge == n) continue;  // outside the outer ring: nothing to cut it from
    const Point2 hit{nearest, start.v};
    const Point2 a = at[outer[edge]], b = at[outer[(edge + 1) % n]];
    std::size_t pick = a == hit    ? edge
                       : b == hit  ? (edge + 1) % n
                       : a.u > b.u ? edge
                                   : (edge + 1) % n;
    if (at[outer[pick]] != hit) {
      // A vertex inside the triangle the ray and the pick span would hide the pick: take the
      // one closest in angle to the ray instead.
      const Point2 p = at[outer[pick]];
      double bestSlope = std::numeric_limits<double>::infinity(), bestGap = bestSlope;
      for (std::size_t k = 0; k < n; ++k) {
        const Point2 q = at[outer[k]];
        if (q == p || q.u < start.u || !InTriangle(start, hit, p, q)) continue;
        const double gap = q.u - start.u;
        const double slope = gap > 0 ? std::abs(q.v - start.v) / gap : bestSlope;
        if (slope < bestSlope || (slope == bestSlope && gap < bestGap)) {
          bestSlope = slope;
          bestGap = gap;
          pick = k;
        }
      }
    }
    // Where the ring passes the same point twice, the pass whose corner faces the hole.
    const Point2 p = at[outer[pick]];
    for (std::size_t k = 0; k < n; ++k) {
      if (at[outer[k]] != p) continue;
      if (InWedge(at[outer[(k + n - 1) % n]], p, at[outer[(k + 1) % n]], start)) {
        pick = k;
        break;
      }
    }
    Ring joined(outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(pick) + 1);
    for (std::size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(m + k) % hole.size()]);
    joined.insert(joined.end(), outer.begin() + static_cast<std::ptrdiff_t>(pick), outer.end());
    outer = std::move(joined);
  }
  return outer;
}

// Ear clipping: n − 2 triangles for a ring of n. Where no clean ear is left (a ring that
// touches itself badly), the most convex corner goes anyway, so every side still ends up in
// exactly one triangle.
std::vector<Triangle> ClipEars(const Ring& ring, const std::vector<Point2>& at) {
  const int n = static_cast<int>(ring.size());
  if (n < 3) return {};
  std::vector<int> prev(n), next(n);
  for (int k = 0; k < n; ++k) {
    prev[k] = (k + n - 1) % n;
    next[k] = (k + 1) % n;
  }
  auto point = [&](int k) { return at[ring[k]]; };
  auto turn = [&](int k) { return Cross(point(prev[k]), point(k), point(next[k])); };
  auto isEar = [&](int k) {
    const Point2 a = point(prev[k]), b = point(k), c = point(next[k]);
    if (!(Cross(a, b, c) > 0)) return false;
    for (int j = next[next[k]]; j != prev[k]; j = next[j]) {
      if (turn(j) > 0) continue;  // only a reflex corner can lie inside an ear
      const Point2 q = point(j);
      if (q == a || q == b || q == c) continue;
      if (Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0) return false;
    }
    return true;
  };
  std::vector<Triangle> triangles;
  triangles.reserve(n - 2);
  auto clip = [&](int k) {
    triangles.push_back({ring[prev[k]], ring[k], ring[next[k]]});
    next[prev[k]] = next[k];
    prev[next[k]] = prev[k];
  };
  int k = 0, left = n, tried = 0;
  while (left > 3) {
    if (isEar(k)) {
      clip(k);
      k = next[k];
      --left;
      tried = 0;
      continue;
    }
    k = next[k];
    if (++tried < left) continue;
    int best = k;
    double bestTurn = turn(k);
    for (int j = next[k]; j != k; j = next[j]) {
      if (turn(j) > bestTurn) {
        bestTurn = turn(j);
        best = j;
      }
    }
    clip(best);
    k = next[best];
    --left;
    tried = 0;
  }
  clip(k);
  return triangles;
}

// > 0 when d lies inside the circle through a, b, c (counter-clockwise), beyond rounding.
bool InCircle(Point2 a, Point2 b, Point2 c, Point2 d) {
  const double adx = a.u - d.u, ady = a.v - d.v, bdx = b.u - d.u, bdy = b.v - d.v;
  const double cdx = c.u - d.u, cdy = c.v - d.v;
  const double al = adx * adx + ady * ady, bl = bdx * bdx + bdy * bdy, cl = cdx * cdx + cdy * cdy;
  const double det =
      al * (bdx * cdy - bdy * cdx) + bl * (cdx * ady - cdy * adx) + cl * (adx * bdy - ady * bdx);
  const double size = al * (std::abs(bdx * cdy) + std::abs(bdy * cdx)) +
                      bl * (std::abs(cdx * ady) + std::abs(cdy * adx)) +
                      cl * (std::abs(adx * bdy) + std::abs(ady * bdx));
  return det > 1e-10 * size;
}

// Lawson's flips towards the Delaunay triangulation, never across a side of the face's loops:
// on an unrolled cylinder this keeps each triangle between neighbouring points of its arcs.
void FlipToDelaunay(std::vector<Triangle>& triangles, const Flat& flat,
                    const std::set<std::pair<int, int>>& sides) {
  auto key = [](int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
  };
  std::unordered_map<std::uint64_t, int> owner;  // directed edge → its triangle
  std::vector<std::pair<int, int>> pending;
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    for (int e = 0; e < 3; ++e) {
      const int a = triangles[t][e], b = triangles[t][(e + 1) % 3];
      owner[key(a, b)] = static_cast<int>(t);
      if (a < b) pending.emplace_back(a, b);
    }
  }
  auto third = [](const Triangle& t, int a, int b) {
    for (const int v : t)
      if (v != a && v != b) return v;
    return t[0];
  };
  // Lawson's flips end on their own; the cap only guards against rounding loops.
  long long budget = 64 * static_cast<long long>(triangles.size()) * 64 + 1024;
  while (!pending.empty() && budget-- > 0) {
    const auto [p, q] = pending.back();
    pending.pop_back();
    if (sides.count({std::min(p, q), std::max(p, q)}) != 0) continue;
    const auto one = owner.find(key(p, q)), two = owner.find(key(q, p));
    if (one == owner.end() || two == owner.end()) continue;
    const int t1 = one->second, t2 = two->second;
    const int r = third(triangles[t1], p, q), s = third(triangles[t2], p, q);
    if (r == s || flat.mesh[r] == flat.mesh[s]) continue;
    const Point2 P = flat.at[p], Q = flat.at[q], R = flat.at[r], S = flat.at[s];
    if (!(Cross(P, S, R) > 0 && Cross(S, Q, R) > 0)) continue;  // the quad is not convex
    const bool flat1 = !(Cross(P, Q, R) > 0), flat2 = !(Cross(Q, P, S) > 0);
    if (!flat1 && !flat2 && !InCircle(P, Q, R, S)) continue;
    for (const int t : {t1, t2})
      for (int e = 0; e < 3; ++e) owner.erase(key(triangles[t][e], triangles[t][(e + 1) % 3]));
    triangles[t1] = {p, s, r};
    triangles[t2] = {s, q, r};
    for (const int t : {t1, t2})
      for (int e = 0; e < 3; ++e) owner[key(triangles[t][e], triangles[t][(e + 1) % 3])] = t;
    pending.insert(pending.end(), {{p, s}, {s, q}, {q, r}, {r, p}});
  }
}

// Triangles of the region the outer ring bounds less its holes, each ring's sides kept.
std::vector<Triangle> TriangulateRegion(const Ring& outer, const std::vector<Ring>& holes,
                                        const Flat& flat) {
  std::set<std::pair<int, int>> sides;
  auto keep = [&](const Ring& ring) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const int a = ring[k], b = ring[(k + 1) % ring.size()];
      sides.insert({std::min(a, b), std::max(a, b)});
    }
  };
  keep(outer);
  for (const Ring& ring : holes) keep(ring);
  std::vector<Triangle> triangles = ClipEars(BridgeHoles(outer, holes, flat.at), flat.at);
  FlipToDelaunay(triangles, flat, sides);
  return triangles;
}

// The largest extent of the points, for tolerances that scale with the face.
double Extent(const std::vector<Point2>& points) {
  if (points.empty()) return 0;
  Point2 low = points[0], high = points[0];
  for (const Point2 p : points) {
    low = {std::min(low.u, p.u), std::min(low.v, p.v)};
    high = {std::max(high.u, p.u), std::max(high.v, p.v)};
  }
  return std::max(high.u - low.u, high.v - low.v);
}

// ---- Faces -------------------------------------------------------------------------------

void Emit(const std::vector<Triangle>& triangles, const Flat& flat, const MeshPoints& mesh,
          int face, std::vector<MeshTriangle>& out) {
  for (const Triangle& t : triangles) {
    out.push_back({mesh.points[flat.mesh[t[0]]], mesh.points[flat.mesh[t[1]]],
                   mesh.points[flat.mesh[t[2]]], face});
  }
}

// Of several rings, the one with the largest area counter-clockwise: the outer one.
std::size_t OuterRing(const std::vector<Ring>& rings, const std::vector<Point2>& at) {
  std::size_t outer = 0;
  for (std::size_t k = 1; k < rings.size(); ++k)
    if (Area(rings[k], at) > Area(rings[outer], at)) outer = k;
  return outer;
}

void MeshPlane(const SolidFace& face, const std::vector<std::vector<int>>& loops,
               const MeshPoints& mesh, int index, std::vector<MeshTriangle>& out) {
  // Seen from outside, so that the loops turn counter-clockwise in (u, v).
  const Vector3 n = (face.outward ? 1.0 : -1.0) * Unit(face.surface.normal);
  if (Length(n) == 0 || !Finite(n)) return;
  const Vector3 u = Unit(Cross(n, std::abs(n.x) < 0.6 ? AxisVector(0) : AxisVector(1)));
  const Vector3 v = Cross(n, u);
  Flat flat;
  std::unordered_map<int, int> flatOf;
  std::vector<Ring> rings;
  for (const std::vector<int>& loop : loops) {
    Ring ring;
    for (const int id : loop) {
      auto [at, fresh] = flatOf.emplace(id, 0);
      if (fresh) {
        const Point3& p = mesh.points[id];
        at->second = flat.Add({Dot(p, u), Dot(p, v)}, id);
      }
      ring.push_back(at->second);
    }
    rings.push_back(std::move(ring));
  }
  const double tiny = 1e-12 * Extent(flat.at) * Extent(flat.at);
  const std::size_t outer = OuterRing(rings, flat.at);
  if (!(Area(rings[outer], flat.at) > tiny)) return;
  std::vector<Ring> holes;
  for (std::size_t k = 0; k < rings.size(); ++k) {
    if (k == outer) continue;
    const double area = Area(rings[k], flat.at);
    if (!(std::abs(area) > tiny)) continue;
    holes.push_back(rings[k]);
    if (area > 0) std::reverse(holes.back().begin(), holes.back().end());
  }
  Emit(TriangulateRegion(rings[outer], holes, flat), flat, mesh, index, out);
}

// A cylinder's loop unrolled: u the arc length about the axis (mirrored when the outside is
// towards the axis, so that the loops still turn counter-clockwise), v the depth along it.
struct Unrolled {
  std::vector<Point2> at;
  std::vector<int> mesh;
  double turns = 0;  // how often the loop winds round the axis
  double turn = 0;   // how far u runs round the loop: 0, or ± a full turn
  Point2 At(std::size_t k, double shift) const { return {at[k].u + shift, at[k].v}; }
};

Unrolled Unroll(const std::vector<int>& loop, const Surface& surface, double sign,
                const MeshPoints& mesh) {
  Unrolled unrolled;
  unrolled.mesh = loop;
  const double scale = sign * surface.radius;
  double angle = 0, previous = 0;
  for (std::size_t k = 0; k <= loop.size(); ++k) {
    const Point3& p = mesh.points[loop[k % loop.size()]];
    const double here = AngleAbout(surface.centre, surface.axis, p);
    if (k == 0) {
      angle = here;
    } else {
      double step = here - previous;
      if (step > kPi) step -= kTwoPi;
      if (step <= -kPi) step += kTwoPi;
      angle += step;
    }
    previous = here;
    if (k < loop.size()) unrolled.at.push_back({scale * angle, p[surface.axis]});
  }
  // Whole turns exactly, so that a round loop's copies a turn apart are the same points.
  unrolled.turns =
      std::round((angle - AngleAbout(surface.centre, surface.axis, mesh.points[loop[0]])) / kTwoPi);
  unrolled.turn = unrolled.turns * scale * kTwoPi;
  return unrolled;
}

// The shift by whole turns that puts most of the loop inside the ring; 0 points inside: none.
std::optional<double> ShiftInto(const Unrolled& loop, const Ring& ring,
                                const std::vector<Point2>& at, double period) {
  int bestCount = 0;
  std::optional<double> best;
  for (int k = -3; k <= 3; ++k) {
    int count = 0;
    for (std::size_t j = 0; j < loop.at.size(); ++j)
      if (Inside(loop.At(j, k * period), ring, at)) ++count;
    if (count > bestCount) {
      bestCount = count;
      best = k * period;
    }
  }
  return best;
}

// A band round the cylinder, cut open along a segment between its two round loops that
// crosses nothing: the cut and its copy a turn on bound one turn of the band as one ring.
std::optional<Ring> CutBand(const Unrolled& low, const Unrolled& high,
                            const std::vector<const Unrolled*>& holes, double period, Flat& flat) {
  const std::size_t n = low.at.size(), m = high.at.size();
  // The loop's k-th point on its endless unrolling.
  auto along = [](const Unrolled& loop, long long k, double shift) {
    const long long size = static_cast<long long>(loop.at.size());
    const long long turns = k >= 0 ? k / size : -((-k + size - 1) / size);
    return loop.At(static_cast<std::size_t>(k - turns * size),
                   shift + static_cast<double>(turns) * loop.turn);
  };
  // Whether the segment pq meets a side of any loop, in every copy a whole turn on that can.
  auto blocked = [&](Point2 p, Point2 q) {
    const double u0 = std::min(p.u, q.u), u1 = std::max(p.u, q.u);
    std::vector<const Unrolled*> loops{&low, &high};
    loops.insert(loops.end(), holes.begin(), holes.end());
    for (const Unrolled* loop : loops) {
      double lo = loop->at[0].u + std::min(0.0, loop->turn);
      double hi = loop->at[0].u + std::max(0.0, loop->turn);
      for (const Point2 a : loop->at) {
        lo = std::min(lo, a.u);
        hi = std::max(hi, a.u);
      }
      const double first = std::floor((u0 - hi) / period) - 1;
      const double last = std::ceil((u1 - lo) / period) + 1;
      const long long size = static_cast<long long>(loop->at.size());
      for (double s = first; s <= last; ++s) {
        for (long long k = 0; k < size; ++k) {
          const Point2 a = along(*loop, k, s * period), b = along(*loop, k + 1, s * period);
          if (a == p || a == q || b == p || b == q) continue;
          if (SegmentsMeet(p, q, a, b)) return true;
        }
      }
    }
    return false;
  };
  struct Candidate {
    double length;
    std::size_t i, j;
    double shift;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(n * m);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      const double shift = std::round((low.at[i].u - high.at[j].u) / period) * period;
      const Point2 d = high.At(j, shift) - low.at[i];
      candidates.push_back({Length(d), i, j, shift});
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& x, const Candidate& y) { return x.length < y.length; });
  if (candidates.size() > 4096) candidates.resize(4096);
  for (const Candidate& c : candidates) {
    const long long i = static_cast<long long>(c.i), j = static_cast<long long>(c.j);
    const Point2 p = low.at[c.i], q = high.At(c.j, c.shift);
    if (!InWedge(along(low, i - 1, 0), p, along(low, i + 1, 0), q)) continue;
    if (!InWedge(along(high, j - 1, c.shift), q, along(high, j + 1, c.shift), p)) continue;
    if (blocked(p, q)) continue;
    // Once round the low loop from the cut, up the cut's copy, and back round the high one.
    Ring ring;
    for (long long k = 0; k <= static_cast<long long>(n); ++k)
      ring.push_back(flat.Add(along(low, i + k, 0), low.mesh[(c.i + k) % n]));
    for (long long k = 0; k <= static_cast<long long>(m); ++k)
      ring.push_back(flat.Add(along(high, j + k, c.shift + low.turn), high.mesh[(c.j + k) % m]));
    return ring;
  }
  return std::nullopt;
}

void MeshCylinder(const SolidFace& face, const std::vector<std::vector<int>>& loops,
                  const MeshPoints& mesh, int index, std::vector<MeshTriangle>& out) {
  const Surface& surface = face.surface;
  if (surface.axis < 0 || surface.axis > 2 || !(surface.radius > 0) ||
      !std::isfinite(surface.radius) || !Finite(surface.centre))
    return;
  const double period = kTwoPi * surface.radius;
  std::vector<Unrolled> unrolled;
  for (const std::vector<int>& loop : loops)
    unrolled.push_back(Unroll(loop, surface, face.outward ? 1.0 : -1.0, mesh));
  std::vector<const Unrolled*> round, closed;
  for (const Unrolled& loop : unrolled) {
    if (std::abs(loop.turns) > 1) return;  // wound round twice: no face on a cylinder
    (loop.turns == 0 ? closed : round).push_back(&loop);
  }
  Flat flat;
  Ring outer;
  std::vector<const Unrolled*> holeLoops;
  if (round.empty()) {
    std::vector<Point2> all;
    for (const Unrolled* loop : closed) all.insert(all.end(), loop->at.begin(), loop->at.end());
    const double tiny = 1e-12 * Extent(all) * Extent(all);
    const Unrolled* best = nullptr;
    double bestArea = tiny;
    for (const Unrolled* loop : closed) {
      Ring ring(loop->at.size());
      for (std::size_t k = 0; k < ring.size(); ++k) ring[k] = static_cast<int>(k);
      const double area = Area(ring, loop->at);
      if (area > bestArea) {
        bestArea = area;
        best = loop;
      }
    }
    if (best == nullptr) return;
    for (std::size_t k = 0; k < best->at.size(); ++k)
      outer.push_back(flat.Add(best->at[k], best->mesh[k]));
    for (const Unrolled* loop : closed)
      if (loop != best) holeLoops.push_back(loop);
  } else {
    // A band: one loop running round each way, the region between them.
    if (round.size() != 2 || (round[0]->turn > 0) == (round[1]->turn > 0)) return;
    const Unrolled* low = round[0]->turn > 0 ? round[0] : round[1];
    const Unrolled* high = round[0]->turn > 0 ? round[1] : round[0];
    std::optional<Ring> ring = CutBand(*low, *high, closed, period, flat);
    if (!ring) return;
    outer = std::move(*ring);
    holeLoops = closed;
  }
  std::vector<Ring> holes;
  for (const Unrolled* loop : holeLoops) {
    const std::optional<double> shift = ShiftInto(*loop, outer, flat.at, period);
    if (!shift) continue;
    Ring hole;
    for (std::size_t k = 0; k < loop->at.size(); ++k)
      hole.push_back(flat.Add(loop->At(k, *shift), loop->mesh[k]));
    const double area = Area(hole, flat.at);
    if (area == 0) continue;
    if (area > 0) std::reverse(hole.begin(), hole.end());
    holes.push_back(std::move(hole));
  }
  Emit(TriangulateRegion(outer, holes, flat), flat, mesh, index, out);
}

}  // namespace

std::vector<MeshTriangle> TriangulateSolid(const Solid& solid, double chord) {
  const MeshPoints mesh = CutEdges(solid, chord);
  std::vector<MeshTriangle> triangles;
  for (std::size_t f = 0; f < solid.faces.size(); ++f) {
    const SolidFace& face = solid.faces[f];
    std::vector<std::vector<int>> loops;
    bool broken = face.loops.empty();
    for (const std::vector<EdgeUse>& loop : face.loops) {
      loops.push_back(LoopPoints(loop, mesh));
      // A loop of fewer than three points bounds nothing; without it the face would be wrong.
      if (loops.back().size() < 3) broken = true;
    }
    if (broken) continue;
    if (face.surface.kind == SurfaceKind::Plane) {
      MeshPlane(face, loops, mesh, static_cast<int>(f), triangles);
    } else {
      MeshCylinder(face, loops, mesh, static_cast<int>(f), triangles);
    }
  }
  return triangles;
}

double MeshVolume(const std::vector<MeshTriangle>& triangles) {
  double sixTimes = 0;
  for (const MeshTriangle& t : triangles) sixTimes += Dot(t.a, Cross(t.b, t.c));
  return sixTimes / 6;
}

}  // namespace kelvo
