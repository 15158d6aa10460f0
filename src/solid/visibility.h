// Lines seen and lines hidden: a drawing shows an edge as a solid line from the side it is seen
// from and on a hidden-line layer from the side it is hidden from. Where several solids fit the
// views, the one whose edges the drawing shows as they would be seen is the likelier.
#pragma once

#include <vector>

#include "model/face_model.h"
#include "solid/decision.h"
#include "solid/outline_covers.h"
#include "wireframe/certainty.h"
#include "wireframe/view_set.h"

namespace kelvo::solid {

struct SightMismatches {
  // Edges of the solid a face would show in sight where it draws nothing: a drawing draws
  // every edge it sees, so such a solid does not fit it.
  int undrawn = 0;
  // Drawn elements, face by face, the solid shows otherwise than they are drawn (seen where
  // drawn hidden, or hidden where drawn seen): the likelier solid has fewer.
  int otherLayer = 0;
};

// For each choice, how its solid's edges in sight and out of sight agree with the drawing.
// Only the edges and elements the choices disagree on are looked at. `has`: by choice and
// source, whether its solid has the source (SourcesPresent).
std::vector<SightMismatches> SeenOrHiddenMismatches(
    const ModelState& model, const wireframe::ViewSet& views, const wireframe::ElementIds& ids,
    const wireframe::Coverage& coverage, const std::vector<Outline>& outlines, const EdgeNet& net,
    const FaceSet& faces, const Cells& cells, const Sources& sourceSet,
    const std::vector<CellChoice>& choices, const std::vector<std::vector<char>>& has);

}  // namespace kelvo::solid
