// The reconstruction: candidate vertices from vertices matched across the views, candidate
// edges between them (lines, and circle pieces across an axis), pruning of edges no solid can
// have, then which edges every fitting object needs, and which view elements stay unexplained.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "model/arc_angles.h"
#include "wireframe/alignment.h"
#include "geometry/vector3.h"
#include "wireframe/view_graph.h"
#include "wireframe/wireframe.h"

namespace kelvo {
namespace wireframe {
namespace {

constexpr int kCascadeLimit = 400;  // removals tried before an edge is taken as needed

bool SameAngle(double a, double b) {
  const double difference = NormalizedDegrees(a - b);
  return difference < 1e-6 || difference > 360 - 1e-6;
}

Point3 Lift(const FaceAxes& axes, Point2 p, double depth) {
  Point3 q{};
  q[static_cast<int>(axes.u)] = p.u;
  q[static_cast<int>(axes.v)] = p.v;
  q[static_cast<int>(axes.fixed)] = depth;
  return q;
}

Point3 AxisVector(Axis axis) {
  Point3 v{};
  v[static_cast<int>(axis)] = 1;
  return v;
}

// 3D points merged within the tolerance.
class PointIndex3 {
 public:
  explicit PointIndex3(double tolerance) : tolerance_(tolerance) {}
  int Insert(const Point3& p) {
    const std::array<std::int64_t, 3> c = CellOf(p);
    for (std::int64_t i = -1; i <= 1; ++i)
      for (std::int64_t j = -1; j <= 1; ++j)
        for (std::int64_t k = -1; k <= 1; ++k) {
          const auto found = cells_.find(Key({c[0] + i, c[1] + j, c[2] + k}));
          if (found == cells_.end()) continue;
          for (const int index : found->second) {
            if (Distance(points_[index], p) <= tolerance_) return index;
          }
        }
    points_.push_back(p);
    cells_[Key(c)].push_back(static_cast<int>(points_.size()) - 1);
    return static_cast<int>(points_.size()) - 1;
  }
  const std::vector<Point3>& Points() const { return points_; }

 private:
  std::array<std::int64_t, 3> CellOf(const Point3& p) const {
    return {CellIndex(p[0], tolerance_), CellIndex(p[1], tolerance_), CellIndex(p[2], tolerance_)};
  }
  static std::int64_t Key(const std::array<std::int64_t, 3>& c) {
    // Unsigned arithmetic: the hash may wrap.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(c[0]) * 73856093ULL) ^
                                     (static_cast<std::uint64_t>(c[1]) * 19349663ULL) ^
                                     (static_cast<std::uint64_t>(c[2]) * 83492791ULL));
  }
  double tolerance_;
  std::vector<Point3> points_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

// A quadrant piece of a view's curve lifted to one depth.
struct CurvePiece {
  int view;   // the axis the curve's view looks along
  int curve;  // in that view's drawing
  double depth, from, to;
  Point3 centre, normal;
  double radius;
};

struct Edge {
  int a, b;
  std::optional<CurvePiece> curve;  // none: a line
  bool alive = true;
  bool certain = true;
};

// What part of a view an edge's projection covers: a stretch [t0, t1] of a drawn segment, or
// a quadrant piece of a drawn curve.
struct Cover {
  int view, element;  // element: a segment, or for curves kCurveBase + curve * 8 + piece
  double t0, t1;
};
constexpr int kCurveBase = 1 << 29;
constexpr int kSilhouetteBase = 1 << 30;  // + segment * 2 + end: a cylinder outline's end

class Reconstruction {
 public:
  Reconstruction(const std::array<ViewDrawing, 3>& views, double tolerance)
      : views_(views), tolerance_(tolerance), vertices_(tolerance) {
    for (int d = 0; d < 3; ++d) {
      if (!views[d].Empty()) {
        present_.push_back(d);
        graphs_[d].emplace(views[d], tolerance);
      }
    }
  }

  void Run(Wireframe& out) {
    FindVertices();
    FindCurveEdges();  // first: its ends are vertices that tangent edges, never drawn, hide
    FindLineEdges();
    Prune();
    FindCovers();
    MarkCertainty();
    DropGhostExtensions();
    Report(out);
    Merge(out);
  }

 private:
  const ViewGraph& Graph(int d) const { return *graphs_[d]; }
  Point2 In(int d, const Point3& p) const { return Project(views_[d].axes, p); }

  // Candidate vertices: a vertex of one view meets a vertex of a second at their shared
  // coordinate; a third view, if there is one, must have a vertex where the point falls.
  void FindVertices() {
    const int a = present_[0], b = present_[1];
    const int shared = 3 - a - b;
    const ViewGraph& ga = Graph(a);
    const ViewGraph& gb = Graph(b);
    const int ia = views_[a].axes.u == static_cast<Axis>(shared) ? 0 : 1;
    const int ib = views_[b].axes.u == static_cast<Axis>(shared) ? 0 : 1;
    const auto coordinate = [](Point2 p, int i) { return i == 0 ? p.u : p.v; };
    const std::vector<int>& sortedB = gb.VerticesSortedBy(ib);
    std::size_t from = 0;
    for (const int va : ga.VerticesSortedBy(ia)) {
      const Point2 pa = ga.Vertices()[va];
      const double s = coordinate(pa, ia);
      while (from < sortedB.size() &&
             coordinate(gb.Vertices()[sortedB[from]], ib) < s - tolerance_) {
        ++from;
      }
      for (std::size_t k = from; k < sortedB.size(); ++k) {
        const Point2 pb = gb.Vertices()[sortedB[k]];
        if (coordinate(pb, ib) > s + tolerance_) break;
        Point3 p{};
        p[shared] = (s + coordinate(pb, ib)) / 2;
        p[b] = coordinate(pa, 1 - ia);  // view a's other axis is view b's depth
        p[a] = coordinate(pb, 1 - ib);
        if (present_.size() == 3) {
          // The third view looks along the shared axis.
          if (!Graph(shared).VertexAt(In(shared, p))) continue;
        }
        vertices_.Insert(p);
      }
    }
  }

  // Lines: two candidate vertices whose projections, in every view, are one vertex or lie on
  // one drawn segment. Points sharing such a choice lie on one 3D line; only neighbours along
  // it are joined, so a longer edge is a chain of these.
  void FindLineEdges() {
    const std::vector<Point3>& points = vertices_.Points();
    std::unordered_map<std::string, std::vector<int>> buckets;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
      std::array<std::vector<int>, 3> carriers;
      std::array<int, 3> vertexIds{-1, -1, -1};
      bool onAll = true;
      for (const int d : present_) {
        const Point2 q = In(d, points[i]);
        carriers[d] = Graph(d).SegmentsThrough(q);
        if (const auto v = Graph(d).VertexAt(q)) vertexIds[d] = *v;
        onAll = onAll && (!carriers[d].empty() || vertexIds[d] >= 0);
      }
      if (!onAll) continue;
      for (int degenerate = -1; degenerate < 3; ++degenerate) {
        if (degenerate >= 0 && (views_[degenerate].Empty() || vertexIds[degenerate] < 0)) continue;
        // Every combination of one carrier per view that sees the edge as a stretch.
        std::vector<std::string> keys{std::to_string(degenerate) + ":"};
        for (const int d : present_) {
          std::vector<std::string> next;
          if (d == degenerate) {
            for (const std::string& k : keys)
              next.push_back(k + "v" + std::to_string(vertexIds[d]) + ",");
          } else {
            for (const std::string& k : keys)
              for (const int s : carriers[d]) next.push_back(k + "s" + std::to_string(s) + ",");
          }
          keys.swap(next);
        }
        for (const std::string& key : keys) buckets[key].push_back(i);
      }
    }
    for (auto& [key, members] : buckets) {
      if (members.size() < 2) continue;
      std::sort(members.begin(), members.end());
      members.erase(std::unique(members.begin(), members.end()), members.end());
      if (members.size() < 2) continue;
      JoinNeighbours(members);
    }
  }

  void JoinNeighbours(const std::vector<int>& members) {
    const std::vector<Point3>& points = vertices_.Points();
    // The line through the two points farthest apart; all must lie on it.
    int first = members[0], far = members[0];
    double farthest = 0;
    for (const int m : members) {
      const double d = Distance(points[first], points[m]);
      if (d > farthest) farthest = d, far = m;
    }
    if (farthest <= tolerance_) return;
    const Point3 direction = Unit((points[far] - points[first]));
    std::vector<std::pair<double, int>> along;
    for (const int m : members) {
      const Point3 offset = (points[m] - points[first]);
      const double t = Dot(offset, direction);
      const Point3 off{offset[0] - t * direction[0], offset[1] - t * direction[1],
                       offset[2] - t * direction[2]};
      if (std::sqrt(Dot(off, off)) > tolerance_) return;  // a plane, not a line: no choice
      along.emplace_back(t, m);
    }
    std::sort(along.begin(), along.end());
    for (std::size_t k = 0; k + 1 < along.size(); ++k)
      AddLine(along[k].second, along[k + 1].second);
  }

  void AddLine(int a, int b) {
    if (a == b) return;
    if (OnCylinderOutline(a, b) || OnCylinderOutline(b, a)) return;
    if (!lineKeys_.emplace(std::min(a, b), std::max(a, b)).second) return;
    edges_.push_back({a, b, std::nullopt});
  }

  // A line along a circle's axis from a point inside the circle's run (any point of a full
  // circle, a middle quadrant point of an arc) runs over the cylinder: where the views show a
  // line there it is the cylinder's outline, not an edge. (From an arc's end it is the edge
  // where a rounded face meets a flat one.)
  bool OnCylinderOutline(int from, int to) const {
    const auto found = outlinePoints_.find(from);
    if (found == outlinePoints_.end()) return false;
    const Point3 direction = Unit((vertices_.Points()[to] - vertices_.Points()[from]));
    return std::abs(direction[found->second]) > 0.999;
  }

  // Circle pieces: a quadrant piece of a view's curve at a depth where, in each other view,
  // both its ends fall on one drawn segment.
  void FindCurveEdges() {
    for (const int d : present_) {
      const ViewDrawing& view = views_[d];
      const Point3 normal = Cross(AxisVector(view.axes.u), AxisVector(view.axes.v));
      for (int c = 0; c < static_cast<int>(view.curves.size()); ++c) {
        const ViewCurve& curve = view.curves[c];
        for (const auto& [from, to] : QuadrantPieces(curve)) {
          const Point2 e0 = PointOnCurve(curve, from), e1 = PointOnCurve(curve, to);
          for (const double depth : CurveDepths(d, e0, e1)) {
            const Point3 p0 = Lift(view.axes, e0, depth), p1 = Lift(view.axes, e1, depth);
            if (!SeenAsStretchElsewhere(d, p0, p1)) continue;
            CurvePiece piece{
                d, c, depth, from, to, Lift(view.axes, curve.centre, depth), normal, curve.radius};
            const int a = vertices_.Insert(p0), b = vertices_.Insert(p1);
            edges_.push_back({a, b, piece});
            const auto isEnd = [&](double angle) {
              return !curve.full && (SameAngle(angle, curve.start) || SameAngle(angle, curve.end));
            };
            if (!isEnd(from)) outlinePoints_[a] = d;
            if (!isEnd(to)) outlinePoints_[b] = d;
          }
        }
      }
    }
  }

  // Depths at which the other views have a vertex level with one of the piece's ends.
  std::vector<double> CurveDepths(int d, Point2 e0, Point2 e1) const {
    std::vector<double> depths;
    for (const int i : present_) {
      if (i == d) continue;
      const int shared = 3 - d - i;
      const int inD = views_[d].axes.u == static_cast<Axis>(shared) ? 0 : 1;
      const int inI = views_[i].axes.u == static_cast<Axis>(shared) ? 0 : 1;
      const ViewGraph& g = Graph(i);
      const std::vector<int>& sorted = g.VerticesSortedBy(inI);
      for (const Point2 e : {e0, e1}) {
        const double s = inD == 0 ? e.u : e.v;
        auto it =
            std::lower_bound(sorted.begin(), sorted.end(), s - tolerance_, [&](int v, double x) {
              return (inI == 0 ? g.Vertices()[v].u : g.Vertices()[v].v) < x;
            });
        for (; it != sorted.end(); ++it) {
          const Point2 p = g.Vertices()[*it];
          if ((inI == 0 ? p.u : p.v) > s + tolerance_) break;
          depths.push_back(inI == 0 ? p.v : p.u);
        }
      }
    }
    std::sort(depths.begin(), depths.end());
    std::vector<double> distinct;
    for (const double depth : depths) {
      if (distinct.empty() || depth - distinct.back() > tolerance_) distinct.push_back(depth);
    }
    return distinct;
  }

  bool SeenAsStretchElsewhere(int d, const Point3& p0, const Point3& p1) const {
    for (const int i : present_) {
      if (i == d) continue;
      if (!CommonCarrier(i, In(i, p0), In(i, p1))) return false;
    }
    return true;
  }

  std::optional<int> CommonCarrier(int view, Point2 q0, Point2 q1) const {
    const std::vector<int> a = Graph(view).SegmentsThrough(q0);
    const std::vector<int> b = Graph(view).SegmentsThrough(q1);
    for (const int s : a) {
      if (std::find(b.begin(), b.end(), s) != b.end()) return s;
    }
    return std::nullopt;
  }

  // ---- pruning ----

  Point3 Leaving(const Edge& e, int vertex) const {
    const std::vector<Point3>& points = vertices_.Points();
    const int other = e.a == vertex ? e.b : e.a;
    if (!e.curve) return Unit((points[other] - points[vertex]));
    const Point3 radial = (points[vertex] - e.curve->centre);
    const Point3 forward = Unit(Cross(e.curve->normal, radial));  // counter-clockwise
    const bool atStart = e.a == vertex;
    return atStart ? forward : Point3{-forward[0], -forward[1], -forward[2]};
  }

  bool Smooth(const Edge& e, const Edge& f, int vertex) const {
    return Dot(Leaving(e, vertex), Leaving(f, vertex)) < -0.999;
  }

  void BuildAdjacency() {
    adjacency_.assign(vertices_.Points().size(), {});
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
      if (!edges_[i].alive) continue;
      adjacency_[edges_[i].a].push_back(i);
      adjacency_[edges_[i].b].push_back(i);
    }
  }

  std::vector<int> AliveAt(int vertex, const std::vector<char>& alive) const {
    std::vector<int> result;
    for (const int e : adjacency_[vertex]) {
      if (alive[e]) result.push_back(e);
    }
    return result;
  }

  // Removes what no solid can have: a dangling edge, and a corner of only two edges that do
  // not run on smoothly. Calls `removed` for each edge taken; it may stop the cascade by
  // returning false. Returns whether it ran to its end.
  template <typename OnRemoved>
  bool Cascade(std::vector<int> queue, std::vector<char>& alive, OnRemoved&& removed) const {
    while (!queue.empty()) {
      const int v = queue.back();
      queue.pop_back();
      const std::vector<int> at = AliveAt(v, alive);
      std::vector<int> doomed;
      if (at.size() == 1) doomed = at;
      if (at.size() == 2 && !Smooth(edges_[at[0]], edges_[at[1]], v)) doomed = at;
      for (const int e : doomed) {
        if (!alive[e]) continue;
        alive[e] = 0;
        if (!removed(e)) return false;
        queue.push_back(edges_[e].a == v ? edges_[e].b : edges_[e].a);
      }
    }
    return true;
  }

  void Prune() {
    BuildAdjacency();
    std::vector<char> alive(edges_.size(), 1);
    std::vector<int> all(vertices_.Points().size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    Cascade(all, alive, [](int) { return true; });
    for (std::size_t i = 0; i < edges_.size(); ++i) edges_[i].alive = alive[i] != 0;
  }

  // ---- what each edge covers in the views ----

  void FindCovers() {
    const std::vector<Point3>& points = vertices_.Points();
    covers_.assign(edges_.size(), {});
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
      const Edge& e = edges_[i];
      if (!e.alive) continue;
      for (const int d : present_) {
        if (e.curve && e.curve->view == d) {
          const int piece = PieceIndex(*e.curve);
          covers_[i].push_back({d, kCurveBase + e.curve->curve * 8 + piece, 0, 1});
          // A cylinder's outline needs a circle at each of its ends.
          for (const SilhouetteEnd& end : SilhouetteEnds(*e.curve)) {
            covers_[i].push_back({end.view, kSilhouetteBase + end.segment * 2 + end.end, 0, 1});
          }
          continue;
        }
        const Point2 q0 = In(d, points[e.a]), q1 = In(d, points[e.b]);
        if (std::hypot(q0.u - q1.u, q0.v - q1.v) <= tolerance_) continue;  // seen end on
        const std::vector<int> a = Graph(d).SegmentsThrough(q0);
        const std::vector<int> b = Graph(d).SegmentsThrough(q1);
        for (const int s : a) {
          if (std::find(b.begin(), b.end(), s) == b.end()) continue;
          const ViewSegment& seg = views_[d].segments[s];
          double t0 = Parameter(seg, q0), t1 = Parameter(seg, q1);
          if (t0 > t1) std::swap(t0, t1);
          covers_[i].push_back({d, s, t0, t1});
        }
      }
    }
    // Elementary pieces of each covered element: counts of edges over each.
    std::map<std::pair<int, int>, std::vector<double>> breaks;
    for (const auto& list : covers_)
      for (const Cover& c : list) {
        auto& b = breaks[{c.view, c.element}];
        b.push_back(c.t0), b.push_back(c.t1);
      }
    for (auto& [key, b] : breaks) {
      std::sort(b.begin(), b.end());
      std::vector<double> distinct;
      for (const double t : b) {
        if (distinct.empty() || t - distinct.back() > 1e-9) distinct.push_back(t);
      }
      Stretches& stretches = stretches_[key];
      stretches.breaks = distinct;
      stretches.count.assign(distinct.size() > 0 ? distinct.size() - 1 : 0, 0);
    }
    for (const auto& list : covers_)
      for (const Cover& c : list) Count(c, +1);
  }

  static double Parameter(const ViewSegment& s, Point2 q) {
    const double du = s.b.u - s.a.u, dv = s.b.v - s.a.v;
    return std::clamp(((q.u - s.a.u) * du + (q.v - s.a.v) * dv) / (du * du + dv * dv), 0.0, 1.0);
  }

  int PieceIndex(const CurvePiece& piece) const {
    const auto pieces = QuadrantPieces(views_[piece.view].curves[piece.curve]);
    for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
      if (std::abs(pieces[k].first - piece.from) < 1e-9) return k;
    }
    return 0;
  }

  struct Stretches {
    std::vector<double> breaks;
    std::vector<int> count;
  };

  // Adds `delta` to the count of every stretch the cover spans; false if one falls to zero.
  bool Count(const Cover& c, int delta) {
    Stretches& s = stretches_[{c.view, c.element}];
    const auto first = std::lower_bound(s.breaks.begin(), s.breaks.end(), c.t0 - 1e-9);
    bool stillCovered = true;
    for (auto it = first; it + 1 != s.breaks.end() && *it < c.t1 - 1e-9; ++it) {
      int& n = s.count[static_cast<std::size_t>(it - s.breaks.begin())];
      n += delta;
      if (n == 0 && s.breaks[it - s.breaks.begin() + 1] - *it > 1e-9) stillCovered = false;
    }
    return stillCovered;
  }

  // An edge is certain when every object that fits the views must have it: taking it away,
  // with everything that then cannot stand, leaves part of a drawn element unexplained.
  // An uncertain line that only bridges two certain lines running straight on at both its ends,
  // between corners that stand without it: where two coplanar walls meet, the views show the
  // walls' edges running through, but nothing there needs it. (Uncertain lines whose neighbours are uncertain too, as at the
  // centre of the octahedron, stay: they are one of the objects that fit.)
  void DropGhostExtensions() {
    BuildAdjacency();
    const auto standsWithout = [&](int vertex, int edge) {
      std::vector<int> rest;
      for (const int e : adjacency_[vertex]) {
        if (edges_[e].alive && e != edge) rest.push_back(e);
      }
      return rest.empty() || rest.size() >= 3 ||
             (rest.size() == 2 && Smooth(edges_[rest[0]], edges_[rest[1]], vertex));
    };
    const auto extendsCertainLine = [&](int vertex, int edge) {
      for (const int e : adjacency_[vertex]) {
        if (e != edge && edges_[e].alive && !edges_[e].curve && edges_[e].certain &&
            Smooth(edges_[e], edges_[edge], vertex)) {
          return true;
        }
      }
      return false;
    };
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
      Edge& e = edges_[i];
      if (!e.alive || e.certain || e.curve) continue;
      if (!extendsCertainLine(e.a, i) || !extendsCertainLine(e.b, i)) continue;
      if (standsWithout(e.a, i) && standsWithout(e.b, i)) e.alive = false;
    }
  }

  void MarkCertainty() {
    BuildAdjacency();
    std::vector<char> alive(edges_.size());
    for (std::size_t i = 0; i < edges_.size(); ++i) alive[i] = edges_[i].alive ? 1 : 0;
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
      if (!edges_[i].alive) continue;
      std::vector<int> taken{i};
      std::vector<char> trial = alive;
      trial[i] = 0;
      bool needed = false;
      for (const Cover& c : covers_[i]) needed = !Count(c, -1) || needed;
      int removals = 1;
      if (!needed) {
        const bool finished = Cascade({edges_[i].a, edges_[i].b}, trial, [&](int e) {
          taken.push_back(e);
          bool covered = true;
          for (const Cover& c : covers_[e]) covered = Count(c, -1) && covered;
          if (!covered) needed = true;
          return covered && ++removals < kCascadeLimit;
        });
        if (!finished && !needed) needed = true;  // too far reaching to tell: keep it
      }
      for (const int e : taken)
        for (const Cover& c : covers_[e]) Count(c, +1);
      edges_[i].certain = needed;
    }
  }

  // ---- the report ----

  void Report(Wireframe& out) const {
    std::set<std::pair<int, int>> silhouettes = Silhouettes();
    for (const int d : present_) {
      const ViewDrawing& view = views_[d];
      for (int s = 0; s < static_cast<int>(view.segments.size()); ++s) {
        if (silhouettes.count({d, s}) != 0) continue;
        for (const ElementSource& source : view.segments[s].sources) {
          if (Uncovered(d, s, source.t0, source.t1)) {
            out.unexplained.push_back({source.face, source.index});
          }
        }
      }
      for (int c = 0; c < static_cast<int>(view.curves.size()); ++c) {
        const int pieces = static_cast<int>(QuadrantPieces(view.curves[c]).size());
        for (int k = 0; k < pieces; ++k) {
          if (Uncovered(d, kCurveBase + c * 8 + k, 0, 1)) {
            out.unexplained.push_back({view.curves[c].face, view.curves[c].index});
            break;
          }
        }
      }
    }
  }

  // Whether part of the stretch [t0, t1] of a drawn element is explained by no edge.
  bool Uncovered(int view, int element, double t0, double t1) const {
    const auto found = stretches_.find({view, element});
    if (found == stretches_.end()) return true;
    const Stretches& s = found->second;
    const double length = element >= kCurveBase ? 1.0 : SegmentLength(view, element);
    const double slack = tolerance_ / std::max(length, tolerance_);
    if (s.breaks.front() > t0 + slack || s.breaks.back() < t1 - slack) return true;
    for (std::size_t k = 0; k < s.count.size(); ++k) {
      const double from = std::max(s.breaks[k], t0), to = std::min(s.breaks[k + 1], t1);
      if (s.count[k] == 0 && to - from > slack) return true;
    }
    return false;
  }

  double SegmentLength(int view, int s) const {
    const ViewSegment& seg = views_[view].segments[s];
    return std::hypot(seg.b.u - seg.a.u, seg.b.v - seg.a.v);
  }

  // Segments drawn for the outline of a cylinder: parallel to a kept circle's axis, level
  // with the circle's extreme, ending at its depth. They are no edges, and need none.
  std::set<std::pair<int, int>> Silhouettes() const {
    std::set<std::pair<int, int>> found;
    for (const Edge& e : edges_) {
      if (!e.alive || !e.curve) continue;
      for (const SilhouetteEnd& end : SilhouetteEnds(*e.curve))
        found.insert({end.view, end.segment});
    }
    return found;
  }

  // The outline segments of a cylinder in the other views that end where this piece of one of
  // its circles reaches across: parallel to the cylinder's axis, level with the circle's
  // extreme, one end at the circle's depth.
  struct SilhouetteEnd {
    int view, segment, end;
  };
  std::vector<SilhouetteEnd> SilhouetteEnds(const CurvePiece& piece) const {
    std::vector<SilhouetteEnd> ends;
    const ViewDrawing& own = views_[piece.view];
    const Point3 axis = AxisVector(static_cast<Axis>(piece.view));
    for (const int i : present_) {
      if (i == piece.view) continue;
      const int shared = 3 - piece.view - i;
      const bool sharedIsU = own.axes.u == static_cast<Axis>(shared);
      for (const double extreme : sharedIsU ? std::array{0.0, 180.0} : std::array{90.0, 270.0}) {
        const bool reaches = (extreme >= piece.from - 1e-9 && extreme <= piece.to + 1e-9) ||
                             (extreme == 0.0 && piece.to >= 360 - 1e-9);
        if (!reaches) continue;
        const Point3 top =
            Lift(own.axes, PointOnCurve(own.curves[piece.curve], extreme), piece.depth);
        const Point2 q = In(i, top);
        for (const int s : Graph(i).SegmentsThrough(q)) {
          const ViewSegment& seg = views_[i].segments[s];
          const Point3 a = Lift(views_[i].axes, seg.a, 0), b = Lift(views_[i].axes, seg.b, 0);
          if (std::abs(Dot(Unit((b - a)), axis)) <= 0.999) continue;
          if (std::hypot(seg.a.u - q.u, seg.a.v - q.v) <= tolerance_) ends.push_back({i, s, 0});
          if (std::hypot(seg.b.u - q.u, seg.b.v - q.v) <= tolerance_) ends.push_back({i, s, 1});
        }
      }
    }
    return ends;
  }

  // ---- the result, with chains of collinear lines and pieces of one circle joined ----

  void Merge(Wireframe& out) const {
    const std::vector<Point3>& points = vertices_.Points();
    std::vector<char> used(edges_.size(), 0);
    // Lines: walk each chain through corners of exactly two collinear lines.
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
      const Edge& e = edges_[i];
      if (!e.alive || e.curve || used[i]) continue;
      used[i] = 1;
      bool certain = e.certain;
      int ends[2] = {e.a, e.b};
      for (int side = 0; side < 2; ++side) {
        int current = i;
        while (true) {
          const int v = ends[side];
          const std::vector<int> at = AliveLines(v);
          if (AliveCount(v) != 2 || at.size() != 2) break;
          const int next = at[0] == current ? at[1] : at[0];
          if (used[next] || !Smooth(edges_[current], edges_[next], v)) break;
          used[next] = 1;
          certain = certain && edges_[next].certain;
          ends[side] = edges_[next].a == v ? edges_[next].b : edges_[next].a;
          current = next;
        }
      }
      WireEdge line;
      line.from = points[ends[0]], line.to = points[ends[1]];
      line.certain = certain;
      out.edges.push_back(line);
    }
    // Curves: the pieces of one drawn curve at one depth, joined where they run on.
    std::map<std::tuple<int, int, long long>, std::vector<int>> groups;
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
      const Edge& e = edges_[i];
      if (!e.alive || !e.curve) continue;
      groups[{e.curve->view, e.curve->curve,
              CellIndex(e.curve->depth + tolerance_ / 2, tolerance_)}]
          .push_back(i);
    }
    for (auto& [key, members] : groups) {
      std::sort(members.begin(), members.end(),
                [&](int a, int b) { return edges_[a].curve->from < edges_[b].curve->from; });
      std::vector<std::vector<int>> runs;
      for (const int m : members) {
        if (!runs.empty() &&
            std::abs(edges_[runs.back().back()].curve->to - edges_[m].curve->from) < 1e-9) {
          runs.back().push_back(m);
        } else {
          runs.push_back({m});
        }
      }
      // A run ending at 360 goes on into one starting at 0.
      if (runs.size() > 1 && edges_[runs.back().back()].curve->to >= 360 - 1e-9 &&
          edges_[runs.front().front()].curve->from <= 1e-9) {
        runs.back().insert(runs.back().end(), runs.front().begin(), runs.front().end());
        runs.erase(runs.begin());
      }
      for (const std::vector<int>& run : runs) {
        const CurvePiece& first = *edges_[run.front()].curve;
        const CurvePiece& last = *edges_[run.back()].curve;
        double sweep = 0;
        bool certain = true;
        for (const int m : run) {
          sweep += edges_[m].curve->to - edges_[m].curve->from;
          certain = certain && edges_[m].certain;
        }
        WireEdge curve;
        curve.shape = sweep >= 360 - 1e-6 ? EdgeShape::Circle : EdgeShape::Arc;
        curve.centre = first.centre, curve.normal = first.normal, curve.radius = first.radius;
        curve.from = points[edges_[run.front()].a];
        curve.to = points[edges_[run.back()].b];
        curve.certain = certain;
        (void)last;
        out.edges.push_back(curve);
      }
    }
  }

  std::vector<int> AliveLines(int v) const {
    std::vector<int> lines;
    for (const int e : adjacency_[v]) {
      if (edges_[e].alive && !edges_[e].curve) lines.push_back(e);
    }
    return lines;
  }
  int AliveCount(int v) const {
    int n = 0;
    for (const int e : adjacency_[v]) n += edges_[e].alive ? 1 : 0;
    return n;
  }

  const std::array<ViewDrawing, 3>& views_;
  double tolerance_;
  std::vector<int> present_;
  std::array<std::optional<ViewGraph>, 3> graphs_;
  PointIndex3 vertices_;
  std::vector<Edge> edges_;
  std::set<std::pair<int, int>> lineKeys_;
  std::unordered_map<int, int> outlinePoints_;  // vertex → the axis of the cylinder it lies on
  std::vector<std::vector<int>> adjacency_;
  std::vector<std::vector<Cover>> covers_;
  std::map<std::pair<int, int>, Stretches> stretches_;
};

}  // namespace
}  // namespace wireframe

Wireframe ReconstructWireframe(const ModelState& model, const WireframeOptions& options) {
  Wireframe result;
  const double tolerance = options.tolerance > 0 ? options.tolerance : 0.01;
  std::array<wireframe::ViewDrawing, 3> views = wireframe::CollectViews(model, tolerance);
  for (const wireframe::ViewDrawing& view : views) result.directions += view.Empty() ? 0 : 1;
  if (result.directions < 2) return result;
  result.shifts = wireframe::AlignViews(views, tolerance);
  wireframe::RemoveDuplicateCurves(views, tolerance);
  wireframe::MergeCollinearSegments(views, tolerance);
  wireframe::Reconstruction(views, tolerance).Run(result);
  return result;
}

bool IsCentreLineLayer(std::string_view layer) {
  std::string upper(layer);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  static constexpr std::string_view kNames[] = {"CENTER", "CENTRE",
                                                "\x92\x86\x90\x53",           // 中心 in Shift-JIS
                                                "\xe4\xb8\xad\xe5\xbf\x83"};  // 中心 in UTF-8
  for (const std::string_view name : kNames) {
    if (upper.find(name) != std::string::npos) return true;
  }
  return upper == "CL" || upper == "C_L";
}

}  // namespace kelvo
