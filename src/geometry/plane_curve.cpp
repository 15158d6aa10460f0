// The size of a plane curve, from samples along it.
#include "geometry/plane_curve.h"

#include <algorithm>
#include <limits>

namespace kelvo {
namespace {

// Enough to see every lobe of the curves drawings hold; the size only scales a tolerance.
constexpr int kSizeSamples = 256;

}  // namespace

double CurveSize(const PlaneCurve& curve) {
  constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
  if (!std::isfinite(curve.start) || !std::isfinite(curve.end)) return kNotANumber;
  std::vector<double> parameters(curve.breaks.begin(), curve.breaks.end());
  for (int i = 0; i <= kSizeSamples; ++i) {
    parameters.push_back(curve.start + (curve.end - curve.start) * i / kSizeSamples);
  }
  Point2 low = curve.point(curve.start), high = low;
  for (const double t : parameters) {
    const Point2 p = curve.point(t);
    if (!IsFinite(p)) return kNotANumber;
    low = {std::min(low.u, p.u), std::min(low.v, p.v)};
    high = {std::max(high.u, p.u), std::max(high.v, p.v)};
  }
  return Distance(low, high);
}

}  // namespace kelvo
