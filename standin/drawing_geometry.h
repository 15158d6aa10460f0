// Geometry of a drawing's circles and arcs (centre X1, Y1; radius X2; arcs from Y2 to Z2
// degrees, counter-clockwise), shared by the window selection and the drawing on screen.
#pragma once

#include <cmath>
#include <numbers>

#include "dxf/dxf_entity.h"

namespace kelvo::testing {

// How far an arc turns, in (0, 360] degrees; a whole turn for a circle.
inline double SweepDegrees(const DxfEntity& e) {
  if (e.Kind != EntityKind::Arc) return 360;
  const double sweep = std::fmod(e.Z2 - e.Y2, 360.0);
  return sweep <= 0 ? sweep + 360 : sweep;
}

// The first angle of the sweep: 0 for a circle.
inline double StartDegrees(const DxfEntity& e) {
  return e.Kind == EntityKind::Arc ? e.Y2 : 0;
}

struct DrawingPoint {
  double x, y;
};

// The point of the circle or arc at `degrees`.
inline DrawingPoint PointAtDegrees(const DxfEntity& e, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {e.X1 + e.X2 * std::cos(radians), e.Y1 + e.X2 * std::sin(radians)};
}

}  // namespace kelvo::testing
