// Face lookup, pair words and the start-up reset of the model.
#include "model/face_model.h"

namespace kelvo {

FaceSlot& Face(ModelState& model, FaceId id) {
  return model.Faces[static_cast<std::size_t>(id) - 1];
}

const FaceSlot& Face(const ModelState& model, FaceId id) {
  return model.Faces[static_cast<std::size_t>(id) - 1];
}

PairFirst& PairOrderOf(ModelState& model, FaceId id) {
  return model.PairOrder[static_cast<std::size_t>(PairOf(id))];
}

PairFirst PairOrderOf(const ModelState& model, FaceId id) {
  return model.PairOrder[static_cast<std::size_t>(PairOf(id))];
}

void ResetModel(ModelState& model) {
  model = ModelState{};
}

}  // namespace kelvo
