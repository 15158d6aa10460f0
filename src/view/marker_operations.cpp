// Marker size, nudge and the marker side of the origin step.
#include "view/marker_operations.h"

#include "model/number_text.h"
#include "view/scene_rebuild.h"

namespace kelvo {
namespace {

// The face's marker, if the face has elements and the last rebuild drew one.
SceneMarker* MarkerOf(const ModelState& model, Scene& scene, FaceId id) {
  return Face(model, id).Entities.empty() ? nullptr : MarkerOf(scene, id);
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

void PlaceMarkerAtOrigin(const ModelState& model, Scene& scene, FaceId id) {
  SceneMarker* marker = MarkerOf(model, scene, id);
  if (marker != nullptr && model.Scale != 0) {
    marker->centre = OriginScenePoint(Face(model, id), model.Scale);
  }
}

}  // namespace kelvo
