// Elliptic arcs given by two conjugate semi-diameters, as DXF ellipses and transformed circles
// come: P(t) = centre + U cos t + V sin t for t in [t0, t1].
#pragma once

#include <numbers>
#include <optional>

#include "geometry/affine2.h"
#include "geometry/plane_curve.h"
#include "geometry/point2.h"

namespace kelvo {

// t1 > t0 and t1 - t0 <= 2 pi; the arc is the whole ellipse when the difference is 2 pi. U and V
// need not be perpendicular: an affine map keeps them conjugate, not perpendicular.
struct EllipseArc2 {
  Point2 centre, u, v;
  double t0 = 0, t1 = 2 * std::numbers::pi;

  Point2 PointAt(double t) const;
  Point2 DerivativeAt(double t) const;
  bool IsFull() const;
  // Exact: the map moves the centre and both semi-diameters; the parameters stay.
  EllipseArc2 Transformed(const Affine2& map) const;
};

// The same ellipse with perpendicular semi-diameters: P(t) = centre + major cos(t - shift)
// + minor sin(t - shift), |major| >= |minor|.
struct EllipseAxes {
  Point2 major, minor;
  double shift = 0;
};
EllipseAxes PrincipalAxes(const EllipseArc2& arc);

// A circular arc that runs counter-clockwise from startDegrees to endDegrees: startDegrees in
// [0, 360), endDegrees - startDegrees in (0, 360], 360 for a whole circle.
struct CircleArc2 {
  Point2 centre;
  double radius = 0;
  double startDegrees = 0, endDegrees = 360;
};

// The arc as a circular one when |U| = |V| and U is perpendicular to V within
// `relativeTolerance`. An arc parametrised clockwise (a mirrored one) gives its ends swapped, so
// that it still runs counter-clockwise.
std::optional<CircleArc2> AsCircleArc(const EllipseArc2& arc, double relativeTolerance);

// The DXF ELLIPSE: the major axis as the vector from the centre to its end, the minor axis
// `ratio` times it turned +90 degrees, parameters counter-clockwise from the major axis; an end
// at or before the start wraps through 2 pi. Empty for non-finite values, a zero major axis or
// a ratio that is not positive.
std::optional<EllipseArc2> EllipseFromDxf(Point2 centre, Point2 majorAxis, double ratio,
                                          double startParameter, double endParameter);

PlaneCurve AsPlaneCurve(const EllipseArc2& arc);

}  // namespace kelvo
