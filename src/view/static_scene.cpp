// The values of the static scene.
#include "view/static_scene.h"

namespace kelvo {
namespace {

constexpr float kAxisLength = 100;  // the camera's depth of view

}  // namespace

const StaticScene& TheStaticScene() {
  static const StaticScene scene{
      .background = {0, 0, 0},
      .globalAmbient = 0.2f,
      .axes = {{{{kAxisLength, 0, 0}, {1, 0, 0}},
                {{-kAxisLength, 0, 0}, {0.5f, 0, 0}},
                {{0, kAxisLength, 0}, {0, 1, 0}},
                {{0, -kAxisLength, 0}, {0, 0.5f, 0}},
                {{0, 0, kAxisLength}, {0, 0, 1}},
                {{0, 0, -kAxisLength}, {0, 0, 0.5f}}}},
      .axisStipple = 0xCCCC,
      .axisStippleFactor = 1,
      .light = {{50, 50, 0}, 1, 0, 0, 180, {1, 1, 1}},
      // Nearly from the viewer, so that every face one sees is lit; a little from above and to
      // the right, so that neighbouring faces take different shades.
      .solidLight = {{0.2f, 0.4f, 0.89f}, {0.75f, 0.75f, 0.75f}, {0.15f, 0.15f, 0.15f}},
      .letters =
          {{{'X', {5, 0, 0}, {0.2f, 184 / 255.0f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 0.992f}},
            {'Z', {0, 0, 5}, {198 / 255.0f, 0.2f, 0.2f, 1}, {206 / 255.0f, 0.8f, 0.8f, 0.992f}},
            {'Y', {0, 4.5f, 0}, {0.2f, 0.2f, 0.8f, 1}, {0.8f, 0.8f, 0.8f, 0.992f}}}},
      .letterFont = "Arial",
      .letterDepth = 0.1f,
      .samplesPerPixel = 4,
      .ringSlices = 16,
      .ringLoops = 2,
      .sphereSlices = 16,
      .sphereStacks = 16,
  };
  return scene;
}

}  // namespace kelvo
