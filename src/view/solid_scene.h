// The candidate solid in the 3D view: its faces shaded, the edges one sees drawn over them.
#pragma once

#include "model/face_model.h"
#include "solid/solid.h"
#include "view/scene.h"

namespace kelvo {

inline constexpr SceneColor kSolidFaceColor{0.72f, 0.76f, 0.82f};
inline constexpr SceneColor kSolidEdgeColor{0.08f, 0.08f, 0.1f};
// How far, in scene units, the chords may stray from the arcs and cylinders they stand for: a
// tenth of a pixel with the camera where it starts.
inline constexpr double kSolidChordScene = 0.002;

// Adds `solid` (in model coordinates) to `scene`, freshly rebuilt from `model`: the lines and
// rings already there dimmed, the solid's faces as lit triangles, and its edges one sees
// (SolidEdge::seen) as lines, arcs cut into chords. Nothing is added while Scale is 0.
void OverlaySolid(const ModelState& model, const Solid& solid, Scene& scene);

}  // namespace kelvo
