// The outline of a cylinder: the segments the other views draw parallel to its axis, level with
// its circle's extreme. They are no edges, and they need a circle at each of their ends.
#pragma once

#include <vector>

#include "wireframe/candidate_edges.h"
#include "wireframe/view_set.h"

namespace kelvo::wireframe {

struct SilhouetteEnd {
  int view, segment;
  int end;  // 0 the segment's a, 1 its b
};

// The outline segments in the other views that end where this piece of one of the cylinder's
// circles reaches across.
std::vector<SilhouetteEnd> SilhouetteEnds(const ViewSet& views, const CurvePiece& piece);

// Whether, in every other view that draws hidden lines, the view has a vertex where the piece
// reaches across: there the cylinder's outline ends or meets the face the circle lies in. A
// hole's circle lifted to a depth where no face crosses the hole has none.
bool OutlinesMeet(const ViewSet& views, const CurvePiece& piece);

}  // namespace kelvo::wireframe
