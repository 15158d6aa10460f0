// Arc angles mirrored and turned with their centres.
#include "model/arc_angles.h"

#include <cmath>

namespace kelvo {

double NormalizedDegrees(double degrees) {
  if (!std::isfinite(degrees)) return degrees;
  double angle = std::fmod(degrees, 360.0);
  if (angle < 0) angle += 360.0;
  return angle >= 360.0 ? 0.0 : angle;  // -1e-20 + 360 rounds to 360
}

double ArcSweep(double startDegrees, double endDegrees) {
  const double sweep = NormalizedDegrees(endDegrees - startDegrees);
  return sweep == 0 ? 360.0 : sweep;
}

// A mirror reverses the direction of travel: the new arc starts where the mirrored end is.
void MirrorArcAlongU(EntityRecord& r) {
  if (r.Kind != EntityKind::Arc) return;
  const double start = r.Y2, end = r.Z2;
  r.Y2 = NormalizedDegrees(180.0 - end);
  r.Z2 = NormalizedDegrees(180.0 - start);
}

void MirrorArcAlongV(EntityRecord& r) {
  if (r.Kind != EntityKind::Arc) return;
  const double start = r.Y2, end = r.Z2;
  r.Y2 = NormalizedDegrees(-end);
  r.Z2 = NormalizedDegrees(-start);
}

void TurnArc(EntityRecord& r, double degrees) {
  if (r.Kind != EntityKind::Arc) return;
  r.Y2 = NormalizedDegrees(r.Y2 + degrees);
  r.Z2 = NormalizedDegrees(r.Z2 + degrees);
}

}  // namespace kelvo
