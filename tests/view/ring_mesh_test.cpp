// Ring triangles: where they lie, what they cover, and the planes they are turned into.
#include "view/ring_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvo {
namespace {

struct Local {
  double x, y, z;  // the ring's own axes, relative to its centre
};

Local ToLocal(const SceneRing& ring, const ScenePoint& p) {
  const double dx = p.x - ring.centre.x, dy = p.y - ring.centre.y, dz = p.z - ring.centre.z;
  switch (ring.plane) {
    case RingPlane::Upright: return {dx, dy, dz};
    case RingPlane::Pitched: return {dx, -dz, dy};  // x → +X, y → −Z, z → +Y
    case RingPlane::Turned: return {-dz, dy, dx};   // x → −Z, y → +Y, z → +X
  }
  return {};
}

double TriangleArea(const RingVertex& a, const RingVertex& b, const RingVertex& c) {
  const double ux = b.position.x - a.position.x, uy = b.position.y - a.position.y,
               uz = b.position.z - a.position.z;
  const double vx = c.position.x - a.position.x, vy = c.position.y - a.position.y,
               vz = c.position.z - a.position.z;
  const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
}

TEST(RingTriangles, LieInTheRingsSectorAndCoverIt) {
  struct Case {
    float inner, outer, start, sweep;
  };
  const Case cases[] = {{1, 2, 30, 90}, {0, 2, 0, 360}, {0.5f, 1, 350, 20}, {1, 2, 120, -90}};
  for (const RingPlane plane : {RingPlane::Upright, RingPlane::Pitched, RingPlane::Turned}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << int(plane) << ": " << c.inner << "-" << c.outer << " from "
                                      << c.start << " by " << c.sweep);
      SceneRing ring;
      ring.centre = {3, -4, 5};
      ring.innerRadius = c.inner, ring.outerRadius = c.outer;
      ring.startAngle = c.start, ring.sweepAngle = c.sweep;
      ring.plane = plane;
      ring.emission = {0.25f, 0.5f, 1};
      std::vector<RingVertex> triangles;
      AppendRingTriangles(ring, 64, 2, triangles);
      ASSERT_EQ(triangles.size() % 3, 0u);

      const double first = c.sweep < 0 ? c.start + c.sweep : c.start;
      const double sweep = std::abs(c.sweep);
      double area = 0;
      for (std::size_t i = 0; i < triangles.size(); i += 3) {
        area += TriangleArea(triangles[i], triangles[i + 1], triangles[i + 2]);
      }
      for (const RingVertex& v : triangles) {
        const Local p = ToLocal(ring, v.position);
        const Local n = ToLocal(ring, {ring.centre.x + v.normal.x, ring.centre.y + v.normal.y,
                                       ring.centre.z + v.normal.z});
        EXPECT_NEAR(p.z, 0, 1e-5);
        EXPECT_NEAR(n.z, 1, 1e-6);
        const double radius = std::hypot(p.x, p.y);
        EXPECT_GE(radius, c.inner - 1e-5);
        EXPECT_LE(radius, c.outer + 1e-5);
        if (radius > 1e-6 && sweep < 360) {
          // The point at angle φ lies at (ρ sin φ, ρ cos φ).
          const double degrees = std::atan2(p.x, p.y) * 180 / std::numbers::pi;
          double into = std::fmod(degrees - first + 720, 360);
          if (into > 360 - 1e-3) into -= 360;  // the start itself, a rounding below it
          EXPECT_LE(into, sweep + 1e-3);
        }
        EXPECT_EQ(v.emission.blue, 1);
      }
      const double sector =
          std::numbers::pi * (c.outer * c.outer - c.inner * c.inner) * sweep / 360;
      EXPECT_NEAR(area, sector, 0.01 * sector);
    }
  }
}

TEST(RingTriangles, StartAtTheRingsLocalUpAsTheDiskDoes) {
  SceneRing ring;
  ring.outerRadius = 2, ring.innerRadius = 1;
  ring.startAngle = 0, ring.sweepAngle = 90;
  ring.plane = RingPlane::Pitched;
  std::vector<RingVertex> triangles;
  AppendRingTriangles(ring, 4, 1, triangles);
  // The first vertex is the outer edge at 0°: local (0, 2), which a pitched ring puts at −Z.
  EXPECT_NEAR(triangles[0].position.x, 0, 1e-6);
  EXPECT_NEAR(triangles[0].position.y, 0, 1e-6);
  EXPECT_NEAR(triangles[0].position.z, -2, 1e-6);
}

}  // namespace
}  // namespace kelvo
