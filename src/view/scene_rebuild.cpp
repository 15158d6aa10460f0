// Scene rebuild: one pass over every record, writing straight into the scene arrays.
#include "view/scene_rebuild.h"

#include <array>
#include <cmath>
#include <utility>

#include "model/arc_angles.h"
#include "model/face_axes.h"
#include "model/number_text.h"

namespace kelvo {
namespace {

// Turns the model's face records into flat arrays of lines, rings and markers in scene units.
// RebuildScene empties the arrays, then walks the faces in drawing order, scaling points and
// passing one carried colour through the records. Each drawn face leaves a range of indices into
// the arrays, and MarkerOf searches those ranges for a face's marker.
SceneColor MarkerEmission(FaceId id) {
  const std::array<float, 3>& rgb = RowOf(id).markerEmission;
  return {rgb[0], rgb[1], rgb[2]};
}

// The colour carried from record to record and face to face; white until a record sets one.
struct CarriedColor {
  double red = 1, green = 1, blue = 1;
  SceneColor Take(std::int32_t index) {
    AciToRgb(index, red, green, blue);
    return {static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue)};
  }
};

}  // namespace

void AciToRgb(std::int32_t index, double& red, double& green, double& blue) {
  struct Rgb {
    double red, green, blue;
  };
  static constexpr Rgb kTable[] = {{1, 0, 0},     {1, 1, 0.5}, {0.5, 1, 0.5}, {0.5, 1, 1},
                                   {0.2, 0.2, 1}, {1, 0.2, 1}, {1, 1, 1}};
  // Widened before the absolute value, since the lowest 32-bit integer has no positive 32-bit
  // counterpart. Index -2 gives magnitude 2 and so the second row.
  const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(index));
  if (magnitude < 1 || magnitude > 7) return;
  const Rgb& rgb = kTable[magnitude - 1];
  red = rgb.red, green = rgb.green, blue = rgb.blue;
}

ScenePoint ToScenePoint(const Point3& p, double scale) {
  return {static_cast<float>(p.x / scale), static_cast<float>(p.y / scale),
          static_cast<float>(-p.z / scale)};
}

ScenePoint OriginScenePoint(const FaceSlot& face, double scale) {
  return {static_cast<float>(face.OriginX / scale), static_cast<float>(face.OriginY / scale),
          static_cast<float>(face.OriginZ / scale)};
}

SceneRing MakeRing(ScenePoint centre, double radius, SceneColor emission, Axis fixed) {
  SceneRing ring;
  ring.centre = centre;
  ring.outerRadius = static_cast<float>(radius);
  // Negative for a radius below kRingWidth: 0.003 gives -0.002, which AppendRingTriangles raises
  // to 0 and so fills the disk.
  ring.innerRadius = ring.outerRadius - kRingWidth;
  ring.emission = emission;
  ring.plane = fixed == Axis::Z   ? RingPlane::Upright
               : fixed == Axis::Y ? RingPlane::Pitched
                                  : RingPlane::Turned;
  return ring;
}

// For an arc from 0 to 90 degrees, φ starts at 90 - 90 = 0, the ring's +y, and ends at +x.
void ShapeAsArc(SceneRing& ring, double startDegrees, double endDegrees) {
  // The ring's angle φ runs from its +y towards +x, so the arc's point at α is the ring's at
  // φ = 90 − α, and the arc's end comes first.
  ring.startAngle = static_cast<float>(NormalizedDegrees(90.0 - endDegrees));
  ring.sweepAngle = static_cast<float>(ArcSweep(startDegrees, endDegrees));
}

void RebuildScene(const ModelState& model, Scene& scene) {
  scene.lines.clear();
  scene.rings.clear();
  scene.markers.clear();
  scene.faces.clear();
  // This pass adds no triangles; without the clear, those of an earlier OverlaySolid would remain.
  scene.triangles.clear();

  std::size_t lineCount = 0, ringCount = 0;
  for (const FaceSlot& face : model.Faces) {
    for (const EntityRecord& r : face.Entities) {
      lineCount += r.Kind == EntityKind::Line ? 1 : 0;
      ringCount += r.Kind == EntityKind::Circle || r.Kind == EntityKind::Arc ? 1 : 0;
    }
  }
  scene.lines.reserve(lineCount);
  scene.rings.reserve(ringCount);

  // Declared outside the face loop, so a record with an index outside 1 to 7 can take its colour
  // from the previous face. Reordering faces or records can therefore change colours.
  CarriedColor color;
  const double scale = model.Scale;
  for (const FaceId id : kDrawFaceOrder) {
    const FaceSlot& face = Face(model, id);
    if (face.Entities.empty() || scale == 0) continue;

    SceneFaceRange range{id, static_cast<std::uint32_t>(scene.lines.size()),
                         0,  static_cast<std::uint32_t>(scene.rings.size()),
                         0,  0};
    const Axis fixed = AxesOf(id).fixed;
    const bool clip = model.ClipOutside;
    for (const EntityRecord& r : face.Entities) {
      if (r.Kind == EntityKind::Line) {
        // A clipped line is still stored, only not visible, so it counts in the face's range and
        // still advances the carried colour.
        scene.lines.push_back({ToScenePoint({r.X1, r.Y1, r.Z1}, scale),
                               ToScenePoint({r.X2, r.Y2, r.Z2}, scale), color.Take(r.Color),
                               !(clip && IsOutsideExtents(id, face, r))});
      } else if (r.Kind == EntityKind::Circle || r.Kind == EntityKind::Arc) {
        // X2 holds the radius; for an arc, Y2 and Z2 hold the start and end angles in degrees.
        SceneRing& ring = scene.rings.emplace_back(MakeRing(
            ToScenePoint({r.X1, r.Y1, r.Z1}, scale), r.X2 / scale, color.Take(r.Color), fixed));
        if (r.Kind == EntityKind::Arc) ShapeAsArc(ring, r.Y2, r.Z2);
      }
    }
    range.lineCount = static_cast<std::uint32_t>(scene.lines.size()) - range.firstLine;
    range.ringCount = static_cast<std::uint32_t>(scene.rings.size()) - range.firstRing;

    // Read before the push, while the size is still the new marker's index.
    range.marker = static_cast<std::uint32_t>(scene.markers.size());
    scene.markers.push_back({OriginScenePoint(face, scale), kMarkerRadius, MarkerEmission(id)});
    scene.faces.push_back(range);
  }

  scene.sizeX = FormatGeneral(model.SizeX);
  scene.sizeY = FormatGeneral(model.SizeY);
  scene.sizeZ = FormatGeneral(model.SizeZ);
  scene.pairOrderText = std::to_string(static_cast<int>(model.PairOrder[0]));
}

const SceneMarker* MarkerOf(const Scene& scene, FaceId id) {
  for (const SceneFaceRange& range : scene.faces) {
    if (range.face == id && range.marker < scene.markers.size()) {
      return &scene.markers[range.marker];
    }
  }
  return nullptr;
}

// The cast is sound because the caller's scene is not const. Without as_const the call would pick
// this overload again and never end.
SceneMarker* MarkerOf(Scene& scene, FaceId id) {
  return const_cast<SceneMarker*>(MarkerOf(std::as_const(scene), id));
}

}  // namespace kelvo
