// Stage 4, certainty: which edges every object that fits the views must have. An edge is
// certain when taking it away, with everything that then cannot stand, leaves part of a drawn
// element explained by no edge.
#pragma once

#include "wireframe/coverage.h"
#include "wireframe/pruning.h"
#include "wireframe/view_set.h"

namespace kelvo::wireframe {

struct CertainEdges {
  std::vector<Point3> vertices;
  std::vector<CandidateEdge> edges;  // `certain` set
  ElementIds ids;
  Coverage coverage;              // of the edges as certainty found them
  std::vector<char> openCorners;  // as the candidates had them
};

// Then the edges pruning removed come back, uncertain, where they alone explain part of the
// drawing: a drawn element the method cannot read costs only the edges that hang on it.
CertainEdges MarkCertainty(const ViewSet& views, PrunedEdges pruned);

}  // namespace kelvo::wireframe
