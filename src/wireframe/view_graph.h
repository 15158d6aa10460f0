// One view as a planar graph: its vertices (ends, quadrant points, crossings) and, for any
// point, the segments it lies on. Lookups hash or grid the plane, never compare all pairs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "wireframe/view_drawing.h"

namespace kelvo::wireframe {

// The cell of `value` in cells of `size`, saturating far out: a coordinate too large for any
// drawing shares its cell rather than overflow.
inline std::int64_t CellIndex(double value, double size) {
  const double cell = std::floor(value / size);
  return cell != cell ? 0 : static_cast<std::int64_t>(std::clamp(cell, -1e15, 1e15));
}

// Points merged within a tolerance, found again by hashing cells of that size.
class PointIndex2 {
 public:
  explicit PointIndex2(double tolerance) : tolerance_(tolerance) {}
  // The index of a point within the tolerance of `p`, adding `p` if there is none.
  int Insert(Point2 p);
  std::optional<int> Find(Point2 p) const;
  const std::vector<Point2>& Points() const { return points_; }

 private:
  std::int64_t CellKey(std::int64_t cu, std::int64_t cv) const;
  std::int64_t Cell(double value) const;

  double tolerance_;
  std::vector<Point2> points_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

class ViewGraph {
 public:
  ViewGraph(const ViewDrawing& drawing, double tolerance);

  const ViewDrawing& Drawing() const { return drawing_; }
  const std::vector<Point2>& Vertices() const { return vertices_.Points(); }
  std::optional<int> VertexAt(Point2 p) const { return vertices_.Find(p); }
  // The segments `p` lies on, ends included, within the tolerance.
  std::vector<int> SegmentsThrough(Point2 p) const;
  // Vertex indexes sorted by their u (axis 0) or v (axis 1) coordinate.
  const std::vector<int>& VerticesSortedBy(int axis) const { return sorted_[axis]; }
  double Tolerance() const { return tolerance_; }

 private:
  void BuildGrid();
  std::int64_t CellOf(double u, double v) const;
  void AddCrossings();

  const ViewDrawing& drawing_;
  double tolerance_;
  PointIndex2 vertices_;
  double cellSize_ = 1, originU_ = 0, originV_ = 0;
  std::unordered_map<std::int64_t, std::vector<int>> grid_;  // cell → segments
  std::vector<int> sorted_[2];
};

// The quadrant points and ends of a curve split into pieces of at most 90°, each running
// counter-clockwise from its first to its second angle.
std::vector<std::pair<double, double>> QuadrantPieces(const ViewCurve& curve);
Point2 PointOnCurve(const ViewCurve& curve, double degrees);

}  // namespace kelvo::wireframe
