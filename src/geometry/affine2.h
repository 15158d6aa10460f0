// Affine maps of the plane: x' = a x + b y + e, y' = c x + d y + f.
#pragma once

#include <algorithm>
#include <cmath>

#include "geometry/point2.h"

namespace kelvo {

struct Affine2 {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine2 Translation(Point2 offset) { return {1, 0, 0, 1, offset.u, offset.v}; }
  static Affine2 Rotation(double radians) {
    const double cosine = std::cos(radians), sine = std::sin(radians);
    return {cosine, -sine, sine, cosine, 0, 0};
  }
  static Affine2 Scale(double su, double sv) { return {su, 0, 0, sv, 0, 0}; }

  Point2 ApplyToPoint(Point2 p) const { return {a * p.u + b * p.v + e, c * p.u + d * p.v + f}; }
  // Vectors (differences of points) move without the translation.
  Point2 ApplyToVector(Point2 w) const { return {a * w.u + b * w.v, c * w.u + d * w.v}; }
  // Negative when the map mirrors.
  double Determinant() const { return a * d - b * c; }

  // Whether the map is a uniform scale and a rotation, perhaps mirrored: its columns equally long
  // and perpendicular within `relativeTolerance` of their length. A collapsing map is not one.
  bool IsSimilarity(double relativeTolerance) const {
    const double first = std::hypot(a, c), second = std::hypot(b, d);
    const double longer = std::max(first, second);
    if (!(longer > 0) || !std::isfinite(longer)) return false;
    return std::abs(first - second) <= relativeTolerance * longer &&
           std::abs(a * b + c * d) <= relativeTolerance * first * second;
  }
};

// The map that applies `inner`, then `outer`.
inline Affine2 Compose(const Affine2& outer, const Affine2& inner) {
  return {outer.a * inner.a + outer.b * inner.c,
          outer.a * inner.b + outer.b * inner.d,
          outer.c * inner.a + outer.d * inner.c,
          outer.c * inner.b + outer.d * inner.d,
          outer.a * inner.e + outer.b * inner.f + outer.e,
          outer.c * inner.e + outer.d * inner.f + outer.f};
}

}  // namespace kelvo
