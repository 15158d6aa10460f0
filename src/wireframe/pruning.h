// Stage 3, pruning: the candidate edges no solid can have go, until none is left to take.
#pragma once

#include "wireframe/candidate_edges.h"

namespace kelvo::wireframe {

// The edges that survived pruning, in their candidate order; vertices keep their ids.
struct PrunedEdges {
  std::vector<Point3> vertices;
  std::vector<CandidateEdge> edges;
  // What the cascade took: where a true edge is no candidate (an element the method cannot
  // read), its neighbours fall with it, and some of them may be all that explains the drawing.
  std::vector<CandidateEdge> removed;
  std::vector<char> openCorners;  // as the candidates had them
};

// Takes a dangling edge, and a corner of only two edges that do not run on smoothly (but at an
// open corner), again and again until every vertex stands.
PrunedEdges PruneEdges(CandidateEdges candidates);

}  // namespace kelvo::wireframe
