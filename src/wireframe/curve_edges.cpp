// Candidate edges on circles: a quadrant piece of a view's curve at a depth where, in each
// other view, both its ends fall on one drawn segment.
#include <algorithm>

#include "model/arc_angles.h"
#include "wireframe/candidate_edges.h"

namespace kelvo::wireframe {
namespace {

bool SameDrawnAngle(double a, double b) {
  const double difference = NormalizedDegrees(a - b);
  return difference < kSameDrawnDegrees || difference > 360 - kSameDrawnDegrees;
}

// Depths at which the other views have a vertex level with one of the piece's ends.
std::vector<double> CurveDepths(const ViewSet& views, int d, Point2 e0, Point2 e1,
                                double tolerance) {
  std::vector<double> depths;
  for (const int i : views.Present()) {
    if (i == d) continue;
    const int shared = 3 - d - i;
    const int inD = CoordinateAlong(views.View(d).axes, shared);
    const int inI = CoordinateAlong(views.View(i).axes, shared);
    const ViewGraph& g = views.Graph(i);
    const std::vector<int>& sorted = g.VerticesSortedBy(inI);
    for (const Point2 e : {e0, e1}) {
      const double s = e[inD];
      auto it = std::lower_bound(sorted.begin(), sorted.end(), s - tolerance,
                                 [&](int v, double x) { return g.Vertices()[v][inI] < x; });
      for (; it != sorted.end(); ++it) {
        const Point2 p = g.Vertices()[*it];
        if (p[inI] > s + tolerance) break;
        depths.push_back(p[1 - inI]);
      }
    }
  }
  std::sort(depths.begin(), depths.end());
  std::vector<double> distinct;
  for (const double depth : depths) {
    if (distinct.empty() || depth - distinct.back() > tolerance) distinct.push_back(depth);
  }
  return distinct;
}

bool SeenAsStretchElsewhere(const ViewSet& views, int d, const Point3& p0, const Point3& p1) {
  for (const int i : views.Present()) {
    if (i != d && !views.CommonCarrier(i, views.In(i, p0), views.In(i, p1))) return false;
  }
  return true;
}

}  // namespace

void FindCurveEdges(const ViewSet& views, PointHash3& points, const Tolerances& tolerances,
                    std::vector<CandidateEdge>& edges, std::vector<std::int8_t>& cylinderAxis) {
  const double tolerance = tolerances.match;
  const auto markCylinder = [&](int vertex, int axis) {
    if (cylinderAxis.size() <= static_cast<std::size_t>(vertex)) {
      cylinderAxis.resize(static_cast<std::size_t>(vertex) + 1, kNoCylinder);
    }
    cylinderAxis[vertex] = static_cast<std::int8_t>(axis);
  };
  for (const int d : views.Present()) {
    const ViewDrawing& view = views.View(d);
    const Point3 normal = Cross(AxisVector(static_cast<std::size_t>(view.axes.u)),
                                AxisVector(static_cast<std::size_t>(view.axes.v)));
    for (int c = 0; c < static_cast<int>(view.curves.size()); ++c) {
      const ViewCurve& curve = view.curves[c];
      const auto isEnd = [&](double angle) {
        return !curve.full &&
               (SameDrawnAngle(angle, curve.start) || SameDrawnAngle(angle, curve.end));
      };
      const std::vector<std::pair<double, double>> pieces = QuadrantPieces(curve);
      for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
        const auto [from, to] = pieces[k];
        const Point2 e0 = PointOnCurve(curve, from), e1 = PointOnCurve(curve, to);
        for (const double depth : CurveDepths(views, d, e0, e1, tolerance)) {
          const Point3 p0 = Lift(view.axes, e0, depth), p1 = Lift(view.axes, e1, depth);
          if (!SeenAsStretchElsewhere(views, d, p0, p1)) continue;
          const CurvePiece piece{
              d, c, k, depth, from, to, Lift(view.axes, curve.centre, depth), normal, curve.radius};
          const int a = points.Merge(p0, tolerance), b = points.Merge(p1, tolerance);
          edges.push_back({a, b, piece});
          // A line along the axis from a point inside the circle's run runs over the
          // cylinder; from an arc's end it may be the edge where a rounded face meets a flat one.
          if (!isEnd(from)) markCylinder(a, d);
          if (!isEnd(to)) markCylinder(b, d);
        }
      }
    }
  }
}

}  // namespace kelvo::wireframe
