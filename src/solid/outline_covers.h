// What a cylinder face shows of itself: seen across its axis, its outline, where the view's
// lines of sight graze it. A drawn line that is such an outline needs the face in the solid,
// as a drawn edge needs its edge.
#pragma once

#include <vector>

#include "solid/faces.h"
#include "wireframe/certainty.h"
#include "wireframe/view_set.h"

namespace kelvo::solid {

// The coverage of the candidate edges with, after them, one source per outline of a cylinder
// face; `outlineFace` gets the face of each.
wireframe::Coverage CoverageWithOutlines(const wireframe::ViewSet& views,
                                         const wireframe::CertainEdges& certain,
                                         const FaceSet& faces, std::vector<int>& outlineFace);

}  // namespace kelvo::solid
