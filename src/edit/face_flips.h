// Mirroring and turning one face in its own plane about its origin.
#pragma once

#include <string_view>

#include "model/face_model.h"

namespace kelvo {

// Mirrors the face along its v axis (the drawing's vertical) about the origin.
void FlipFaceVertical(ModelState& model, FaceId id);
// Mirrors the face along its u axis (the drawing's horizontal) about the origin.
void FlipFaceHorizontal(ModelState& model, FaceId id);
// Turns the face counter-clockwise in its (u, v) plane about the origin by the typed angle in
// degrees. A text that is not a number raises ConversionError and changes nothing.
void RotateFace(ModelState& model, FaceId id, std::string_view angleText);

}  // namespace kelvo
