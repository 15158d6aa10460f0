// Camera math, independent of any graphics interface.
#include "view/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/angles.h"

namespace kelvo {
namespace {

constexpr double kPoleMargin = 0.025;      // radians kept from straight above or below
constexpr double kDegenerateAxis = 0.001;  // up × n shorter than this has no direction
constexpr double kMillimetresPerInch = 25.4;

// Rodrigues: `v` turned by `angle` radians about the unit `axis`, right-hand rule.
Vector3 Rotated(const Vector3& v, const Vector3& axis, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return c * v + s * Cross(axis, v) + (Dot(axis, v) * (1 - c)) * axis;
}

}  // namespace

Projection ProjectionFor(const Camera& camera, double dpi, int viewerPixels) {
  const double nearPlane =
      camera.focalLength * 2 * dpi / (kMillimetresPerInch * static_cast<double>(viewerPixels));
  return {nearPlane, 0.5, 0.5, nearPlane + camera.depthOfView};
}

void OrbitCamera(Camera& camera, double pitchDegrees, double turnDegrees) {
  const Vector3 offset = camera.position - camera.target;
  const double distance = Length(offset);
  if (distance == 0) return;  // no direction to turn
  const Vector3 n = (1 / distance) * offset;
  const Vector3 up = (1 / Length(camera.up)) * camera.up;

  const double polar = std::acos(std::clamp(Dot(up, n), -1.0, 1.0));
  const double newPolar =
      std::clamp(polar + Radians(pitchDegrees), kPoleMargin, std::numbers::pi - kPoleMargin);
  const Vector3 rawAxis = Cross(up, n);
  const double axisLength = Length(rawAxis);
  const Vector3 axis = axisLength < kDegenerateAxis ? Vector3{1, 0, 0} : (1 / axisLength) * rawAxis;

  const Vector3 direction = Rotated(Rotated(up, axis, newPolar), up, Radians(turnDegrees));
  camera.position = camera.target + distance * direction;
}

std::optional<ViewerPixel> ProjectToViewer(const Camera& camera, const Projection& projection,
                                           const Vector3& point, int viewerPixels) {
  // The eye frame of a camera aimed at its target (gluLookAt), then the symmetric frustum.
  const Vector3 toTarget = camera.target - camera.position;
  const Vector3 forward = (1 / Length(toTarget)) * toTarget;
  const Vector3 sideways = Cross(forward, camera.up);
  const Vector3 side = (1 / Length(sideways)) * sideways;
  const Vector3 up = Cross(side, forward);
  const Vector3 relative = point - camera.position;
  const double depth = Dot(forward, relative);
  if (depth < projection.nearPlane) return std::nullopt;
  const double ndcX = projection.nearPlane * Dot(side, relative) / depth / projection.halfWidth;
  const double ndcY = projection.nearPlane * Dot(up, relative) / depth / projection.halfHeight;
  const auto pixels = static_cast<double>(viewerPixels);
  return ViewerPixel{(ndcX + 1) / 2 * pixels, (1 - ndcY) / 2 * pixels};
}

void ZoomCamera(Camera& camera, double ratio) {
  camera.position = camera.target + ratio * (camera.position - camera.target);
}

}  // namespace kelvo
