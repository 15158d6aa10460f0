// Triangles from the solid's faces. Every edge is cut into points once, so the two faces on
// either side of it share them and the mesh closes. Each face is laid out flat (a plane in its
// own basis, a cylinder unrolled to arc length and depth), its holes bridged into the outer
// loop, ears clipped, then edges flipped towards Delaunay. On a cylinder the depth is squeezed
// first, so that the flips pair each arc's points with their neighbours across the face, and
// triangles still wider than a chord are split inside the face.
#include "solid/solid_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <queue>
#include <unordered_map>
#include <unordered_set>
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
  std::vector<int> mesh;       // -1 - k: the k-th of `inside`
  std::vector<Point3> inside;  // points added inside the face, on no edge
  int Add(Point2 p, int id) {
    at.push_back(p);
    mesh.push_back(id);
    return static_cast<int>(at.size()) - 1;
  }
  int AddInside(Point2 p, const Point3& point) {
    inside.push_back(point);
    return Add(p, -static_cast<int>(inside.size()));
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

// In the triangle abc or on its sides, whichever way round it runs.
bool InTriangle(Point2 a, Point2 b, Point2 c, Point2 p) {
  const double d[3] = {Cross(a, b, p), Cross(b, c, p), Cross(c, a, p)};
  const bool negative = std::any_of(d, d + 3, [](double x) { return x < 0; });
  const bool positive = std::any_of(d, d + 3, [](double x) { return x > 0; });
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
  // The corners by grid cell, so that an ear looks only at those near it.
  Point2 low = point(0), high = low;
  for (int k = 1; k < n; ++k) {
    low = {std::min(low.u, point(k).u), std::min(low.v, point(k).v)};
    high = {std::max(high.u, point(k).u), std::max(high.v, point(k).v)};
  }
  const double side = std::max(high.u - low.u, high.v - low.v) / std::sqrt(n) + 1e-300;
  const int columns = std::clamp(static_cast<int>((high.u - low.u) / side) + 1, 1, n);
  const int rows = std::clamp(static_cast<int>((high.v - low.v) / side) + 1, 1, n);
  auto cell = [&](Point2 p, int& column, int& row) {
    column = std::clamp(static_cast<int>((p.u - low.u) / side), 0, columns - 1);
    row = std::clamp(static_cast<int>((p.v - low.v) / side), 0, rows - 1);
  };
  std::vector<int> first(static_cast<std::size_t>(columns) * rows + 1, 0), byCell(n);
  std::vector<int> cellOf(n);
  for (int k = 0; k < n; ++k) {
    int column, row;
    cell(point(k), column, row);
    cellOf[k] = row * columns + column;
    ++first[cellOf[k] + 1];
  }
  for (std::size_t c = 1; c < first.size(); ++c) first[c] += first[c - 1];
  {
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (int k = 0; k < n; ++k) byCell[fill[cellOf[k]]++] = k;
  }
  std::vector<bool> gone(n, false);
  // Whether k is an ear; if not, the reflex corner in its way, or -1.
  auto blockerOf = [&](int k) {
    const Point2 a = point(prev[k]), b = point(k), c = point(next[k]);
    int c0, r0, c1, r1;
    cell({std::min({a.u, b.u, c.u}), std::min({a.v, b.v, c.v})}, c0, r0);
    cell({std::max({a.u, b.u, c.u}), std::max({a.v, b.v, c.v})}, c1, r1);
    for (int row = r0; row <= r1; ++row) {
      for (int column = c0; column <= c1; ++column) {
        const int here = row * columns + column;
        for (int slot = first[here]; slot < first[here + 1]; ++slot) {
          const int j = byCell[slot];
          if (gone[j] || j == k || j == prev[k] || j == next[k]) continue;
          if (turn(j) > 0) continue;  // only a reflex corner can lie inside an ear
          const Point2 q = point(j);
          if (q == a || q == b || q == c) continue;
          if (Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0) return j;
        }
      }
    }
    return -1;
  };
  // The best shaped ear first (1 for equilateral, towards 0 for slivers): clipping along the
  // ring instead would fan long strips from one corner.
  auto shape = [&](int k) {
    const Point2 a = point(prev[k]), b = point(k), c = point(next[k]);
    const double squares = Dot(b - a, b - a) + Dot(c - b, c - b) + Dot(a - c, a - c);
    return squares > 0 ? 2 * std::sqrt(3.0) * Cross(a, b, c) / squares : 0;
  };
  struct Ear {
    double shape;
    int corner, stamp;
    bool operator<(const Ear& other) const { return shape < other.shape; }
  };
  std::priority_queue<Ear> ears;
  std::vector<int> stamp(n, 0);
  // Corners kept from being ears by a reflex corner, to look at again once it is convex.
  std::vector<std::vector<int>> waiting(n);
  auto look = [&](int k) {
    ++stamp[k];
    if (!(turn(k) > 0)) return;  // turns convex only when a neighbour goes: looked at then
    const int blocker = blockerOf(k);
    if (blocker < 0) {
      ears.push({shape(k), k, stamp[k]});
    } else {
      waiting[blocker].push_back(k);
    }
  };
  for (int k = 0; k < n; ++k) look(k);
  std::vector<Triangle> triangles;
  triangles.reserve(n - 2);
  auto clip = [&](int k) {
    triangles.push_back({ring[prev[k]], ring[k], ring[next[k]]});
    gone[k] = true;
    const int before = prev[k], after = next[k];
    const bool reflex[2] = {!(turn(before) > 0), !(turn(after) > 0)};
    next[before] = after;
    prev[after] = before;
    std::vector<int> again = std::move(waiting[k]);
    for (int hand = 0; hand < 2; ++hand) {
      const int x = hand == 0 ? before : after;
      look(x);
      if (reflex[hand] && turn(x) > 0) {
        again.insert(again.end(), waiting[x].begin(), waiting[x].end());
        waiting[x].clear();
      }
    }
    for (const int m : again)
      if (!gone[m] && m != before && m != after) look(m);
  };
  int left = n, last = 0;
  while (left > 3) {
    int k = -1;
    while (!ears.empty() && k < 0) {
      const Ear ear = ears.top();
      ears.pop();
      if (!gone[ear.corner] && ear.stamp == stamp[ear.corner]) k = ear.corner;
    }
    if (k < 0) {
      // No clean ear left (a ring that touches itself badly): the most convex corner goes
      // anyway, so that every side still ends up in exactly one triangle.
      k = last;
      double best = turn(k);
      for (int j = next[last]; j != last; j = next[j]) {
        if (turn(j) > best) {
          best = turn(j);
          k = j;
        }
      }
    }
    last = next[k];
    clip(k);
    --left;
  }
  triangles.push_back({ring[prev[last]], ring[last], ring[next[last]]});
  return triangles;
}

std::uint64_t EdgeKey(int a, int b) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
         static_cast<std::uint32_t>(b);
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

// A face's triangles with their neighbours: Lawson's flips towards the Delaunay triangulation,
// never across a side of the face's loops, and points added inside to narrow triangles.
class Triangulation {
 public:
  Triangulation(std::vector<Triangle> triangles, Flat& flat,
                std::unordered_set<std::uint64_t> sides)
      : triangles_(std::move(triangles)), flat_(flat), sides_(std::move(sides)) {
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
      Own(static_cast<int>(t));
      for (int e = 0; e < 3; ++e) {
        const int a = triangles_[t][e], b = triangles_[t][(e + 1) % 3];
        if (a < b) pending_.emplace_back(a, b);
      }
    }
  }

  const std::vector<Triangle>& Triangles() const { return triangles_; }

  void Flip() {
    while (!pending_.empty() && flipsLeft_-- > 0) {
      const auto [p, q] = pending_.back();
      pending_.pop_back();
      const auto one = owner_.find(EdgeKey(p, q)), two = owner_.find(EdgeKey(q, p));
      if (one == owner_.end() || two == owner_.end() || Side(p, q)) continue;
      const int t1 = one->second, t2 = two->second;
      const int r = Third(t1, p, q), s = Third(t2, p, q);
      if (r == s || flat_.mesh[r] == flat_.mesh[s]) continue;
      const Point2 P = flat_.at[p], Q = flat_.at[q], R = flat_.at[r], S = flat_.at[s];
      if (!(Cross(P, S, R) > 0 && Cross(S, Q, R) > 0)) continue;  // the quad is not convex
      const bool thin = !(Cross(P, Q, R) > 0) || !(Cross(Q, P, S) > 0);
      if (!thin && !InCircle(P, Q, R, S)) continue;
      Set(t1, {p, s, r});
      Set(t2, {s, q, r});
      pending_.insert(pending_.end(), {{p, s}, {s, q}, {q, r}, {r, p}});
    }
    pending_.clear();
  }

  // Splits edges inside the face until no triangle spans more than `width` along u, each new
  // point placed by `place` (which adds it to the flat face). Triangles kept wide by a side of
  // the face itself stay as they are.
  template <class Place>
  void Narrow(double width, Place place) {
    int budget = 16 * static_cast<int>(flat_.at.size()) + 4096;
    for (bool split = true; split && budget > 0;) {
      split = false;
      for (std::size_t t = 0; t < triangles_.size() && budget > 0; ++t) {
        int a = -1, b = -1;
        double widest = width;
        for (int e = 0; e < 3; ++e) {
          const int p = triangles_[t][e], q = triangles_[t][(e + 1) % 3];
          const double across = std::abs(flat_.at[p].u - flat_.at[q].u);
          if (across > widest && !Side(p, q) && Owner(p, q) == static_cast<int>(t) &&
              Owner(q, p) >= 0) {
            widest = across;
            a = p;
            b = q;
          }
        }
        if (a < 0) continue;
        SplitEdge(a, b, place(0.5 * (flat_.at[a] + flat_.at[b])));
        Flip();
        split = true;
        --budget;
      }
    }
  }

 private:
  bool Side(int p, int q) const {
    return sides_.count(EdgeKey(std::min(p, q), std::max(p, q))) != 0;
  }

  // The triangle with the directed edge ab, or -1.
  int Owner(int a, int b) const {
    const auto it = owner_.find(EdgeKey(a, b));
    return it == owner_.end() ? -1 : it->second;
  }

  int Third(int t, int a, int b) const {
    for (const int v : triangles_[t])
      if (v != a && v != b) return v;
    return triangles_[t][0];
  }

  void Own(int t) {
    for (int e = 0; e < 3; ++e) owner_[EdgeKey(triangles_[t][e], triangles_[t][(e + 1) % 3])] = t;
  }

  void Set(int t, const Triangle& triangle) {
    for (int e = 0; e < 3; ++e) {
      const auto it = owner_.find(EdgeKey(triangles_[t][e], triangles_[t][(e + 1) % 3]));
      if (it != owner_.end() && it->second == t) owner_.erase(it);
    }
    triangles_[t] = triangle;
    Own(t);
  }

  // The two triangles on edge ab become four about m, a point on it.
  void SplitEdge(int a, int b, int m) {
    const int t1 = Owner(a, b), t2 = Owner(b, a);
    const int r = Third(t1, a, b), s = Third(t2, a, b);
    Set(t1, {a, m, r});
    Set(t2, {b, m, s});
    triangles_.push_back({m, b, r});
    Own(static_cast<int>(triangles_.size()) - 1);
    triangles_.push_back({m, a, s});
    Own(static_cast<int>(triangles_.size()) - 1);
    pending_.insert(pending_.end(), {{b, r}, {r, a}, {a, s}, {s, b}});
  }

  std::vector<Triangle> triangles_;
  Flat& flat_;
  std::unordered_set<std::uint64_t> sides_;
  std::unordered_map<std::uint64_t, int> owner_;  // directed edge → its triangle
  std::vector<std::pair<int, int>> pending_;
  // Lawson's flips end on their own; the cap only guards against rounding and broken rings.
  long long flipsLeft_ = 1024 * static_cast<long long>(triangles_.size() + 16);
};

// The region the outer ring bounds less its holes, in triangles that keep each ring's sides.
Triangulation TriangulateRegion(const Ring& outer, const std::vector<Ring>& holes, Flat& flat) {
  std::unordered_set<std::uint64_t> sides;
  auto keep = [&](const Ring& ring) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const int a = ring[k], b = ring[(k + 1) % ring.size()];
      sides.insert(EdgeKey(std::min(a, b), std::max(a, b)));
    }
  };
  keep(outer);
  for (const Ring& ring : holes) keep(ring);
  Triangulation triangulation(ClipEars(BridgeHoles(outer, holes, flat.at), flat.at), flat,
                              std::move(sides));
  triangulation.Flip();
  return triangulation;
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
  auto point = [&](int k) {
    const int id = flat.mesh[k];
    return id >= 0 ? mesh.points[id] : flat.inside[-1 - id];
  };
  for (const Triangle& t : triangles) out.push_back({point(t[0]), point(t[1]), point(t[2]), face});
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
  Emit(TriangulateRegion(rings[outer], holes, flat).Triangles(), flat, mesh, index, out);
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

// The loop's k-th point on its endless unrolling.
Point2 Along(const Unrolled& loop, long long k, double shift) {
  const long long size = static_cast<long long>(loop.at.size());
  const long long turns = k >= 0 ? k / size : -((-k + size - 1) / size);
  return loop.At(static_cast<std::size_t>(k - turns * size),
                 shift + static_cast<double>(turns) * loop.turn);
}

// Whether the segment pq meets a side of any of the loops, in every copy a whole turn on that
// can reach it; touching at p or q is no meeting.
bool Blocked(Point2 p, Point2 q, const std::vector<const Unrolled*>& loops, double period) {
  const double u0 = std::min(p.u, q.u), u1 = std::max(p.u, q.u);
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
        const Point2 a = Along(*loop, k, s * period), b = Along(*loop, k + 1, s * period);
        if (a == p || a == q || b == p || b == q) continue;
        if (SegmentsMeet(p, q, a, b)) return true;
      }
    }
  }
  return false;
}

// The shortest segment from a point of `from` to a point of `to` (in the nearer copy a turn
// on, or the one beyond it where something is in the way) that leaves both corners into the
// face and crosses no loop: i, j and the shift of `to`.
struct Link {
  std::size_t i, j;
  double shift;
};
std::optional<Link> ShortestLink(const Unrolled& from, const Unrolled& to,
                                 const std::vector<const Unrolled*>& loops, double period) {
  struct Candidate {
    double length;
    Link link;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(2 * from.at.size() * to.at.size());
  for (std::size_t i = 0; i < from.at.size(); ++i) {
    for (std::size_t j = 0; j < to.at.size(); ++j) {
      const double turns = (from.at[i].u - to.at[j].u) / period, nearest = std::round(turns);
      for (const double k : {nearest, turns > nearest ? nearest + 1 : nearest - 1})
        candidates.push_back({Length(to.At(j, k * period) - from.at[i]), {i, j, k * period}});
    }
  }
  // Shortest first; rarely is more than the first one needed.
  auto longer = [](const Candidate& x, const Candidate& y) { return x.length > y.length; };
  std::make_heap(candidates.begin(), candidates.end(), longer);
  for (int tries = 0; tries < 4096 && !candidates.empty(); ++tries) {
    std::pop_heap(candidates.begin(), candidates.end(), longer);
    const Link link = candidates.back().link;
    candidates.pop_back();
    const long long i = static_cast<long long>(link.i), j = static_cast<long long>(link.j);
    const Point2 p = from.at[link.i], q = to.At(link.j, link.shift);
    if (!InWedge(Along(from, i - 1, 0), p, Along(from, i + 1, 0), q)) continue;
    if (!InWedge(Along(to, j - 1, link.shift), q, Along(to, j + 1, link.shift), p)) continue;
    if (!Blocked(p, q, loops, period)) return link;
  }
  return std::nullopt;
}

// A band round the cylinder, cut open along a segment between its two round loops that
// crosses nothing: the cut and its copy a turn on bound one turn of the band as one ring.
// Where holes leave no straight way from one loop to the other, they are joined to the low
// loop first, so that the cut may start from them.
std::optional<Ring> CutBand(Unrolled low, const Unrolled& high, std::vector<const Unrolled*>& holes,
                            double period, Flat& flat) {
  for (;;) {
    std::vector<const Unrolled*> loops{&low, &high};
    loops.insert(loops.end(), holes.begin(), holes.end());
    if (const std::optional<Link> cut = ShortestLink(low, high, loops, period)) {
      // Once round the low loop from the cut, up the cut's copy, and back round the high one.
      const std::size_t n = low.at.size(), m = high.at.size();
      const long long i = static_cast<long long>(cut->i), j = static_cast<long long>(cut->j);
      Ring ring;
      for (long long k = 0; k <= static_cast<long long>(n); ++k)
        ring.push_back(flat.Add(Along(low, i + k, 0), low.mesh[(cut->i + k) % n]));
      for (long long k = 0; k <= static_cast<long long>(m); ++k) {
        ring.push_back(
            flat.Add(Along(high, j + k, cut->shift + low.turn), high.mesh[(cut->j + k) % m]));
      }
      return ring;
    }
    auto hole = holes.begin();
    std::optional<Link> bridge;
    for (; hole != holes.end(); ++hole) {
      bridge = ShortestLink(low, **hole, loops, period);
      if (bridge) break;
    }
    if (!bridge) return std::nullopt;
    // Out from the low loop to the hole, once round it and back.
    Unrolled merged;
    merged.turns = low.turns;
    merged.turn = low.turn;
    auto add = [&](Point2 p, int id) {
      merged.at.push_back(p);
      merged.mesh.push_back(id);
    };
    for (std::size_t k = 0; k <= bridge->i; ++k) add(low.at[k], low.mesh[k]);
    const std::size_t size = (*hole)->at.size();
    for (std::size_t k = 0; k <= size; ++k) {
      const std::size_t at = (bridge->j + k) % size;
      add((*hole)->At(at, bridge->shift), (*hole)->mesh[at]);
    }
    for (std::size_t k = bridge->i; k < low.at.size(); ++k) add(low.at[k], low.mesh[k]);
    low = std::move(merged);
    holes.erase(hole);
  }
}

void MeshCylinder(const SolidFace& face, const std::vector<std::vector<int>>& loops,
                  const MeshPoints& mesh, double chord, int index, std::vector<MeshTriangle>& out) {
  const Surface& surface = face.surface;
  if (surface.axis < 0 || surface.axis > 2 || !(surface.radius > 0) ||
      !std::isfinite(surface.radius) || !Finite(surface.centre))
    return;
  const double period = kTwoPi * surface.radius;
  const double sign = face.outward ? 1.0 : -1.0;
  std::vector<Unrolled> unrolled;
  for (const std::vector<int>& loop : loops) unrolled.push_back(Unroll(loop, surface, sign, mesh));
  // How far a triangle sinks into the cylinder depends on its width round it alone: depth
  // squeezed to about a chord's width makes the flips keep triangles narrow, not round.
  const double width = period / ChordsPerTurn(surface.radius, chord);
  double least = std::numeric_limits<double>::infinity(), most = -least;
  for (const Unrolled& loop : unrolled) {
    for (const Point2 p : loop.at) {
      least = std::min(least, p.v);
      most = std::max(most, p.v);
    }
  }
  const double squeeze = most - least > width ? width / (most - least) : 1;
  for (Unrolled& loop : unrolled)
    for (Point2& p : loop.at) p.v *= squeeze;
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
    holeLoops = closed;
    std::optional<Ring> ring = CutBand(*low, *high, holeLoops, period, flat);
    if (!ring) return;
    outer = std::move(*ring);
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
  // No triangle wider than a chord of the arcs round this cylinder, so that none sinks further
  // into it than the chords do.
  Triangulation triangulation = TriangulateRegion(outer, holes, flat);
  triangulation.Narrow(width * (1 + 1e-9), [&](Point2 p) {
    Point3 point =
        PointAt(surface.centre, surface.axis, surface.radius, p.u / (sign * surface.radius));
    point[surface.axis] = p.v / squeeze;
    return flat.AddInside(p, point);
  });
  Emit(triangulation.Triangles(), flat, mesh, index, out);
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
      MeshCylinder(face, loops, mesh, chord, static_cast<int>(f), triangles);
    }
  }
  return triangles;
}

double MeshVolume(const std::vector<MeshTriangle>& triangles) {
  double sixTimes = 0;
  for (const MeshTriangle& t : triangles) sixTimes += Dot(t.a, Cross(t.b, t.c));
  return sixTimes / 6;
}

double FineChord(const Solid& solid) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  Point3 low{kInfinity, kInfinity, kInfinity}, high = -low;
  for (const Point3& p : solid.vertices) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    for (int a = 0; a < 3; ++a) {
      low[a] = std::min(low[a], p[a]);
      high[a] = std::max(high[a], p[a]);
    }
  }
  const double diagonal = low.x <= high.x ? Length(high - low) : 0;
  return diagonal > 0 ? 1e-3 * diagonal : 1e-3;
}

}  // namespace kelvo
