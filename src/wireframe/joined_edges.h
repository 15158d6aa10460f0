// Stage 5b, the output: the edges as the user sees them, chains of collinear lines and the
// pieces of one circle joined.
#pragma once

#include <vector>

#include "wireframe/certainty.h"
#include "wireframe/wireframe.h"

namespace kelvo::wireframe {

// A line runs on through a corner of exactly two collinear lines; the pieces of one drawn curve
// at one depth join where one ends and the next begins (across 360°, too). A joined edge is
// certain when all its pieces are.
std::vector<WireEdge> JoinEdges(const CertainEdges& edges, double tolerance);

}  // namespace kelvo::wireframe
