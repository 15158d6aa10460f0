// Points, box sizes and origins seen along one model axis, and the outside-range test.
#pragma once

#include <array>

#include "model/face_model.h"

namespace kelvo {

// One point of a record as references to its three model coordinates, indexed by axis.
template <typename Coordinate>
class BasicPointRef {
 public:
  BasicPointRef(Coordinate& x, Coordinate& y, Coordinate& z) : coordinates_{&x, &y, &z} {}
  Coordinate& operator[](Axis axis) const { return *coordinates_[static_cast<int>(axis)]; }

 private:
  std::array<Coordinate*, 3> coordinates_;
};
using PointRef = BasicPointRef<double>;
using ConstPointRef = BasicPointRef<const double>;

inline PointRef FirstPoint(EntityRecord& r) {
  return {r.X1, r.Y1, r.Z1};
}
inline ConstPointRef FirstPoint(const EntityRecord& r) {
  return {r.X1, r.Y1, r.Z1};
}
// Only a line's second triple is a point; a circle or arc holds radius and angles there.
inline PointRef SecondPoint(EntityRecord& r) {
  return {r.X2, r.Y2, r.Z2};
}
inline ConstPointRef SecondPoint(const EntityRecord& r) {
  return {r.X2, r.Y2, r.Z2};
}

// Calls `visit` with every point of `r`: its first point, and its end point when it is a line.
template <typename Visit>
void ForEachPoint(EntityRecord& r, Visit&& visit) {
  visit(FirstPoint(r));
  if (r.Kind == EntityKind::Line) visit(SecondPoint(r));
}

// The box size and the zero-point alignment of the model along `axis`.
double& BoxSizeOn(ModelState& model, Axis axis);
double BoxSizeOn(const ModelState& model, Axis axis);
ZeroAlign& ZeroAlignOn(ModelState& model, Axis axis);

// The face origin's model coordinate on `axis`; OriginZ holds the model Z reversed.
double OriginOn(const FaceSlot& face, Axis axis);
void SetOriginOn(FaceSlot& face, Axis axis, double modelValue);

// The outside-range test shared by the view and the model DXF: true when either end of the
// line lies more than half a drawing unit outside the face's extents on u or v.
bool IsOutsideExtents(FaceId id, const FaceSlot& face, const EntityRecord& line);

}  // namespace kelvo
