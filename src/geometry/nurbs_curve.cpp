// NURBS curves: checks, the basis functions and their derivatives (Piegl and Tiller, "The NURBS
// Book", algorithms A2.1 and A2.2), and the rational point and derivative.
#include "geometry/nurbs_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace kelvo {
namespace {

using Basis = std::array<double, NurbsCurve2::kMaxDegree + 1>;

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
}

// Knots never decrease, and no value repeats more often than the curve stays connected.
bool KnotsAreSound(const std::vector<double>& knots, int degree, std::size_t controls) {
  const double first = knots[degree], last = knots[controls];
  if (!(first < last)) return false;
  std::size_t run = 1;
  for (std::size_t i = 1; i < knots.size(); ++i) {
    if (knots[i] < knots[i - 1]) return false;
    run = knots[i] == knots[i - 1] ? run + 1 : 1;
    const bool inside = knots[i] > first && knots[i] < last;
    if (run > static_cast<std::size_t>(degree) + (inside ? 0 : 1)) return false;
  }
  return true;
}

// A2.2: the degree-p functions N[k-p .. k] at t, and in `lower` the degree-(p-1) functions
// N[k-p+1 .. k], which give their derivatives.
void BasisFunctions(const std::vector<double>& knots, int span, int degree, double t, Basis& basis,
                    Basis& lower) {
  Basis left{}, right{};
  basis[0] = 1;
  lower[0] = 1;
  for (int j = 1; j <= degree; ++j) {
    if (j == degree) lower = basis;
    left[j] = t - knots[span + 1 - j];
    right[j] = knots[span + j] - t;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double term = basis[r] / (right[r + 1] + left[j - r]);
      basis[r] = saved + right[r + 1] * term;
      saved = left[j - r] * term;
    }
    basis[j] = saved;
  }
}

}  // namespace

std::optional<NurbsCurve2> NurbsCurve2::Make(int degree, std::vector<double> knots,
                                             std::vector<Point2> controls,
                                             std::vector<double> weights) {
  if (degree < 1 || degree > kMaxDegree) return std::nullopt;
  const std::size_t count = controls.size();
  if (count < static_cast<std::size_t>(degree) + 1) return std::nullopt;
  if (knots.size() != count + degree + 1) return std::nullopt;
  if (weights.empty()) weights.assign(count, 1.0);
  if (weights.size() != count) return std::nullopt;
  if (!AllFinite(knots) || !AllFinite(weights)) return std::nullopt;
  if (!std::all_of(controls.begin(), controls.end(), [](Point2 p) { return IsFinite(p); })) {
    return std::nullopt;
  }
  if (!std::all_of(weights.begin(), weights.end(), [](double w) { return w > 0; })) {
    return std::nullopt;
  }
  if (!KnotsAreSound(knots, degree, count)) return std::nullopt;
  NurbsCurve2 curve;
  curve.degree_ = degree;
  curve.knots_ = std::move(knots);
  curve.controls_ = std::move(controls);
  curve.weights_ = std::move(weights);
  return curve;
}

double NurbsCurve2::StartParameter() const {
  return knots_[degree_];
}

double NurbsCurve2::EndParameter() const {
  return knots_[controls_.size()];
}

std::vector<double> NurbsCurve2::InteriorKnots() const {
  std::vector<double> interior;
  for (const double knot : knots_) {
    if (knot > StartParameter() && knot < EndParameter() &&
        (interior.empty() || interior.back() != knot)) {
      interior.push_back(knot);
    }
  }
  return interior;
}

int NurbsCurve2::SpanOf(double t, CurveSide side) const {
  const int last = static_cast<int>(controls_.size()) - 1;
  const auto first = knots_.begin() + degree_;
  int span;
  if (side == CurveSide::kAfter) {
    span =
        static_cast<int>(std::upper_bound(first, knots_.begin() + last + 2, t) - knots_.begin()) -
        1;
    span = std::clamp(span, degree_, last);
    while (span > degree_ && knots_[span] == knots_[span + 1]) --span;
  } else {
    span = static_cast<int>(std::lower_bound(first + 1, knots_.begin() + last + 2, t) -
                            knots_.begin()) -
           1;
    span = std::clamp(span, degree_, last);
    while (span < last && knots_[span] == knots_[span + 1]) ++span;
  }
  return span;
}

void NurbsCurve2::Evaluate(double t, CurveSide side, Point2* point, Point2* derivative) const {
  t = std::clamp(t, StartParameter(), EndParameter());
  const int span = SpanOf(t, side);
  Basis basis{}, lower{};
  BasisFunctions(knots_, span, degree_, t, basis, lower);
  // Homogeneous sums: A = sum N w P, W = sum N w, and their derivatives.
  Point2 a, da;
  double w = 0, dw = 0;
  for (int r = 0; r <= degree_; ++r) {
    const int i = span - degree_ + r;
    const double weight = weights_[i];
    double slope = 0;
    if (r >= 1) slope += lower[r - 1] / (knots_[i + degree_] - knots_[i]);
    if (r < degree_) slope -= lower[r] / (knots_[i + degree_ + 1] - knots_[i + 1]);
    slope *= degree_;
    a = a + (basis[r] * weight) * controls_[i];
    w += basis[r] * weight;
    da = da + (slope * weight) * controls_[i];
    dw += slope * weight;
  }
  const Point2 p = (1 / w) * a;
  if (point) *point = p;
  if (derivative) *derivative = (1 / w) * (da - dw * p);
}

Point2 NurbsCurve2::PointAt(double t) const {
  Point2 p;
  Evaluate(t, CurveSide::kAfter, &p, nullptr);
  return p;
}

Point2 NurbsCurve2::DerivativeAt(double t, CurveSide side) const {
  Point2 d;
  Evaluate(t, side, nullptr, &d);
  return d;
}

NurbsCurve2 NurbsCurve2::Transformed(const Affine2& map) const {
  NurbsCurve2 moved = *this;
  for (Point2& control : moved.controls_) control = map.ApplyToPoint(control);
  return moved;
}

PlaneCurve AsPlaneCurve(const NurbsCurve2& curve) {
  const auto shared = std::make_shared<const NurbsCurve2>(curve);
  return {[shared](double t) { return shared->PointAt(t); },
          [shared](double t, CurveSide side) { return shared->DerivativeAt(t, side); },
          curve.StartParameter(), curve.EndParameter(), curve.InteriorKnots()};
}

}  // namespace kelvo
