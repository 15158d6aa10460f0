// Stage 5a, the report: the drawn elements no edge explains.
#pragma once

#include <vector>

#include "wireframe/certainty.h"
#include "wireframe/view_set.h"
#include "wireframe/wireframe.h"

namespace kelvo::wireframe {

// Every drawn element part of which no edge covers, but the outlines of cylinders, which need
// no edge. Curves are named once, whichever of their pieces lacks an edge.
std::vector<UnexplainedElement> FindUnexplainedElements(const ViewSet& views,
                                                        const CertainEdges& edges);

}  // namespace kelvo::wireframe
