// Turns one 2D view, as read from the host's export, into one face of the 3D model.
#pragma once

#include <string_view>

#include "model/face_model.h"

namespace kelvo {

// Fills face `id` from `entities`, measured from the first picked corner (`firstPoint`) toward
// the second (`secondPoint`); both are "x,y[,z]" texts. Sets the face's elements, extents and
// sizes, and Scale while it is 0. A point text that does not hold two numbers raises
// ConversionError and leaves the model exactly as it was.
void PlaceFace(ModelState& model, FaceId id, const DrawnEntities& entities,
               std::string_view firstPoint, std::string_view secondPoint);

}  // namespace kelvo
