// The reconstructed wireframe in the 3D view: over the box of views, which is dimmed.
#pragma once

#include "view/scene.h"
#include "wireframe/wireframe.h"

namespace kelvo {

inline constexpr SceneColor kCertainEdgeColor{1, 1, 1};
inline constexpr SceneColor kUncertainEdgeColor{1, 0.5f, 0};
inline constexpr SceneColor kUnexplainedColor{1, 0, 1};
inline constexpr float kDimmedViews = 0.3f;

// Adds the wireframe's edges to `scene`, freshly rebuilt from `model`: the views' lines and
// rings dimmed, certain edges white, uncertain ones orange, and view elements with no 3D
// source in magenta on their faces. Nothing is added while Scale is 0.
void OverlayWireframe(const ModelState& model, const Wireframe& wireframe, Scene& scene);

}  // namespace kelvo
