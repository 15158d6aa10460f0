// The model's part of the 3D scene as plain data: what the renderer draws, nothing it does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/face_model.h"

namespace kelvo {

// Scene coordinates: model coordinates / Scale with Z reversed. Single precision is what the
// graphics card takes and halves the memory of a million-line model.
struct ScenePoint {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const ScenePoint&, const ScenePoint&) = default;
};

struct SceneColor {
  float red = 0, green = 0, blue = 0;
  friend bool operator==(const SceneColor&, const SceneColor&) = default;
};

// A two-node line, drawn unlit, 1 pixel wide. A hidden line stays in the scene.
struct SceneLine {
  ScenePoint from, to;
  SceneColor color;
  bool visible = true;
};

// How a ring's local x/y plane lies in the scene: front and back faces as they are, top and
// bottom pitched by 90° (x → +X, y → −Z), right and left turned by 90° (x → −Z, y → +Y).
enum class RingPlane : std::uint8_t { Upright, Pitched, Turned };

// A flat annulus sector; the point at angle φ and distance ρ lies at (ρ sin φ, ρ cos φ) in the
// ring's own plane (0° along its +y, 90° along its +x), the GLU partial disk's convention.
struct SceneRing {
  ScenePoint centre;
  float outerRadius = 0, innerRadius = 0;
  float startAngle = 0, sweepAngle = 360;  // degrees
  RingPlane plane = RingPlane::Upright;
  SceneColor emission;
};

// The small sphere at a face origin. Emission values above 1 saturate when lit.
struct SceneMarker {
  ScenePoint centre;
  float radius = 0;
  SceneColor emission;
};

// A triangle of a shaded surface, lit by its own flat normal; its corners run counter-clockwise
// seen from the side the normal points to.
struct SceneTriangle {
  ScenePoint a, b, c;
  ScenePoint normal;  // unit
  SceneColor color;   // lit as both ambient and diffuse colour
};

// Which objects one face made, in the order the faces were handled.
struct SceneFaceRange {
  FaceId face;
  std::uint32_t firstLine, lineCount, firstRing, ringCount, marker;
};

// Everything the last rebuild made. Lines, rings and markers each keep their creation order;
// the face ranges tie them back to the faces.
struct Scene {
  std::vector<SceneLine> lines;
  std::vector<SceneRing> rings;
  std::vector<SceneMarker> markers;
  std::vector<SceneFaceRange> faces;
  std::vector<SceneTriangle> triangles;  // drawn behind lines that lie on them
  // Texts for the size boxes inX, inY, inZ and for Label6 (the front/back pair order).
  std::string sizeX, sizeY, sizeZ, pairOrderText;
};

}  // namespace kelvo
