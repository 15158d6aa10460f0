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

// For each choice, how many drawn elements, face by face, its solid shows otherwise than they
// are drawn (seen where drawn hidden, or hidden where drawn seen). Only the elements whose
// edges the choices disagree on are looked at. `has`: by choice and source, whether its solid
// has the source (SourcesPresent).
std::vector<int> SeenOrHiddenMismatches(
    const ModelState& model, const wireframe::ViewSet& views, const wireframe::ElementIds& ids,
    const wireframe::Coverage& coverage, const std::vector<Outline>& outlines, const EdgeNet& net,
    const FaceSet& faces, const Cells& cells, const Sources& sourceSet,
    const std::vector<CellChoice>& choices, const std::vector<std::vector<char>>& has);

}  // namespace kelvo::solid
