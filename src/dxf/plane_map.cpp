// PlaneMap composition and the object coordinate systems of extrusion directions.
#include "dxf/plane_map.h"

#include "geometry/angles.h"

namespace kelvo {

double PlaneMap::TurnDegrees() const {
  return Degrees(std::atan2(c, a));
}

PlaneMap Compose(const PlaneMap& outer, const PlaneMap& inner) {
  PlaneMap m;
  m.a = outer.a * inner.a + outer.b * inner.c;
  m.b = outer.a * inner.b + outer.b * inner.d;
  m.c = outer.c * inner.a + outer.d * inner.c;
  m.d = outer.c * inner.b + outer.d * inner.d;
  m.e = outer.a * inner.e + outer.b * inner.f + outer.e;
  m.f = outer.c * inner.e + outer.d * inner.f + outer.f;
  m.zScale = outer.zScale * inner.zScale;
  m.zOffset = outer.zScale * inner.zOffset + outer.zOffset;
  return m;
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
  PlaneMap m;
  m.a = ax.x, m.b = ay.x, m.c = ax.y, m.d = ay.y;
  m.zScale = n.z;
  return m;
}

}  // namespace kelvo
