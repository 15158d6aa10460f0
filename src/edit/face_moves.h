// Moving a face's elements, and stepping its origin around the border of its extents.
#pragma once

#include <string_view>

#include "model/face_model.h"

namespace kelvo {

// Adds the typed amounts along model X, Y, Z to every point of the face. All three texts are
// converted first: one that is not a number raises ConversionError and changes nothing.
void MoveFace(ModelState& model, FaceId id, std::string_view dxText, std::string_view dyText,
              std::string_view dzText);

// Adds (dx, dy, dz) to every point of the face; radius and angles stay.
void TranslateFace(FaceSlot& face, double dx, double dy, double dz);

// Moves the origin of a filled face to the next of the eight border positions (corners and
// edge middles, counter-clockwise from the low corner up the u = UMin edge). Returns false and
// changes nothing for an empty face.
bool StepFaceOrigin(ModelState& model, FaceId id);

}  // namespace kelvo
