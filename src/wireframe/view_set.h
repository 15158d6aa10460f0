// The views the reconstruction works on, prepared once: each direction's drawing and its
// graph, which directions have a view, and moving points between the views and space.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "geometry/vector3.h"
#include "wireframe/view_drawing.h"
#include "wireframe/view_graph.h"

namespace kelvo::wireframe {

class ViewSet {
 public:
  ViewSet(std::array<ViewDrawing, 3> views, double tolerance);
  // The graphs refer to the drawings held here.
  ViewSet(const ViewSet&) = delete;
  ViewSet& operator=(const ViewSet&) = delete;

  const ViewDrawing& View(int d) const { return views_[d]; }
  const ViewGraph& Graph(int d) const { return *graphs_[d]; }
  // The directions (0 X, 1 Y, 2 Z) that have a view, in that order.
  const std::vector<int>& Present() const { return present_; }
  double Tolerance() const { return tolerance_; }
  // Whether some view draws no hidden lines, and so may leave out what it hides.
  bool LeavesOutHidden() const;

  // A point in space as view `d` shows it.
  Point2 In(int d, const Point3& p) const { return Project(views_[d].axes, p); }
  // Whether view `d` may leave out point `p` because it hides it from both sides: the view
  // draws no hidden lines, `p` falls within what it shows, and `p` lies between the object's
  // near and far ends along `d`.
  bool MayHide(int d, const Point3& p) const;
  // Which end of the object along `axis` lies at `value` (EndBit), or 0.
  std::uint8_t EndAt(int axis, double value) const;
  // A segment of view `d` that both points lie on.
  std::optional<int> CommonCarrier(int d, Point2 q0, Point2 q1) const;

 private:
  std::array<ViewDrawing, 3> views_;
  double tolerance_;
  std::vector<int> present_;
  std::array<std::optional<ViewGraph>, 3> graphs_;
  static constexpr double kHuge = 1e300;
  Point3 low_{kHuge, kHuge, kHuge}, high_{-kHuge, -kHuge, -kHuge};  // the object's extent
};

// A point of a view's plane at `depth` along the direction it looks.
Point3 Lift(const FaceAxes& axes, Point2 p, double depth);

// Which of a view's two coordinates (0 u, 1 v) runs along `axis`.
inline int CoordinateAlong(const FaceAxes& axes, int axis) {
  return axes.u == static_cast<Axis>(axis) ? 0 : 1;
}

}  // namespace kelvo::wireframe
