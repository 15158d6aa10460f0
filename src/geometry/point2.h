// Points in a plane, in the plane's own (u, v) coordinates.
#pragma once

#include <cmath>
#include <cstddef>

namespace kelvo {

struct Point2 {
  double u = 0, v = 0;

  double operator[](std::size_t axis) const { return axis == 0 ? u : v; }
  double& operator[](std::size_t axis) { return axis == 0 ? u : v; }
  friend bool operator==(const Point2&, const Point2&) = default;
};

inline Point2 operator+(Point2 a, Point2 b) {
  return {a.u + b.u, a.v + b.v};
}
inline Point2 operator-(Point2 a, Point2 b) {
  return {a.u - b.u, a.v - b.v};
}
inline Point2 operator*(double s, Point2 p) {
  return {s * p.u, s * p.v};
}
inline double Dot(Point2 a, Point2 b) {
  return a.u * b.u + a.v * b.v;
}
inline double Length(Point2 p) {
  return std::hypot(p.u, p.v);
}
inline double Distance(Point2 a, Point2 b) {
  return std::hypot(a.u - b.u, a.v - b.v);
}

}  // namespace kelvo
