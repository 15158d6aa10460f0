// The little vector arithmetic the wireframe and its writers need, on Point3.
#pragma once

#include <cmath>

#include "wireframe/wireframe.h"

namespace kelvo {

inline Point3 Minus(const Point3& a, const Point3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline double Dot(const Point3& a, const Point3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline Point3 Cross(const Point3& a, const Point3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// The vector scaled to length 1; a zero vector stays zero.
inline Point3 Unit(const Point3& a) {
  const double length = std::sqrt(Dot(a, a));
  return length == 0 ? a : Point3{a[0] / length, a[1] / length, a[2] / length};
}
inline double Distance(const Point3& a, const Point3& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

}  // namespace kelvo
