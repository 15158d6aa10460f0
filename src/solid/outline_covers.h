// What a cylinder face shows of itself: seen across its axis, its outline, where the view's
// lines of sight graze it. A drawn line that is such an outline needs the face in the solid,
// as a drawn edge needs its edge.
#pragma once

#include <vector>

#include "solid/faces.h"
#include "wireframe/certainty.h"
#include "wireframe/view_set.h"

namespace kelvo::solid {

// One outline: the cylinder face it belongs to and the middle of its line.
struct Outline {
  int face;
  Point3 middle;
};

// The coverage of the candidate edges with, after them, one source per outline of a cylinder
// face, each in `outlines`.
wireframe::Coverage CoverageWithOutlines(const wireframe::ViewSet& views,
                                         const wireframe::CertainEdges& certain,
                                         const FaceSet& faces, std::vector<Outline>& outlines);

}  // namespace kelvo::solid
