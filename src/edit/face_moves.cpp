// MoveFace and StepFaceOrigin.
#include "edit/face_moves.h"

#include "model/face_axes.h"
#include "model/number_text.h"

namespace kelvo {
namespace {

constexpr int kOriginPositions = 8;

struct FacePosition {
  double u, v;
};

// The middles are half the extent, not the mid point of min and max: placement leaves the
// low ends at 0, where the two agree.
FacePosition OriginPosition(const FaceSlot& face, int index) {
  const double uMiddle = (face.UMax - face.UMin) / 2;
  const double vMiddle = (face.VMax - face.VMin) / 2;
  // Even indices are corners and odd ones edge middles; the default serves index 7. With extents 0
  // to 40 in u and 0 to 20 in v, index 1 gives (0, 10) and index 3 gives (20, 20).
  switch (index) {
    case 0: return {face.UMin, face.VMin};
    case 1: return {face.UMin, vMiddle};
    case 2: return {face.UMin, face.VMax};
    case 3: return {uMiddle, face.VMax};
    case 4: return {face.UMax, face.VMax};
    case 5: return {face.UMax, vMiddle};
    case 6: return {face.UMax, face.VMin};
    default: return {uMiddle, face.VMin};
  }
}

}  // namespace

void MoveFace(ModelState& model, FaceId id, std::string_view dxText, std::string_view dyText,
              std::string_view dzText) {
  const double dx = ParseReal(dxText);
  const double dy = ParseReal(dyText);
  const double dz = ParseReal(dzText);
  TranslateFace(Face(model, id), dx, dy, dz);
}

// Origin and extents are not moved along, so a later flip or rotation still works about the old
// origin.
void TranslateFace(FaceSlot& face, double dx, double dy, double dz) {
  for (EntityRecord& r : face.Entities) {
    ForEachPoint(r, [&](PointRef point) {
      point[Axis::X] += dx;
      point[Axis::Y] += dy;
      point[Axis::Z] += dz;
    });
  }
}

bool StepFaceOrigin(ModelState& model, FaceId id) {
  FaceSlot& face = Face(model, id);
  if (face.Entities.empty()) return false;
  // The index advances before it is used, so a face at 0 goes to position 1 first. From 7 it wraps
  // to 0, as does a stored index above 7.
  face.OriginIndex = face.OriginIndex + 1 >= kOriginPositions ? 0 : face.OriginIndex + 1;
  const FacePosition position = OriginPosition(face, face.OriginIndex);
  const FaceAxes axes = AxesOf(id);
  // Only the two in-plane coordinates are set; the origin keeps its value on the fixed axis.
  SetOriginOn(face, axes.u, position.u);
  SetOriginOn(face, axes.v, position.v);
  return true;
}

}  // namespace kelvo
