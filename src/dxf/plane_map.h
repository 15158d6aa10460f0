// Where an entity's own coordinates land in the drawing: an affine map of the plane (X, Y) and a
// map of the height (Z). Object coordinate systems and block references are such maps.
#pragma once

#include <cmath>
#include <optional>

#include "geometry/point2.h"
#include "geometry/vector3.h"

namespace kelvo {

struct PlaneMap {
  // X = a x + b y + e,  Y = c x + d y + f,  Z = zScale z + zOffset
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  double zScale = 1, zOffset = 0;

  Point2 Apply(Point2 p) const { return {a * p.u + b * p.v + e, c * p.u + d * p.v + f}; }
  Point2 ApplyToVector(Point2 v) const { return {a * v.u + b * v.v, c * v.u + d * v.v}; }
  Point3 Apply(const Point3& p) const {
    const Point2 q = Apply(Point2{p.x, p.y});
    return {q.u, q.v, zScale * p.z + zOffset};
  }
  double Determinant() const { return a * d - b * c; }
  // Whether it keeps shapes (turns, scales alike both ways, maybe mirrors): circles stay
  // circles. Then Scale() is how much lengths grow.
  bool KeepsShapes() const {
    const double scale2 = std::abs(Determinant());
    const double tolerance = 1e-9 * (a * a + b * b + c * c + d * d);
    // The columns are perpendicular and of equal length.
    return scale2 > 0 && std::abs(a * b + c * d) <= tolerance &&
           std::abs((a * a + c * c) - (b * b + d * d)) <= tolerance;
  }
  double Scale() const { return std::sqrt(std::abs(Determinant())); }
  bool Mirrors() const { return Determinant() < 0; }
  // How far the direction at angle 0 turns, in degrees.
  double TurnDegrees() const;
};

// `outer` after `inner`.
PlaneMap Compose(const PlaneMap& outer, const PlaneMap& inner);

// The object coordinate system of an extrusion direction (the arbitrary axis algorithm), as a
// map into the drawing; none when the plane it gives is not parallel to the drawing's XY plane.
std::optional<PlaneMap> ObjectPlaneMap(const Vector3& extrusion);

}  // namespace kelvo
