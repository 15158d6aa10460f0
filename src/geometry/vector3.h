// Points and vectors in space, with the arithmetic every floor above needs.
#pragma once

#include <cmath>
#include <cstddef>

namespace kelvo {

// x, y, z; also indexed 0, 1, 2 (by Axis).
struct Vector3 {
  double x = 0, y = 0, z = 0;

  double operator[](std::size_t axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  double& operator[](std::size_t axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  friend bool operator==(const Vector3&, const Vector3&) = default;
};
using Point3 = Vector3;

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(const Vector3& a) {
  return {-a.x, -a.y, -a.z};
}
inline Vector3 operator*(double s, const Vector3& v) {
  return {s * v.x, s * v.y, s * v.z};
}
inline double Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vector3& v) {
  return std::sqrt(Dot(v, v));
}
// The vector scaled to length 1; a zero vector stays zero.
inline Vector3 Unit(const Vector3& v) {
  const double length = Length(v);
  return length == 0 ? v : (1 / length) * v;
}
inline double Distance(const Point3& a, const Point3& b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}
// The unit vector along axis 0, 1 or 2.
inline Vector3 AxisVector(std::size_t axis) {
  Vector3 v;
  v[axis] = 1;
  return v;
}

}  // namespace kelvo
