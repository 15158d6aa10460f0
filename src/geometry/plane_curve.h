// A plane curve as the arc fitting sees it: a point and a derivative over a parameter range, and
// the parameters where its tangent may turn abruptly. Ellipses and NURBS curves each offer one.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "geometry/point2.h"

namespace kelvo {

// Which side of a parameter a derivative is taken from; it matters only at a break, where the
// curve may have a corner.
enum class CurveSide { kBefore, kAfter };

struct PlaneCurve {
  std::function<Point2(double)> point;
  std::function<Point2(double, CurveSide)> derivative;
  double start = 0, end = 0;
  std::vector<double> breaks;  // increasing, strictly inside (start, end)
};

// The diagonal of the bounding box of points sampled along the curve: the size a tolerance
// relative to the curve is taken of. NaN when a sample is not finite.
double CurveSize(const PlaneCurve& curve);

// Plane vector helpers the curve code shares.
inline double Cross(Point2 a, Point2 b) {
  return a.u * b.v - a.v * b.u;
}
// `w` turned a quarter counter-clockwise.
inline Point2 LeftNormal(Point2 w) {
  return {-w.v, w.u};
}
// `w` scaled to length 1; a zero vector stays zero.
inline Point2 UnitOf(Point2 w) {
  const double length = Length(w);
  return length > 0 ? (1 / length) * w : w;
}
inline bool IsFinite(Point2 p) {
  return std::isfinite(p.u) && std::isfinite(p.v);
}

}  // namespace kelvo
