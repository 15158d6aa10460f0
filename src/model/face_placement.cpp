// PlaceFace: a read view measured from its first corner and laid onto its face of the box.
#include "model/face_placement.h"

#include <algorithm>
#include <cmath>

#include "model/arc_angles.h"
#include "model/face_axes.h"
#include "model/number_text.h"
#include "model/take_field.h"

namespace kelvo {
namespace {

struct PickedPoint {
  double u = 0, v = 0;
};

// Only the first two numbers of the host's "x,y,z" answer are used.
PickedPoint ParsePickedPoint(std::string_view text) {
  PickedPoint point;
  point.u = ParseReal(TakeField(text));
  point.v = ParseReal(TakeField(text));
  return point;
}

// Where the face's plane lies on its fixed axis (see FixedPlane): 0, or the box size s there.
double FixedCoordinate(const ModelState& model, FaceId id) {
  const FaceRow& row = RowOf(id);
  const double s = BoxSizeOn(model, row.axes.fixed);
  const PairFirst first = PairOrderOf(model, id);
  // A stored word other than 0, 1 or 2 counts as the opposite having come first.
  const bool oppositeCameFirst = first != PairFirst::Neither && first != row.pairWord;
  const bool joinsOpposite =
      s != 0 && oppositeCameFirst && !Face(model, row.opposite).Entities.empty();

  switch (row.plane) {
    case FixedPlane::Near: return s < 0 ? s : 0;
    case FixedPlane::NearUnlessJoin: return joinsOpposite ? s : 0;
    case FixedPlane::Far: return s > 0 || joinsOpposite ? s : 0;
    case FixedPlane::FarAfterPartner: return s > 0 || (s != 0 && oppositeCameFirst) ? s : 0;
  }
  return 0;
}

// Puts local (u, v) and the fixed coordinate f on the face's model axes.
void SetPoint(PointRef point, const FaceAxes& axes, double u, double v, double f) {
  point[axes.u] = u;
  point[axes.v] = v;
  point[axes.fixed] = f;
}

}  // namespace

void PlaceFace(ModelState& model, FaceId id, const DrawnEntities& entities,
               std::string_view firstPoint, std::string_view secondPoint) {
  // Both points are checked before the face is touched, so a bad answer from the host keeps
  // the face the user already had.
  const PickedPoint a = ParsePickedPoint(firstPoint);
  const PickedPoint b = ParsePickedPoint(secondPoint);

  // A second point level with the first counts as lying on the negative side.
  const double su = b.u - a.u > 0 ? 1.0 : -1.0;
  const double sv = b.v - a.v > 0 ? 1.0 : -1.0;

  FaceSlot& face = Face(model, id);
  face.UMin = 0;
  face.VMin = 0;
  face.UMax = (b.u - a.u) * su;
  face.VMax = (b.v - a.v) * sv;
  face.Width = std::abs(face.UMax - face.UMin);
  face.Height = std::abs(face.VMax - face.VMin);
  face.Size = std::max(face.Width, face.Height);
  if (model.Scale == 0) model.Scale = face.Size / 4;

  const double f = FixedCoordinate(model, id);
  const FaceAxes axes = AxesOf(id);
  face.Entities.clear();
  face.Entities.reserve(entities.size());
  for (const EntityRecord& e : entities) {
    EntityRecord& r = face.Entities.emplace_back();
    SetPoint(FirstPoint(r), axes, (e.X1 - a.u) * su, (e.Y1 - a.v) * sv, f);
    if (e.Kind == EntityKind::Line) {
      SetPoint(SecondPoint(r), axes, (e.X2 - a.u) * su, (e.Y2 - a.v) * sv, f);
    } else {
      r.X2 = e.X2;  // radius, start angle and end angle
      r.Y2 = e.Y2;
      r.Z2 = e.Z2;
    }
    r.Kind = e.Kind;
    // Measured backwards, the view is mirrored onto the face: so are its arcs.
    if (su < 0) MirrorArcAlongU(r);
    if (sv < 0) MirrorArcAlongV(r);
    r.Color = e.Color;
    r.Layer = e.Layer.substr(0, kMaxLayerBytes);
  }
}

}  // namespace kelvo
