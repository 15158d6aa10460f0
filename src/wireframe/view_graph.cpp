// Vertices, crossings and the segment grid of one view.
#include "wireframe/view_graph.h"

#include <algorithm>
#include <cmath>

#include "geometry/angles.h"
#include "model/arc_angles.h"
#include "wireframe/tolerances.h"

namespace kelvo::wireframe {
namespace {

// Turns one view's segments and curves into a planar graph. The constructor merges segment ends,
// recorded ends and quadrant points into shared vertices, takes the extent from them and lays the
// segments into a grid of cells. Crossings come next, because the grid supplies the pairs to test,
// and the sorted orders last, because they must include the crossings. SegmentsThrough reads the
// same grid, so the drawing must outlive the graph and stay unchanged.
constexpr std::int64_t kCellRange = 1 << 26;  // cells per axis before keys would collide

// The point of segment ab nearest to p, as a parameter along ab clamped to [0, 1].
double NearestParameter(Point2 a, Point2 b, Point2 p) {
  const double du = b.u - a.u, dv = b.v - a.v;
  const double length2 = du * du + dv * dv;
  // A zero-length segment has no direction to project on; 0 stands for its end a and avoids
  // dividing by zero.
  if (length2 == 0) return 0;
  return std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / length2, 0.0, 1.0);
}

double DistanceToSegment(Point2 a, Point2 b, Point2 p) {
  return Distance(a + NearestParameter(a, b, p) * (b - a), p);
}

// Where segments ab and cd meet, ends and touching included; nothing for parallel ones.
std::optional<Point2> Crossing(Point2 a, Point2 b, Point2 c, Point2 d, double tolerance) {
  const double rU = b.u - a.u, rV = b.v - a.v, sU = d.u - c.u, sV = d.v - c.v;
  const double denominator = rU * sV - rV * sU;
  const double lengths = Distance(a, b) * Distance(c, d);
  // The denominator is the product of both lengths and the sine of the angle between them, so this
  // limits the angle whatever the lengths. A zero-length segment gives 0 <= 0 and leaves here too,
  // before the division.
  if (std::abs(denominator) <= kParallelSine * lengths) return std::nullopt;
  // For a (0, 0), b (10, 0), c (4, -5), d (4, 5) the denominator is 100 and t is 40 / 100, so p is
  // (4, 0). t is not clamped: segments that stop just short of each other still meet if p is
  // within the tolerance of both.
  const double t = ((c.u - a.u) * sV - (c.v - a.v) * sU) / denominator;
  const Point2 p{a.u + t * rU, a.v + t * rV};
  if (DistanceToSegment(a, b, p) > tolerance || DistanceToSegment(c, d, p) > tolerance) {
    return std::nullopt;
  }
  return p;
}

}  // namespace

// Cuts at multiples of 90°: a start of 30 with a sweep of 170 gives (30, 90), (90, 180), (180,
// 200). Angles may run past 360, as in (300, 360), (360, 420); PointOnCurve normalizes them.
std::vector<std::pair<double, double>> QuadrantPieces(const ViewCurve& curve) {
  const double start = curve.full ? 0 : NormalizedDegrees(curve.start);
  const double sweep = curve.full ? 360 : ArcSweep(curve.start, curve.end);
  std::vector<std::pair<double, double>> pieces;
  double from = start;
  const double end = start + sweep;
  while (from < end - kSameComputed) {
    // The small addition makes a start that is a rounding error below 90 count as 90, so that the
    // next cut is 180 and no sliver piece arises.
    double next = (std::floor(from / 90 + kSameComputed) + 1) * 90;
    next = std::min(next, end);
    if (next - from > kSameComputed) pieces.emplace_back(from, next);
    from = next;
  }
  return pieces;
}

Point2 PointOnCurve(const ViewCurve& curve, double degrees) {
  // Quadrant points exactly, so that they meet the silhouettes of other views.
  const double a = NormalizedDegrees(degrees);
  double c = std::cos(Radians(a)), s = std::sin(Radians(a));
  if (a == 0) c = 1, s = 0;
  if (a == 90) c = 0, s = 1;
  if (a == 180) c = -1, s = 0;
  if (a == 270) c = 0, s = -1;
  return {curve.centre.u + curve.radius * c, curve.centre.v + curve.radius * s};
}

ViewGraph::ViewGraph(const ViewDrawing& drawing, double tolerance)
    : drawing_(drawing), tolerance_(tolerance), vertices_(tolerance) {
  for (const ViewSegment& s : drawing.segments) {
    vertices_.Merge(s.a, tolerance);
    vertices_.Merge(s.b, tolerance);
  }
  for (const Point2& end : drawing.ends) vertices_.Merge(end, tolerance);
  for (const ViewCurve& curve : drawing.curves) {
    for (const auto& [from, to] : QuadrantPieces(curve)) {
      vertices_.Merge(PointOnCurve(curve, from), tolerance);
      vertices_.Merge(PointOnCurve(curve, to), tolerance);
    }
  }
  if (!Vertices().empty()) {
    // Starts from a real vertex, since the default corners (0, 0) and (-1, -1) would pull the
    // origin into the extent.
    low_ = high_ = Vertices().front();
    for (const Point2& p : Vertices()) {
      low_ = {std::min(low_.u, p.u), std::min(low_.v, p.v)};
      high_ = {std::max(high_.u, p.u), std::max(high_.v, p.v)};
    }
  }
  BuildGrid();
  AddCrossings();
  for (int axis = 0; axis < 2; ++axis) {
    std::vector<int>& order = sorted_[axis];
    order.resize(Vertices().size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      return axis == 0 ? Vertices()[a].u < Vertices()[b].u : Vertices()[a].v < Vertices()[b].v;
    });
  }
}

std::int64_t ViewGraph::CellOf(double u, double v) const {
  return CellKey(CellIndex(u - originU_, cellSize_), CellIndex(v - originV_, cellSize_));
}

// Both indexes stay below 2^26, so each pair has its own key below 2^52: (3, 5) gives 3 * 67108864
// + 5 = 201326597. Clamping sends a point far outside to a border cell, where the distance test in
// SegmentsThrough still decides.
std::int64_t ViewGraph::CellKey(std::int64_t u, std::int64_t v) {
  return std::clamp<std::int64_t>(u, 0, kCellRange - 1) * kCellRange +
         std::clamp<std::int64_t>(v, 0, kCellRange - 1);
}

void ViewGraph::BuildGrid() {
  const std::vector<ViewSegment>& segments = drawing_.segments;
  if (segments.empty()) return;
  double minU = segments[0].a.u, maxU = minU, minV = segments[0].a.v, maxV = minV;
  for (const ViewSegment& s : segments) {
    for (const Point2& p : {s.a, s.b}) {
      minU = std::min(minU, p.u), maxU = std::max(maxU, p.u);
      minV = std::min(minV, p.v), maxV = std::max(maxV, p.v);
    }
  }
  const double extent = std::max({maxU - minU, maxV - minV, tolerance_});
  // Aims at about one cell per segment: 100 segments over an extent of 200 give cells of 20. The
  // lower bounds tie the cell to the tolerance and let the extent span at most 2^25 cells, which
  // keeps the indexes within kCellRange.
  cellSize_ = std::max(extent / std::max(1.0, std::sqrt(static_cast<double>(segments.size()))),
                       std::max(kGridCellMatches * tolerance_, extent / (kCellRange / 2)));
  originU_ = minU - 2 * cellSize_, originV_ = minV - 2 * cellSize_;

  std::vector<std::int64_t> cells;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const ViewSegment& s = segments[i];
    // Walk the segment in half cells; each cell it passes and its neighbours hold it, so that
    // a point within the tolerance finds it in its own cell. Neighbours by index: a point on a
    // cell's border may round into either cell.
    const int steps = static_cast<int>(std::ceil(Distance(s.a, s.b) / (cellSize_ / 2))) + 1;
    cells.clear();
    for (int k = 0; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const double u = s.a.u + t * (s.b.u - s.a.u), v = s.a.v + t * (s.b.v - s.a.v);
      const std::int64_t cu = CellIndex(u - originU_, cellSize_);
      const std::int64_t cv = CellIndex(v - originV_, cellSize_);
      for (const std::int64_t du : {-1, 0, 1}) {
        for (const std::int64_t dv : {-1, 0, 1}) cells.push_back(CellKey(cu + du, cv + dv));
      }
    }
    // Successive samples repeat cells; without this a segment would be listed twice in a cell and
    // SegmentsThrough would return it twice.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    for (const std::int64_t cell : cells) grid_[cell].push_back(static_cast<int>(i));
  }
}

void ViewGraph::AddCrossings() {
  const std::vector<ViewSegment>& segments = drawing_.segments;
  // Each pair of segments that share a cell, once.
  std::vector<std::uint64_t> pairs;
  for (const auto& [cell, members] : grid_) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      for (std::size_t j = i + 1; j < members.size(); ++j) {
        const auto a = static_cast<std::uint32_t>(std::min(members[i], members[j]));
        const auto b = static_cast<std::uint32_t>(std::max(members[i], members[j]));
        pairs.push_back(std::uint64_t{a} << 32 | b);
      }
    }
  }
  // Sorting brings repeats together and also fixes the order in which crossings become vertices,
  // which would otherwise follow the hash map's unspecified order.
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  for (const std::uint64_t pair : pairs) {
    const ViewSegment& s = segments[pair >> 32];
    const ViewSegment& t = segments[pair & 0xffffffffu];
    if (const auto p = Crossing(s.a, s.b, t.a, t.b, tolerance_)) {
      vertices_.Merge(*p, tolerance_);
    }
  }
}

std::vector<int> ViewGraph::SegmentsThrough(Point2 p) const {
  std::vector<int> through;
  const auto found = grid_.find(CellOf(p.u, p.v));
  if (found == grid_.end()) return through;
  for (const int i : found->second) {
    const ViewSegment& s = drawing_.segments[i];
    if (DistanceToSegment(s.a, s.b, p) <= tolerance_) through.push_back(i);
  }
  return through;
}

}  // namespace kelvo::wireframe
