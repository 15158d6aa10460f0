// NURBS curves in the plane, as DXF splines carry them: checked on construction, evaluated by
// their basis functions, moved exactly by affine maps.
#pragma once

#include <optional>
#include <vector>

#include "geometry/affine2.h"
#include "geometry/plane_curve.h"
#include "geometry/point2.h"

namespace kelvo {

class NurbsCurve2 {
 public:
  // Higher degrees do not occur in drawings; the bound keeps evaluation cheap.
  static constexpr int kMaxDegree = 25;

  // The curve, or nothing when the data do not make one: degree outside [1, kMaxDegree], fewer
  // than degree + 1 control points, knots != controls + degree + 1, decreasing knots, a knot
  // repeated more than degree + 1 times (more than degree inside the range, where the curve
  // would come apart), an empty parameter range, weights neither empty (all 1) nor one per
  // control point, a weight that is not positive, or any value that is not finite.
  static std::optional<NurbsCurve2> Make(int degree, std::vector<double> knots,
                                         std::vector<Point2> controls,
                                         std::vector<double> weights = {});

  int Degree() const { return degree_; }
  const std::vector<double>& Knots() const { return knots_; }
  const std::vector<Point2>& Controls() const { return controls_; }
  const std::vector<double>& Weights() const { return weights_; }  // one per control point

  // The parameter range [knots[degree], knots[controls]]; parameters outside are clamped to it.
  double StartParameter() const;
  double EndParameter() const;
  // The distinct knots strictly inside the range: where the curve may be only C0 or C1.
  std::vector<double> InteriorKnots() const;

  Point2 PointAt(double t) const;
  // At an interior knot the derivative of the span before or after it, as `side` says.
  Point2 DerivativeAt(double t, CurveSide side = CurveSide::kAfter) const;

  // Exact: an affine map commutes with the weighted sums, so it moves the control points only.
  NurbsCurve2 Transformed(const Affine2& map) const;

 private:
  NurbsCurve2() = default;
  // The index k of the span [knots[k], knots[k+1]) holding t, degree <= k < controls.
  int SpanOf(double t, CurveSide side) const;
  void Evaluate(double t, CurveSide side, Point2* point, Point2* derivative) const;

  int degree_ = 1;
  std::vector<double> knots_;
  std::vector<Point2> controls_;
  std::vector<double> weights_;
};

PlaneCurve AsPlaneCurve(const NurbsCurve2& curve);

}  // namespace kelvo
