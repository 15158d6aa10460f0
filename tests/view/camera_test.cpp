// Camera orbit and zoom, the mouse rules that drive them, and the view volume.
#include "view/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "view/mouse_rules.h"

namespace kelvo {
namespace {

// The default camera stands at (7, 5, 3) and looks at the origin, so its distance is √(49 + 25 +
// 9) = √83, about 9.11.
const double kStartDistance = std::sqrt(83.0);

// Radians down from +Y: 0 straight above the target, π straight below. Only the camera's own y is
// divided by the distance, so the result holds only while the target lies at height 0.
double PolarAngle(const Camera& camera) {
  return std::acos(camera.position.y / Distance(camera.position, camera.target));
}

TEST(OrbitCamera, ATurnKeepsDistanceAndHeightAndGoesCounterClockwiseFromAbove) {
  Camera camera;
  OrbitCamera(camera, 0, 10);
  EXPECT_NEAR(Distance(camera.position, camera.target), kStartDistance, 1e-12);
  EXPECT_NEAR(camera.position.y, 5, 1e-12);
  const double before = std::atan2(3.0, 7.0);  // angle in the ground plane, from +X to +Z
  // The ground-plane angle falls from about 23.2° to 13.2°.
  const double after = std::atan2(camera.position.z, camera.position.x);
  EXPECT_NEAR(before - after, 10 * std::numbers::pi / 180, 1e-12);  // +X towards −Z: right hand
}

TEST(OrbitCamera, PitchStopsShortOfThePolesAndTurningStillWorksThere) {
  Camera camera;
  OrbitCamera(camera, 1000, 0);  // far "upward" drag: the camera goes down to the bottom pole
  // The pitch is clamped, not wrapped: 1000° would otherwise go round the target several times.
  // The limit lies 0.025 rad, about 1.4°, short of the pole.
  EXPECT_NEAR(PolarAngle(camera), std::numbers::pi - 0.025, 1e-9);
  EXPECT_NEAR(Distance(camera.position, camera.target), kStartDistance, 1e-12);
  const double height = camera.position.y;
  // Pitching further into the limit adds nothing and a turn keeps the height, so y must stay as it
  // was.
  OrbitCamera(camera, 50, 30);
  EXPECT_NEAR(camera.position.y, height, 1e-9);
  EXPECT_NEAR(PolarAngle(camera), std::numbers::pi - 0.025, 1e-9);

  OrbitCamera(camera, -1000, 0);
  EXPECT_NEAR(PolarAngle(camera), 0.025, 1e-9);
  EXPECT_NEAR(Distance(camera.position, camera.target), kStartDistance, 1e-12);
}

TEST(OrbitCamera, FromStraightAboveUsesTheXAxis) {
  Camera camera;
  // Straight above the target the camera has no horizontal direction from which to derive a pitch
  // axis.
  camera.position = {0, 4, 0};
  OrbitCamera(camera, 90, 0);
  EXPECT_NEAR(camera.position.x, 0, 1e-12);
  EXPECT_NEAR(camera.position.y, 0, 1e-12);
  // A quarter turn about X takes (0, 4, 0) into the ground plane on the Z axis. Either side is
  // accepted, hence the absolute value.
  EXPECT_NEAR(std::abs(camera.position.z), 4, 1e-12);
}

TEST(ZoomCamera, TheWheelScalesTheDistanceByAPowerOfOnePointOne) {
  Camera camera;
  FormMouseWheel(camera, 120);
  EXPECT_NEAR(Distance(camera.position, camera.target), 1.1 * kStartDistance, 1e-12);
  FormMouseWheel(camera, -120);
  EXPECT_NEAR(Distance(camera.position, camera.target), kStartDistance, 1e-12);
  // The ratio is 1.1^(delta / 120), so half a notch gives √1.1 and two notches back give 1.1⁻² = 1
  // / 1.21. Opposite deltas therefore cancel exactly, apart from rounding.
  EXPECT_NEAR(WheelZoomRatio(60), std::sqrt(1.1), 1e-15);
  EXPECT_NEAR(WheelZoomRatio(-240), 1 / 1.21, 1e-15);
  // Along the same line through the target.
  EXPECT_NEAR(camera.position.x / camera.position.z, 7.0 / 3.0, 1e-12);
}

// Buttons and modifiers held during one move, and whether that move may turn the camera.
struct MoveCase {
  const char* name;
  MouseKeys keys;
  bool orbits;
};

TEST(SceneViewerMouseMove, OnlyTheLeftButtonAloneOrbitsButEveryMoveIsRemembered) {
  const MoveCase cases[] = {
      {"left", {.left = true}, true},
      {"none", {}, false},
      {"right", {.right = true}, false},
      {"middle", {.middle = true}, false},
      {"left and right", {.left = true, .right = true}, false},
      {"left with shift", {.left = true, .shift = true}, false},
      {"left with ctrl", {.left = true, .control = true}, false},
      {"left with alt", {.left = true, .alt = true}, false},
      {"left with an extra button", {.left = true, .extra = true}, false},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Camera camera;
    LastMousePos last;
    SceneViewerMouseDown(last, 100, 100);
    EXPECT_EQ(SceneViewerMouseMove(last, camera, 90, 100, c.keys, 96), c.orbits);
    // The position is stored even when the move is ignored. Otherwise the next orbit would start
    // from a stale point and jump by all the travel in between.
    EXPECT_EQ(last.x, 90);
    EXPECT_EQ(last.y, 100);
    // An ignored move must leave the position bit for bit unchanged, so this compares exactly.
    EXPECT_EQ(camera.position == Camera{}.position, !c.orbits);
  }
}

TEST(SceneViewerMouseMove, DraggingLeftTurnsAndDraggingUpLowersTheCamera) {
  Camera camera;
  LastMousePos last;
  SceneViewerMouseDown(last, 50, 50);
  SceneViewerMouseMove(last, camera, 40, 50, {.left = true}, 96);  // 10 px left: +10° turn
  Camera turned;
  OrbitCamera(turned, 0, 10);
  EXPECT_EQ(camera.position, turned.position);

  // Measured from (40, 50), where the previous move ended, so this is pure pitch. It takes the
  // polar angle from about 56.7° to 76.7° and the height from 5 to about 2.1.
  SceneViewerMouseMove(last, camera, 40, 30, {.left = true}, 96);  // 20 px up
  EXPECT_LT(camera.position.y, 5);
}

// Compares with a tolerance because converting pixels to degrees may round differently from the
// expected angle.
void ExpectSamePosition(const Camera& actual, const Camera& expected) {
  EXPECT_NEAR(actual.position.x, expected.position.x, 1e-12);
  EXPECT_NEAR(actual.position.y, expected.position.y, 1e-12);
  EXPECT_NEAR(actual.position.z, expected.position.z, 1e-12);
}

// One degree per 1/96 inch of travel: the same hand movement turns the view as far whatever the
// display's dpi, so a drag of 10 pixels at 96 dpi is one of 15 at 144.
TEST(SceneViewerMouseMove, TheOrbitFollowsTheDistanceTravelledNotThePixels) {
  struct DpiCase {
    int dpi, pixels;
    double degrees;
  };
  // Degrees are pixels × 96 / dpi: 25 px at 120 dpi give 20°, and 9 px at 72 dpi give 12°.
  const DpiCase cases[] = {
      {96, 10, 10}, {144, 15, 10}, {144, 10, 10 / 1.5}, {192, 20, 10}, {120, 25, 20}, {72, 9, 12},
  };
  for (const DpiCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.pixels << " px");
    Camera turnedLeft, draggedLeft;
    OrbitCamera(turnedLeft, 0, c.degrees);
    LastMousePos last;
    SceneViewerMouseDown(last, 200, 200);
    EXPECT_TRUE(
        SceneViewerMouseMove(last, draggedLeft, 200 - c.pixels, 200, {.left = true}, c.dpi));
    ExpectSamePosition(draggedLeft, turnedLeft);

    Camera pitchedDown, draggedUp;
    OrbitCamera(pitchedDown, c.degrees, 0);
    // Pressing again resets the remembered point, so the earlier sideways drag does not leak into
    // the pitch.
    SceneViewerMouseDown(last, 200, 200);
    SceneViewerMouseMove(last, draggedUp, 200, 200 - c.pixels, {.left = true}, c.dpi);
    ExpectSamePosition(draggedUp, pitchedDown);
  }
}

TEST(ProjectToViewer, TheTargetIsTheCentreAndTheCameraRightIsRight) {
  const Camera camera;
  const Projection projection = ProjectionFor(camera, 96);
  const auto centre = ProjectToViewer(camera, projection, {0, 0, 0});
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 367.5, 1e-9);
  EXPECT_NEAR(centre->y, 367.5, 1e-9);

  // Seen from (7, 5, 3), +Y is up on the screen and (3, 0, −7) points to the right.
  const auto above = ProjectToViewer(camera, projection, {0, 1, 0});
  EXPECT_NEAR(above->x, 367.5, 1e-9);
  // Viewer y grows downwards, so a point higher in the scene has the smaller y.
  EXPECT_LT(above->y, 367.5);
  const auto right = ProjectToViewer(camera, projection, {3, 0, -7});
  EXPECT_GT(right->x, 367.5);
  // (3, 0, −7) is perpendicular to the view direction, as 3·7 − 7·3 = 0, and has no height, so it
  // stays level with the centre.
  EXPECT_NEAR(right->y, 367.5, 1e-9);
  // Twice the camera's own offset from the target, so it lies beyond the eye and has no image.
  EXPECT_FALSE(ProjectToViewer(camera, projection, {14, 10, 6}).has_value());  // behind
}

TEST(ProjectionFor, NearPlaneFollowsTheDisplayResolution) {
  const Projection at96 = ProjectionFor(Camera{}, 96);
  EXPECT_NEAR(at96.nearPlane, 0.617, 0.0005);
  EXPECT_EQ(at96.halfWidth, 0.5);
  EXPECT_EQ(at96.halfHeight, 0.5);
  EXPECT_NEAR(at96.farPlane, at96.nearPlane + 100, 1e-12);
  // The full opening angle is 2·atan(0.5 / 0.617), about 78°.
  EXPECT_NEAR(2 * std::atan(0.5 / at96.nearPlane) * 180 / std::numbers::pi, 78, 0.5);
  EXPECT_NEAR(ProjectionFor(Camera{}, 192).nearPlane, 2 * at96.nearPlane, 1e-12);
}

}  // namespace
}  // namespace kelvo
