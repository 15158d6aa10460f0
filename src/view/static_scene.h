// The fixed surroundings of the model in the viewer: axis cross, light, axis letters, settings.
#pragma once

#include <array>
#include <cstdint>

#include "view/scene.h"

namespace kelvo {

struct Rgba {
  float red, green, blue, alpha;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// One dashed half axis from the origin, unlit, 1 pixel wide.
struct AxisHalf {
  ScenePoint end;  // direction × the axis length
  SceneColor color;
};

struct PointLight {
  ScenePoint position;
  float constantAttenuation, linearAttenuation, quadraticAttenuation;
  float spotCutOff;  // 180: shines in all directions
  SceneColor diffuse;
};

// A light infinitely far off, fixed to the camera: the shaded solid looks lit whichever way it
// is turned.
struct ViewerLight {
  ScenePoint towardsLight;  // in the camera's frame: +x right, +y up, +z towards the viewer
  SceneColor diffuse, ambient;
};

// An extruded letter of the font, em height 1, turned 90° about +Y so that it faces +X (the
// text runs along −Z, its up is +Y); its position is the left end of its baseline.
struct AxisLetter {
  char letter;
  ScenePoint position;
  Rgba ambient, diffuse;
};

struct StaticScene {
  SceneColor background;
  float globalAmbient;
  std::array<AxisHalf, 6> axes;
  std::uint16_t axisStipple;
  int axisStippleFactor;
  PointLight light;
  ViewerLight solidLight;
  std::array<AxisLetter, 3> letters;
  const char* letterFont;
  float letterDepth;
  int samplesPerPixel;
  // Ring tessellation and marker sphere detail.
  int ringSlices, ringLoops, sphereSlices, sphereStacks;
};

const StaticScene& TheStaticScene();

}  // namespace kelvo
