// The solid's faces as 3DFACE entities, for the host's hidden-line drawing: triangles whose
// sides inside a face are invisible, so that only the edges the views draw are drawn.
#pragma once

#include <cstddef>

#include "dxf/dxf_group_writer.h"
#include "solid/solid.h"

namespace kelvo {

inline constexpr const char* kSolidFaceLayer = "KELVO-FACES";

// How far the triangles may stand off the cylinders: a thousandth of the solid's diagonal,
// too little for the host's drawing to show facets.
double FaceChord(const Solid& solid);

// The faces in triangles within FaceChord, as 3DFACEs on kSolidFaceLayer, model (X, Y, Z) as
// the host's (X, Z, Y), counter-clockwise seen from outside. A side is visible exactly when it
// is a piece of a seen edge of the solid. Returns how many were written.
std::size_t PutSolidFaces(DxfGroupWriter& w, const Solid& solid);

}  // namespace kelvo
