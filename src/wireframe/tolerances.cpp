// The match tolerance from the size of the model.
#include "wireframe/tolerances.h"

#include <algorithm>
#include <cmath>

namespace kelvo::wireframe {

double MatchToleranceForSize(double size) {
  if (!(size > 0) || !std::isfinite(size)) return kEverydayMatch;
  if (size < kEverydaySizes.low) return kEverydayMatch * size / kEverydaySizes.low;
  if (size > kEverydaySizes.high) return kEverydayMatch * size / kEverydaySizes.high;
  return kEverydayMatch;
}

Tolerances TolerancesFor(const ModelState& model) {
  // The largest extent of the drawn elements along X, Y or Z, in model coordinates.
  double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  const auto take = [&](double x, double y, double z, double reach) {
    const double p[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
      if (!std::isfinite(p[i]) || !std::isfinite(reach)) return;
    }
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], p[i] - reach);
      high[i] = std::max(high[i], p[i] + reach);
    }
  };
  for (const FaceSlot& face : model.Faces) {
    for (const EntityRecord& r : face.Entities) {
      if (r.Kind == EntityKind::Line) {
        take(r.X1, r.Y1, r.Z1, 0);
        take(r.X2, r.Y2, r.Z2, 0);
      } else {
        take(r.X1, r.Y1, r.Z1, std::abs(r.X2));
      }
    }
  }
  double size = 0;
  for (int i = 0; i < 3; ++i) size = std::max(size, high[i] - low[i]);
  return {MatchToleranceForSize(size)};
}

}  // namespace kelvo::wireframe
