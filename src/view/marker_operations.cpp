// Marker size, nudge and the marker side of the origin step.
#include "view/marker_operations.h"

#include "edit/face_moves.h"
#include "model/number_text.h"
#include "view/scene_rebuild.h"

namespace kelvo {
namespace {

// The face's marker, if the face has elements and the last rebuild drew one.
SceneMarker* MarkerOf(const ModelState& model, Scene& scene, FaceId id) {
  const FaceSlot& face = Face(model, id);
  if (face.Entities.empty() || !face.OriginMarker || *face.OriginMarker >= scene.markers.size()) {
    return nullptr;
  }
  return &scene.markers[*face.OriginMarker];
}

}  // namespace

void SetMarkerSize(const ModelState& model, Scene& scene, FaceId id, int position) {
  if (SceneMarker* marker = MarkerOf(model, scene, id)) {
    marker->radius = static_cast<float>(position / 10.0 + kMarkerRadius);
  }
}

void NudgeOriginMarker(const ModelState& model, Scene& scene, FaceId id, std::string_view aText,
                       std::string_view bText, std::string_view cText) {
  const double a = ParseReal(aText);
  const double b = ParseReal(bText);
  const double c = ParseReal(cText);
  if (SceneMarker* marker = MarkerOf(model, scene, id)) {
    marker->centre.x = static_cast<float>(marker->centre.x + a);
    marker->centre.y = static_cast<float>(marker->centre.y + b);
    marker->centre.z = static_cast<float>(marker->centre.z + c);
  }
}

bool StepFaceOrigin(ModelState& model, Scene& scene, FaceId id) {
  if (!StepFaceOrigin(model, id)) return false;
  SceneMarker* marker = MarkerOf(model, scene, id);
  if (marker != nullptr && model.Scale != 0) {
    marker->centre = OriginScenePoint(Face(model, id), model.Scale);
  }
  return true;
}

}  // namespace kelvo
