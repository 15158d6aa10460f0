// Where an entity's own coordinates land in the drawing: an affine map of the plane (X, Y) and a
// map of the height (Z). Object coordinate systems and block references are such maps.
#pragma once

#include <cmath>
#include <optional>

#include "geometry/affine2.h"
#include "geometry/point2.h"
#include "geometry/vector3.h"

namespace kelvo {

struct PlaneMap {
  Affine2 plane;  // X and Y
  double zScale = 1, zOffset = 0;

  Point2 Apply(Point2 p) const { return plane.ApplyToPoint(p); }
  Point2 ApplyToVector(Point2 v) const { return plane.ApplyToVector(v); }
  Point3 Apply(const Point3& p) const {
    const Point2 q = plane.ApplyToPoint({p.x, p.y});
    return {q.u, q.v, zScale * p.z + zOffset};
  }
  double ApplyToHeight(double z) const { return zScale * z + zOffset; }
  // Whether it keeps shapes (turns, scales alike both ways, maybe mirrors): circles stay
  // circles. Then Scale() is how much lengths grow.
  bool KeepsShapes() const { return plane.IsSimilarity(1e-9); }
  double Scale() const { return std::sqrt(std::abs(plane.Determinant())); }
  bool Mirrors() const { return plane.Determinant() < 0; }
  // How far the direction at angle 0 turns, in degrees.
  double TurnDegrees() const;
};

PlaneMap Translation(const Point3& offset);

// `outer` after `inner`.
PlaneMap Compose(const PlaneMap& outer, const PlaneMap& inner);

// The object coordinate system of an extrusion direction (the arbitrary axis algorithm), as a
// map into the drawing; none when the plane it gives is not parallel to the drawing's XY plane.
std::optional<PlaneMap> ObjectPlaneMap(const Vector3& extrusion);

}  // namespace kelvo
