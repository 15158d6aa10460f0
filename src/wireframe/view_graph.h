// One view as a planar graph: its vertices (ends, quadrant points, crossings) and, for any
// point, the segments it lies on. Lookups hash or grid the plane, never compare all pairs.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "geometry/spatial_hash.h"
#include "wireframe/view_drawing.h"

namespace kelvo::wireframe {

class ViewGraph {
 public:
  ViewGraph(const ViewDrawing& drawing, double tolerance);

  const ViewDrawing& Drawing() const { return drawing_; }
  const std::vector<Point2>& Vertices() const { return vertices_.Points(); }
  // The vertex nearest to `p` within the tolerance.
  std::optional<int> VertexAt(Point2 p) const { return vertices_.Nearest(p, tolerance_); }
  // The segments `p` lies on, ends included, within the tolerance.
  std::vector<int> SegmentsThrough(Point2 p) const;
  // Vertex indexes sorted by their u (axis 0) or v (axis 1) coordinate.
  const std::vector<int>& VerticesSortedBy(int axis) const { return sorted_[axis]; }
  double Tolerance() const { return tolerance_; }
  // Whether the view may hide a point there from both sides without drawing it: it draws no
  // hidden lines and the point falls within what it shows of the object.
  bool MayHide(Point2 p) const {
    return !drawing_.hiddenLinesDrawn && p.u >= low_.u - tolerance_ &&
           p.u <= high_.u + tolerance_ && p.v >= low_.v - tolerance_ && p.v <= high_.v + tolerance_;
  }

 private:
  void BuildGrid();
  std::int64_t CellOf(double u, double v) const;
  static std::int64_t CellKey(std::int64_t u, std::int64_t v);  // cell indexes, clamped
  void AddCrossings();

  const ViewDrawing& drawing_;
  double tolerance_;
  PointHash2 vertices_;
  double cellSize_ = 1, originU_ = 0, originV_ = 0;
  std::unordered_map<std::int64_t, std::vector<int>> grid_;  // cell → segments
  std::vector<int> sorted_[2];
  Point2 low_{0, 0}, high_{-1, -1};  // the drawing's extent; none: nothing inside
};

// The quadrant points and ends of a curve split into pieces of at most 90°, each running
// counter-clockwise from its first to its second angle.
std::vector<std::pair<double, double>> QuadrantPieces(const ViewCurve& curve);
Point2 PointOnCurve(const ViewCurve& curve, double degrees);

}  // namespace kelvo::wireframe
