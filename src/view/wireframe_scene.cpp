// OverlayWireframe.
#include "view/wireframe_scene.h"

#include <cmath>

#include "geometry/angles.h"

#include "model/face_axes.h"
#include "view/scene_rebuild.h"

namespace kelvo {
namespace {

// Scales the three channels alike by kDimmedViews, so a line keeps its hue: (1, 0.5, 0) becomes
// (0.3, 0.15, 0).
SceneColor Dimmed(SceneColor c) {
  return {c.red * kDimmedViews, c.green * kDimmedViews, c.blue * kDimmedViews};
}

// The face axes of the plane a curve lies in (its normal is one of X, Y, Z).
FaceAxes PlaneAxes(const Point3& normal) {
  // Picks the component largest in absolute value, so the sign of the normal does not matter: (0,
  // 0, -1) gives 2, the Z axis. On a tie the lower index stays.
  int along = 0;
  for (int i = 1; i < 3; ++i) {
    if (std::abs(normal[i]) > std::abs(normal[along])) along = i;
  }
  for (const FaceRow& row : kFaceRows) {
    if (static_cast<int>(row.axes.fixed) == along) return row.axes;
  }
  return kFaceRows[0].axes;
}

}  // namespace

// The order of the steps matters: the views are dimmed first, then the unexplained elements
// recoloured, then the edges appended, so neither the magenta nor the new edges are dimmed.
void OverlayWireframe(const ModelState& model, const Wireframe& wireframe, Scene& scene) {
  // Radii are divided by Scale further down, so a zero has to leave before that.
  if (model.Scale == 0) return;
  for (SceneLine& line : scene.lines) line.color = Dimmed(line.color);
  for (SceneRing& ring : scene.rings) ring.emission = Dimmed(ring.emission);

  // Elements with no 3D source stand out on their faces.
  for (const UnexplainedElement& element : wireframe.unexplained) {
    for (const SceneFaceRange& range : scene.faces) {
      if (range.face != element.face) continue;
      const std::vector<EntityRecord>& entities = Face(model, element.face).Entities;
      // An element's index counts all entities of its face, while the scene keeps lines and rings
      // in separate lists. With entities Line, Circle, Line and index 2, lines ends at 1, which
      // selects the face's second scene line. This relies on the rebuild adding lines and rings in
      // entity order.
      std::uint32_t lines = 0, rings = 0;
      for (std::size_t i = 0; i < element.index && i < entities.size(); ++i) {
        lines += entities[i].Kind == EntityKind::Line ? 1 : 0;
        rings += entities[i].Kind == EntityKind::Circle || entities[i].Kind == EntityKind::Arc;
      }
      if (element.index >= entities.size()) continue;
      if (entities[element.index].Kind == EntityKind::Line && lines < range.lineCount) {
        scene.lines[range.firstLine + lines].color = kUnexplainedColor;
      } else if (entities[element.index].Kind != EntityKind::Line && rings < range.ringCount) {
        scene.rings[range.firstRing + rings].emission = kUnexplainedColor;
      }
    }
  }

  const double scale = model.Scale;
  const auto toScene = [scale](const Point3& p) { return ToScenePoint(p, scale); };
  for (const WireEdge& e : wireframe.edges) {
    const SceneColor color = e.certain ? kCertainEdgeColor : kUncertainEdgeColor;
    if (e.shape == EdgeShape::Line) {
      scene.lines.push_back({toScene(e.from), toScene(e.to), color, true});
      continue;
    }
    const FaceAxes axes = PlaneAxes(e.normal);
    SceneRing& ring =
        scene.rings.emplace_back(MakeRing(toScene(e.centre), e.radius / scale, color, axes.fixed));
    if (e.shape == EdgeShape::Arc) {
      // Angles in the plane's (u, v), counter-clockwise as the arc runs about u × v.
      const auto angle = [&](const Point3& p) {
        const Point3 d = p - e.centre;
        return Degrees(
            std::atan2(d[static_cast<std::size_t>(axes.v)], d[static_cast<std::size_t>(axes.u)]));
      };
      // The sign stands for the direction of u × v, taken as +Z in the Z plane but as −X and −Y in
      // the others. A normal of (1, 0, 0) therefore gives −1, a clockwise arc.
      const bool counterClockwise =
          e.normal[static_cast<int>(axes.fixed)] * (axes.fixed == Axis::Z ? 1 : -1) > 0;
      double start = angle(e.from), end = angle(e.to);
      // A clockwise arc from start to end is the same arc run counter-clockwise from end to start.
      if (!counterClockwise) std::swap(start, end);
      ShapeAsArc(ring, start, end);
    }
  }
}

}  // namespace kelvo
