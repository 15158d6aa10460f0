// Vertices, crossings and the segment grid of one view.
#include "wireframe/view_graph.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "model/arc_angles.h"

namespace kelvo::wireframe {
namespace {

constexpr std::int64_t kCellRange = 1 << 26;  // cells per axis before keys would collide

// The point of segment ab nearest to p, as a parameter along ab clamped to [0, 1].
double NearestParameter(Point2 a, Point2 b, Point2 p) {
  const double du = b.u - a.u, dv = b.v - a.v;
  const double length2 = du * du + dv * dv;
  if (length2 == 0) return 0;
  return std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / length2, 0.0, 1.0);
}

double DistanceToSegment(Point2 a, Point2 b, Point2 p) {
  const double t = NearestParameter(a, b, p);
  return std::hypot(a.u + t * (b.u - a.u) - p.u, a.v + t * (b.v - a.v) - p.v);
}

// Where segments ab and cd meet, ends and touching included; nothing for parallel ones.
std::optional<Point2> Crossing(Point2 a, Point2 b, Point2 c, Point2 d, double tolerance) {
  const double rU = b.u - a.u, rV = b.v - a.v, sU = d.u - c.u, sV = d.v - c.v;
  const double denominator = rU * sV - rV * sU;
  const double lengths = std::hypot(rU, rV) * std::hypot(sU, sV);
  if (std::abs(denominator) <= 1e-12 * lengths) return std::nullopt;
  const double t = ((c.u - a.u) * sV - (c.v - a.v) * sU) / denominator;
  const Point2 p{a.u + t * rU, a.v + t * rV};
  if (DistanceToSegment(a, b, p) > tolerance || DistanceToSegment(c, d, p) > tolerance) {
    return std::nullopt;
  }
  return p;
}

}  // namespace

std::int64_t PointIndex2::Cell(double value) const {
  return CellIndex(value, tolerance_);
}

std::int64_t PointIndex2::CellKey(std::int64_t cu, std::int64_t cv) const {
  // Unsigned arithmetic: the hash may wrap.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(cu) * 0x9E3779B1ULL +
                                   static_cast<std::uint64_t>(cv));
}

std::optional<int> PointIndex2::Find(Point2 p) const {
  const std::int64_t cu = Cell(p.u), cv = Cell(p.v);
  std::optional<int> best;
  double bestDistance = tolerance_;
  for (std::int64_t du = -1; du <= 1; ++du) {
    for (std::int64_t dv = -1; dv <= 1; ++dv) {
      const auto found = cells_.find(CellKey(cu + du, cv + dv));
      if (found == cells_.end()) continue;
      for (const int i : found->second) {
        const double distance = std::hypot(points_[i].u - p.u, points_[i].v - p.v);
        if (distance <= bestDistance) bestDistance = distance, best = i;
      }
    }
  }
  return best;
}

int PointIndex2::Insert(Point2 p) {
  if (const std::optional<int> found = Find(p)) return *found;
  const int index = static_cast<int>(points_.size());
  points_.push_back(p);
  cells_[CellKey(Cell(p.u), Cell(p.v))].push_back(index);
  return index;
}

std::vector<std::pair<double, double>> QuadrantPieces(const ViewCurve& curve) {
  const double start = curve.full ? 0 : NormalizedDegrees(curve.start);
  const double sweep = curve.full ? 360 : ArcSweep(curve.start, curve.end);
  std::vector<std::pair<double, double>> pieces;
  double from = start;
  const double end = start + sweep;
  while (from < end - 1e-9) {
    double next = (std::floor(from / 90 + 1e-9) + 1) * 90;
    next = std::min(next, end);
    if (next - from > 1e-9) pieces.emplace_back(from, next);
    from = next;
  }
  return pieces;
}

Point2 PointOnCurve(const ViewCurve& curve, double degrees) {
  // Quadrant points exactly, so that they meet the silhouettes of other views.
  const double a = NormalizedDegrees(degrees);
  double c = std::cos(a * std::numbers::pi / 180), s = std::sin(a * std::numbers::pi / 180);
  if (a == 0) c = 1, s = 0;
  if (a == 90) c = 0, s = 1;
  if (a == 180) c = -1, s = 0;
  if (a == 270) c = 0, s = -1;
  return {curve.centre.u + curve.radius * c, curve.centre.v + curve.radius * s};
}

ViewGraph::ViewGraph(const ViewDrawing& drawing, double tolerance)
    : drawing_(drawing), tolerance_(tolerance), vertices_(tolerance) {
  for (const ViewSegment& s : drawing.segments) {
    vertices_.Insert(s.a);
    vertices_.Insert(s.b);
  }
  for (const Point2& end : drawing.ends) vertices_.Insert(end);
  for (const ViewCurve& curve : drawing.curves) {
    for (const auto& [from, to] : QuadrantPieces(curve)) {
      vertices_.Insert(PointOnCurve(curve, from));
      vertices_.Insert(PointOnCurve(curve, to));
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
  const auto cell = [&](double value, double origin) {
    return std::clamp<std::int64_t>(CellIndex(value - origin, cellSize_), 0, kCellRange - 1);
  };
  return cell(u, originU_) * kCellRange + cell(v, originV_);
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
  cellSize_ = std::max(extent / std::max(1.0, std::sqrt(static_cast<double>(segments.size()))),
                       std::max(16 * tolerance_, extent / (kCellRange / 2)));
  originU_ = minU - 2 * cellSize_, originV_ = minV - 2 * cellSize_;

  for (std::size_t i = 0; i < segments.size(); ++i) {
    const ViewSegment& s = segments[i];
    // Walk the segment in half cells; each cell it passes and its neighbours hold it, so that
    // a point within the tolerance finds it in its own cell.
    const double length = std::hypot(s.b.u - s.a.u, s.b.v - s.a.v);
    const int steps = static_cast<int>(std::ceil(length / (cellSize_ / 2))) + 1;
    std::set<std::int64_t> cells;
    for (int k = 0; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const double u = s.a.u + t * (s.b.u - s.a.u), v = s.a.v + t * (s.b.v - s.a.v);
      for (const double du : {-cellSize_, 0.0, cellSize_}) {
        for (const double dv : {-cellSize_, 0.0, cellSize_}) cells.insert(CellOf(u + du, v + dv));
      }
    }
    for (const std::int64_t cell : cells) grid_[cell].push_back(static_cast<int>(i));
  }
}

void ViewGraph::AddCrossings() {
  const std::vector<ViewSegment>& segments = drawing_.segments;
  std::set<std::pair<int, int>> tried;
  for (const auto& [cell, members] : grid_) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      for (std::size_t j = i + 1; j < members.size(); ++j) {
        const int a = std::min(members[i], members[j]), b = std::max(members[i], members[j]);
        if (!tried.emplace(a, b).second) continue;
        const ViewSegment& s = segments[a];
        const ViewSegment& t = segments[b];
        if (const auto p = Crossing(s.a, s.b, t.a, t.b, tolerance_)) vertices_.Insert(*p);
      }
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
