// Access by axis and the outside-range test.
#include "model/face_axes.h"

namespace kelvo {
namespace {

constexpr double kExtentsTolerance = 0.5;

// Both bounds are inclusive: with extents 0 to 100, 100.5 is within and 100.6 is not. A NaN value
// fails the comparisons and so counts as outside.
bool WithinExtents(double value, double low, double high) {
  return value >= low - kExtentsTolerance && value <= high + kExtentsTolerance;
}

}  // namespace

double& BoxSizeOn(ModelState& model, Axis axis) {
  switch (axis) {
    case Axis::X: return model.SizeX;
    case Axis::Y: return model.SizeY;
    case Axis::Z: return model.SizeZ;
  }
  return model.SizeX;
}

// The cast only borrows the switch above; the result is returned by value, so nothing is written
// through it.
double BoxSizeOn(const ModelState& model, Axis axis) {
  return BoxSizeOn(const_cast<ModelState&>(model), axis);
}

ZeroAlign& ZeroAlignOn(ModelState& model, Axis axis) {
  switch (axis) {
    case Axis::X: return model.ZeroAlignX;
    case Axis::Y: return model.ZeroAlignY;
    case Axis::Z: return model.ZeroAlignZ;
  }
  return model.ZeroAlignX;
}

double OriginOn(const FaceSlot& face, Axis axis) {
  switch (axis) {
    case Axis::X: return face.OriginX;
    case Axis::Y: return face.OriginY;
    // Undoes the reversed storage: a stored -30 reads as 30. SetOriginOn negates too, so both must
    // change together.
    case Axis::Z: return -face.OriginZ;
  }
  return 0;
}

void SetOriginOn(FaceSlot& face, Axis axis, double modelValue) {
  switch (axis) {
    case Axis::X: face.OriginX = modelValue; return;
    case Axis::Y: face.OriginY = modelValue; return;
    case Axis::Z: face.OriginZ = -modelValue; return;
  }
}

// Takes both triples as points without looking at Kind, so callers must pass a line; a circle's
// radius and angles would be tested as coordinates.
bool IsOutsideExtents(FaceId id, const FaceSlot& face, const EntityRecord& line) {
  const FaceAxes axes = AxesOf(id);
  for (const ConstPointRef point : {FirstPoint(line), SecondPoint(line)}) {
    if (!WithinExtents(point[axes.u], face.UMin, face.UMax) ||
        !WithinExtents(point[axes.v], face.VMin, face.VMax)) {
      return true;
    }
  }
  return false;
}

}  // namespace kelvo
