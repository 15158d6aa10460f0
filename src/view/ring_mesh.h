// Rings as triangles in scene coordinates, so that the viewer draws them all with one call
// from a vertex buffer that is refilled, not recompiled, on every rebuild.
#pragma once

#include <vector>

#include "view/scene.h"

namespace kelvo {

struct RingVertex {
  ScenePoint position;
  ScenePoint normal;  // +z of the ring's own plane, in the scene
  SceneColor emission;
};

// Appends the triangles of `ring` tessellated as the GLU partial disk tessellates it: `slices`
// steps around, `loops` bands across, a fan in the middle when the inner radius is 0.
void AppendRingTriangles(const SceneRing& ring, int slices, int loops,
                         std::vector<RingVertex>& out);

}  // namespace kelvo
