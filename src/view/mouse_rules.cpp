// Mouse rules of the viewer.
#include "view/mouse_rules.h"

#include <cmath>

namespace kelvo {
namespace {

// Turns pointer travel and wheel steps into orbit and zoom calls on the camera; the caller-held
// last position links one mouse event to the next.
constexpr double kZoomPerNotch = 1.1;
constexpr double kWheelNotch = 120;

}  // namespace

void SceneViewerMouseDown(LastMousePos& last, int x, int y) {
  last = {x, y};
}

bool SceneViewerMouseMove(LastMousePos& last, Camera& camera, int x, int y, const MouseKeys& keys,
                          int dpi) {
  const bool leftAlone = keys.left && !keys.right && !keys.middle && !keys.extra && !keys.shift &&
                         !keys.control && !keys.alt;
  if (leftAlone) {
    // Travel in pixels at kOrbitDpi, one degree each.
    const auto degrees = [dpi](int pixels) {
      return static_cast<double>(pixels) * kOrbitDpi / dpi;
    };
    OrbitCamera(camera, degrees(last.y - y), degrees(last.x - x));
  }
  // Stored even when nothing orbits, so a later drag measures only its own travel.
  last = {x, y};
  return leftAlone;
}

double WheelZoomRatio(int wheelDelta) {
  // A power, so opposite turns cancel: 120 gives 1.1, -120 gives 1/1.1.
  return std::pow(kZoomPerNotch, static_cast<double>(wheelDelta) / kWheelNotch);
}

void FormMouseWheel(Camera& camera, int wheelDelta) {
  ZoomCamera(camera, WheelZoomRatio(wheelDelta));
}

}  // namespace kelvo
