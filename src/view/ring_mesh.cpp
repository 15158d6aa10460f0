// Ring tessellation: the partial disk's angles and bands, turned into the ring's plane.
#include "view/ring_mesh.h"

#include <algorithm>
#include <cmath>

#include "geometry/angles.h"

namespace kelvo {
namespace {

// A point of the ring's own plane (z = 0) in the scene, turned as RingPlane says.
ScenePoint InScene(RingPlane plane, float x, float y, float z) {
  switch (plane) {
    case RingPlane::Upright: return {x, y, z};
    case RingPlane::Pitched: return {x, z, -y};  // x → +X, y → −Z, z → +Y
    case RingPlane::Turned: return {z, y, -x};   // x → −Z, y → +Y, z → +X
  }
  return {x, y, z};
}

}  // namespace

void AppendRingTriangles(const SceneRing& ring, int slices, int loops,
                         std::vector<RingVertex>& out) {
  if (slices < 1 || loops < 1) return;
  float start = ring.startAngle;
  float sweep = std::clamp(ring.sweepAngle, -360.0f, 360.0f);
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  const float inner = std::max(0.0f, ring.innerRadius), outer = ring.outerRadius;
  std::vector<float> sines(static_cast<std::size_t>(slices) + 1),
      cosines(static_cast<std::size_t>(slices) + 1);
  for (int i = 0; i <= slices; ++i) {
    const double angle = Radians(start + static_cast<double>(sweep) * i / slices);
    sines[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(angle));
    cosines[static_cast<std::size_t>(i)] = static_cast<float>(std::cos(angle));
  }
  if (sweep == 360) {
    sines.back() = sines.front();
    cosines.back() = cosines.front();
  }

  const ScenePoint normal = InScene(ring.plane, 0, 0, 1);
  const auto vertex = [&](float radius, int i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const ScenePoint local = InScene(ring.plane, radius * sines[at], radius * cosines[at], 0);
    out.push_back({{ring.centre.x + local.x, ring.centre.y + local.y, ring.centre.z + local.z},
                   normal,
                   ring.emission});
  };
  const auto radiusAt = [&](int band) {
    return outer - (outer - inner) * (static_cast<float>(band) / static_cast<float>(loops));
  };

  // Bands from the outer edge in; with no hole the innermost band is a fan about the centre.
  const int bands = inner == 0 ? loops - 1 : loops;
  for (int band = 0; band < bands; ++band) {
    const float low = radiusAt(band), high = radiusAt(band + 1);
    for (int i = 0; i < slices; ++i) {
      vertex(low, i), vertex(high, i), vertex(low, i + 1);
      vertex(high, i), vertex(high, i + 1), vertex(low, i + 1);
    }
  }
  if (inner == 0) {
    const float radius = radiusAt(loops - 1);
    for (int i = 0; i < slices; ++i) {
      vertex(0, i), vertex(radius, i), vertex(radius, i + 1);
    }
  }
}

}  // namespace kelvo
