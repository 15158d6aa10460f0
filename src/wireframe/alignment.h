// Views that sit shifted against each other: found by the coordinates they share.
#pragma once

#include <array>
#include <vector>

#include "wireframe/view_drawing.h"
#include "wireframe/wireframe.h"

namespace kelvo::wireframe {

// Finds each face whose elements line up with the other directions' views only when moved by
// a clear amount along one of its axes, moves them back by it and reports the shift.
std::vector<FaceShift> AlignViews(std::array<ViewDrawing, 3>& views, double tolerance);

}  // namespace kelvo::wireframe
