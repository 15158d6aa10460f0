// ViewSet.
#include "wireframe/view_set.h"

#include <algorithm>

namespace kelvo::wireframe {

ViewSet::ViewSet(std::array<ViewDrawing, 3> views, double tolerance)
    : views_(std::move(views)), tolerance_(tolerance) {
  for (int d = 0; d < 3; ++d) {
    if (views_[d].Empty()) continue;
    present_.push_back(d);
    graphs_[d].emplace(views_[d], tolerance);
  }
}

std::optional<int> ViewSet::CommonCarrier(int d, Point2 q0, Point2 q1) const {
  const std::vector<int> a = Graph(d).SegmentsThrough(q0);
  const std::vector<int> b = Graph(d).SegmentsThrough(q1);
  for (const int s : a) {
    if (std::find(b.begin(), b.end(), s) != b.end()) return s;
  }
  return std::nullopt;
}

Point3 Lift(const FaceAxes& axes, Point2 p, double depth) {
  Point3 q{};
  q[static_cast<std::size_t>(axes.u)] = p.u;
  q[static_cast<std::size_t>(axes.v)] = p.v;
  q[static_cast<std::size_t>(axes.fixed)] = depth;
  return q;
}

}  // namespace kelvo::wireframe
