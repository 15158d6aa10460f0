// What the viewer's mouse events do to the camera; the window only forwards them.
#pragma once

#include "view/camera.h"

namespace kelvo {

// Buttons and keys held during a mouse event.
struct MouseKeys {
  bool left = false, right = false, middle = false, extra = false;
  bool shift = false, control = false, alt = false;
};

// The pixel position of the last mouse event over the viewer.
struct LastMousePos {
  int x = 0, y = 0;
};

// Any button: only remembers where it was pressed.
void SceneViewerMouseDown(LastMousePos& last, int x, int y);

// The dpi at which one pixel of mouse travel orbits the camera by one degree.
inline constexpr int kOrbitDpi = 96;

// With the left button alone held (no other button, no Shift, Ctrl or Alt) the camera orbits
// one degree per 1/96 inch travelled: at `dpi` a pixel turns it by 96 / dpi degrees, so the
// same hand movement turns the view as far on any display. The position is remembered in every
// case. Returns whether the camera moved.
bool SceneViewerMouseMove(LastMousePos& last, Camera& camera, int x, int y, const MouseKeys& keys,
                          int dpi);

// The wheel zooms by 1.1 per notch of 120, away from the user moving the camera away.
double WheelZoomRatio(int wheelDelta);
void FormMouseWheel(Camera& camera, int wheelDelta);

}  // namespace kelvo
