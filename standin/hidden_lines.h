// What a host's hidden-line drawing makes of an inserted drawing: the pieces of its lines, curves
// and face sides that none of its 3DFACEs hides from a viewer far off in one direction.
#pragma once

#include <array>
#include <vector>

#include "standin/inserted_drawing.h"

namespace kelvo::testing {

// The pieces of `shapes` in sight from far off towards `viewer` (parallel projection), each a
// shape of its own with the colour and kind of the one it is cut from. Each shape is looked at
// in steps of at most `step`; a step is hidden when a face lies more than `tolerance` in front
// of its middle, so that the faces standing off a curve by less do not hide the curve.
std::vector<InsertedShape> VisiblePieces(const std::vector<InsertedShape>& shapes,
                                         const std::vector<InsertedFace>& faces,
                                         const std::array<double, 3>& viewer, double step,
                                         double tolerance);

}  // namespace kelvo::testing
