// The solid's stages up to the decision, and what each left: for the reconstruction and for the
// bench that shows where a part's faces were lost.
#pragma once

#include "solid/cells.h"
#include "solid/edge_net.h"
#include "solid/faces.h"
#include "wireframe/stages.h"

namespace kelvo::solid {

struct SolidStages {
  wireframe::WireframeStages wireframe;
  // With views: the wireframe's edges (ghosts kept, lines cut at the vertices on them), and the
  // net, faces and cells they bound.
  wireframe::CertainEdges edges;
  EdgeNet net;
  FaceSet faces;
  Cells cells;
};

SolidStages RunSolidStages(const ModelState& model, const WireframeOptions& options);

}  // namespace kelvo::solid
