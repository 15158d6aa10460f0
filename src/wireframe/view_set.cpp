// ViewSet.
#include "wireframe/view_set.h"

#include <algorithm>
#include <cmath>

namespace kelvo::wireframe {

// Keeps the views that draw something, builds a graph for each and answers questions that need
// several views at once. The constructor moves the drawings in first, since each graph keeps a
// reference to the one stored here, then widens the object's extent from the graphs' vertices;
// MayHide and EndAt test against that extent.
ViewSet::ViewSet(std::array<ViewDrawing, 3> views, double tolerance)
    : views_(std::move(views)), tolerance_(tolerance) {
  for (int d = 0; d < 3; ++d) {
    if (views_[d].Empty()) continue;
    present_.push_back(d);
    graphs_[d].emplace(views_[d], tolerance);
  }
  // The object's extent along each axis, from the views that show that axis.
  for (const int d : present_) {
    for (const Point2& p : graphs_[d]->Vertices()) {
      for (int k = 0; k < 2; ++k) {
        const auto axis = static_cast<std::size_t>(k == 0 ? views_[d].axes.u : views_[d].axes.v);
        low_[axis] = std::min(low_[axis], p[k]);
        high_[axis] = std::max(high_[axis], p[k]);
      }
    }
  }
}

bool ViewSet::LeavesOutHidden() const {
  return std::ranges::any_of(present_, [&](int d) { return !views_[d].hiddenLinesDrawn; });
}

bool ViewSet::MayHide(int d, const Point3& p) const {
  // A point at the object's near or far end is in sight from that side.
  const auto axis = static_cast<std::size_t>(d);
  // The extent along d comes from the other views. Without one it keeps its starting limits, low
  // above high, and the answer is false.
  return p[axis] > low_[axis] + tolerance_ && p[axis] < high_[axis] - tolerance_ &&
         Graph(d).MayHide(In(d, p));
}

std::uint8_t ViewSet::EndAt(int axis, double value) const {
  const auto a = static_cast<std::size_t>(axis);
  // Tested first, so an object thinner than the tolerance reports its low end.
  if (std::abs(value - low_[a]) <= tolerance_) return EndBit(-1);
  if (std::abs(value - high_[a]) <= tolerance_) return EndBit(1);
  return 0;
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
