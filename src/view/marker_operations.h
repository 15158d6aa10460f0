// Operations that change a face's origin marker in the scene directly, without a rebuild.
#pragma once

#include <string_view>

#include "model/face_model.h"
#include "view/scene.h"

namespace kelvo {

// Marker radius p / 10 + 0.01 scene units for track bar position p, on a face with elements
// and a marker; nothing otherwise. Lasts until the next rebuild.
void SetMarkerSize(const ModelState& model, Scene& scene, FaceId id, int position);

// Moves the marker by the typed amounts, in scene units as typed; the model does not change.
// All three texts are converted first: one that is not a number raises ConversionError and
// nothing moves.
void NudgeOriginMarker(const ModelState& model, Scene& scene, FaceId id, std::string_view aText,
                       std::string_view bText, std::string_view cText);

// Puts the face's marker at the face origin's scene point, as after the origin was stepped.
void PlaceMarkerAtOrigin(const ModelState& model, Scene& scene, FaceId id);

}  // namespace kelvo
