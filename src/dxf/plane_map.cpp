// PlaneMap composition and the object coordinate systems of extrusion directions.
#include "dxf/plane_map.h"

#include "geometry/angles.h"

namespace kelvo {

double PlaneMap::TurnDegrees() const {
  return Degrees(std::atan2(plane.c, plane.a));
}

PlaneMap Translation(const Point3& offset) {
  return {Affine2::Translation({offset.x, offset.y}), 1, offset.z};
}

PlaneMap Compose(const PlaneMap& outer, const PlaneMap& inner) {
  return {Compose(outer.plane, inner.plane), outer.zScale * inner.zScale,
          outer.zScale * inner.zOffset + outer.zOffset};
}

std::optional<PlaneMap> ObjectPlaneMap(const Vector3& extrusion) {
  if (!std::isfinite(extrusion.x) || !std::isfinite(extrusion.y) || !std::isfinite(extrusion.z)) {
    return std::nullopt;
  }
  const Vector3 n = Unit(extrusion);
  if (Length(n) == 0) return PlaneMap{};  // no direction given: the drawing's own plane
  // Only planes parallel to the drawing: the normal along Z within a small angle.
  constexpr double kParallel = 1e-9;
  if (std::abs(n.x) > kParallel || std::abs(n.y) > kParallel) return std::nullopt;
  // The arbitrary axis algorithm: near Z, the X axis of the plane is Wy × N.
  const Vector3 ax = Unit(Cross({0, 1, 0}, n));
  const Vector3 ay = Unit(Cross(n, ax));
  return PlaneMap{{ax.x, ay.x, ax.y, ay.y, 0, 0}, n.z, 0};
}

}  // namespace kelvo
