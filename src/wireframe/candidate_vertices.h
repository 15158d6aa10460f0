// Stage 1, candidate vertices: the points in space whose projections are vertices of the views.
#pragma once

#include "geometry/spatial_hash.h"
#include "wireframe/tolerances.h"
#include "wireframe/view_set.h"

namespace kelvo::wireframe {

struct CandidateVertices {
  PointHash3 points;  // merged within the match tolerance; an id is a vertex
};

// A vertex of one view meets a vertex of a second at their shared coordinate; a third view,
// if there is one, must have a vertex where the point falls. Needs two views.
CandidateVertices FindCandidateVertices(const ViewSet& views, const Tolerances& tolerances);

}  // namespace kelvo::wireframe
