// The wireframe joins lines that run on through a vertex where no face turns, such as a hole's
// outline that a wall touches for part of its length. The solid judges each stretch between
// vertices on its own: one may be an edge of the solid where the rest is only an outline.
#pragma once

#include "wireframe/certainty.h"
#include "wireframe/view_set.h"

namespace kelvo::solid {

// The candidate lines cut at every vertex lying strictly inside one, each piece as certain as
// its line; the coverage found anew when anything was cut.
wireframe::CertainEdges SplitLinesAtVertices(const wireframe::ViewSet& views,
                                             wireframe::CertainEdges certain, double tolerance);

}  // namespace kelvo::solid
