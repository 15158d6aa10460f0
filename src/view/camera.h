// The perspective camera: its settings, its view volume and the orbit and zoom motions.
#pragma once

#include <optional>

#include "geometry/vector3.h"

namespace kelvo {

// Always aimed at its target (the scene origin) with the given up direction.
struct Camera {
  Vector3 position{7, 5, 3};
  Vector3 target{0, 0, 0};
  Vector3 up{0, 1, 0};
  double focalLength = 60;
  double depthOfView = 100;
};

// A symmetric view volume: the near plane's distance and half extents, and the far plane.
struct Projection {
  double nearPlane, halfWidth, halfHeight, farPlane;
};

inline constexpr int kViewerPixels = 735;

// The near plane follows the display's logical resolution: 0.617 at 96 dpi, about 78° across.
Projection ProjectionFor(const Camera& camera, double dpi, int viewerPixels = kViewerPixels);

// Moves the camera on the sphere around its target: the polar angle from `up` grows by `pitch`
// degrees, kept 0.025 rad away from either pole, then the camera turns `turn` degrees about
// `up` (counter-clockwise seen from above). The distance to the target stays.
void OrbitCamera(Camera& camera, double pitchDegrees, double turnDegrees);

// Puts the camera at `ratio` times its distance from the target, on the same line.
void ZoomCamera(Camera& camera, double ratio);

// Where a scene point lands in the viewer, in pixels from its top left corner (the centre of
// the top left pixel is (0.5, 0.5)); empty when the point lies behind the near plane.
struct ViewerPixel {
  double x, y;
};
std::optional<ViewerPixel> ProjectToViewer(const Camera& camera, const Projection& projection,
                                           const Vector3& point, int viewerPixels = kViewerPixels);

}  // namespace kelvo
