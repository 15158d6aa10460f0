// Face lookup, pairing and the start-up reset of the model.
#include "model/face_model.h"

namespace kelvo {

FaceSlot& Face(ModelState& model, FaceId id) {
  return model.Faces[static_cast<std::size_t>(id) - 1];
}

const FaceSlot& Face(const ModelState& model, FaceId id) {
  return model.Faces[static_cast<std::size_t>(id) - 1];
}

FaceId OppositeFace(FaceId id) {
  switch (id) {
    case FaceId::Front: return FaceId::Back;
    case FaceId::Back: return FaceId::Front;
    case FaceId::Top: return FaceId::Bottom;
    case FaceId::Bottom: return FaceId::Top;
    case FaceId::Right: return FaceId::Left;
    case FaceId::Left: return FaceId::Right;
  }
  return id;
}

FacePair PairOf(FaceId id) {
  switch (id) {
    case FaceId::Front:
    case FaceId::Back: return FacePair::FrontBack;
    case FaceId::Top:
    case FaceId::Bottom: return FacePair::TopBottom;
    case FaceId::Right:
    case FaceId::Left: return FacePair::RightLeft;
  }
  return FacePair::FrontBack;
}

std::int16_t& PairOrderOf(ModelState& model, FaceId id) {
  return model.PairOrder[static_cast<std::size_t>(PairOf(id))];
}

void ResetModel(ModelState& model) {
  model = ModelState{};
}

}  // namespace kelvo
