// Flips and rotation: points move, and arcs' angles mirror or turn with their centres.
#include "edit/face_flips.h"

#include <cmath>
#include <numbers>

#include "model/arc_angles.h"
#include "model/face_axes.h"
#include "model/number_text.h"

namespace kelvo {
namespace {

void MirrorAlong(ModelState& model, FaceId id, Axis axis) {
  FaceSlot& face = Face(model, id);
  const double origin = OriginOn(face, axis);
  const bool alongU = axis == AxesOf(id).u;
  for (EntityRecord& r : face.Entities) {
    ForEachPoint(r, [&](PointRef point) { point[axis] = (point[axis] - origin) * -1.0 + origin; });
    if (alongU) {
      MirrorArcAlongU(r);
    } else {
      MirrorArcAlongV(r);
    }
  }
}

}  // namespace

void FlipFaceVertical(ModelState& model, FaceId id) {
  MirrorAlong(model, id, AxesOf(id).v);
}

void FlipFaceHorizontal(ModelState& model, FaceId id) {
  MirrorAlong(model, id, AxesOf(id).u);
}

void RotateFace(ModelState& model, FaceId id, std::string_view angleText) {
  const double degrees = ParseReal(angleText);
  // Extended precision for the angle and its sine and cosine, as the turn of a whole face
  // should not add more rounding than the coordinates already carry.
  const long double theta = degrees * std::numbers::pi_v<long double> / 180.0L;
  const long double cosine = std::cos(theta);
  const long double sine = std::sin(theta);

  FaceSlot& face = Face(model, id);
  const FaceAxes axes = AxesOf(id);
  const long double ou = OriginOn(face, axes.u);
  const long double ov = OriginOn(face, axes.v);
  for (EntityRecord& r : face.Entities) {
    ForEachPoint(r, [&](PointRef point) {
      const long double du = point[axes.u] - ou;
      const long double dv = point[axes.v] - ov;
      point[axes.u] = static_cast<double>(cosine * du - sine * dv + ou);
      point[axes.v] = static_cast<double>(sine * du + cosine * dv + ov);
    });
    TurnArc(r, degrees);
  }
}

}  // namespace kelvo
