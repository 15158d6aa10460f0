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
  Coverage coverage;  // of the edges as certainty found them
};

// Then the edges pruning removed come back, uncertain, where they alone explain part of the
// drawing: a drawn element the method cannot read costs only the edges that hang on it.
CertainEdges MarkCertainty(const ViewSet& views, PrunedEdges pruned);

// Drops an uncertain line that only bridges two certain lines running straight on at both its
// ends, between corners that stand without it: where two coplanar walls meet, the views show
// the walls' edges running through, but nothing there needs it. (Uncertain lines whose
// neighbours are uncertain too, as at the centre of the octahedron, stay: they are one of the
// objects that fit.) The coverage stays as it was.
void DropGhostExtensions(CertainEdges& edges);

// Drops an uncertain line that a view without hidden lines does not show: nothing asks for it,
// and most objects that fit such views have no edge there.
void DropUnseenDoubts(const ViewSet& views, CertainEdges& edges);

}  // namespace kelvo::wireframe
