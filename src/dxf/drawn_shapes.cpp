// Entities taken apart into shapes, and shapes placed through a map.
#include "dxf/drawn_shapes.h"

#include <cmath>
#include <numbers>

#include "geometry/angles.h"
#include "model/arc_angles.h"

namespace kelvo {
namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

double AngleOf(Point2 v) {
  return NormalizedDegrees(Degrees(std::atan2(v.v, v.u)));
}

// The segment from p to q of a polyline whose vertex p carries `bulge`, the tangent of a
// quarter of the arc's sweep (negative: clockwise).
std::variant<ShapeLine, ShapeArc> Segment(Point2 p, Point2 q, double bulge, double z) {
  const Point2 chord = q - p;
  const double length = Length(chord);
  // A bulge this small turns the segment by a few trillionths of a radian: it is straight.
  constexpr double kStraightBulge = 1e-12;
  if (std::abs(bulge) < kStraightBulge || !std::isfinite(bulge)) {
    return ShapeLine{{p.u, p.v, z}, {q.u, q.v, z}};
  }
  const Point2 left{-chord.v / length, chord.u / length};
  const double offset = length / 2 * (1 - bulge * bulge) / (2 * bulge);
  const Point2 centre = 0.5 * (p + q) + offset * left;
  ShapeArc arc;
  arc.centre = {centre.u, centre.v, z};
  arc.radius = length * (1 + bulge * bulge) / (4 * std::abs(bulge));
  // A bulge so large that the arc has no finite size: drawn by its chord.
  if (!std::isfinite(arc.radius) || !std::isfinite(centre.u) || !std::isfinite(centre.v)) {
    return ShapeLine{{p.u, p.v, z}, {q.u, q.v, z}};
  }
  const double from = AngleOf(p - centre), to = AngleOf(q - centre);
  // Every arc runs counter-clockwise: a clockwise one from q back to p.
  arc.start = bulge > 0 ? from : to;
  arc.end = bulge > 0 ? to : from;
  return arc;
}

void AppendPolyline(const RawEntity& entity, const PlaneMap& map, std::vector<Shape>& shapes,
                    const Shape& attributes) {
  const std::vector<PolylineVertex>& vertices = entity.vertices;
  const std::size_t count = vertices.size();
  const bool closed = (entity.flags & 1) != 0;
  // An LWPOLYLINE keeps its height in 38, a POLYLINE in its point's Z.
  const double z = entity.type == RawType::Polyline ? entity.first.z : entity.elevation;
  const std::size_t segments = count < 2 ? 0 : closed ? count : count - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const PolylineVertex& from = vertices[i];
    const PolylineVertex& to = vertices[(i + 1) % count];
    if (Distance(from.point, to.point) == 0) continue;  // nothing drawn there
    Shape shape = attributes;
    std::visit([&](const auto& g) { shape.geometry = g; },
               Segment(from.point, to.point, from.bulge, z));
    shapes.push_back(Placed(shape, map));
  }
}

}  // namespace

bool AppendShapes(const RawEntity& entity, std::vector<Shape>& shapes) {
  Shape attributes;
  attributes.layer = entity.layer;
  attributes.color = entity.color;
  attributes.colorRule = entity.colorRule;
  const auto add = [&](auto geometry, const PlaneMap& map) {
    Shape shape = attributes;
    shape.geometry = geometry;
    shapes.push_back(Placed(shape, map));
  };
  switch (entity.type) {
    case RawType::Line: add(ShapeLine{entity.first, entity.second}, PlaneMap{}); return true;
    case RawType::Circle:
    case RawType::Arc: {
      const std::optional<PlaneMap> map = ObjectPlaneMap(entity.extrusion);
      if (!map) return false;
      const bool full = entity.type == RawType::Circle;
      add(ShapeArc{entity.first, entity.value40, full ? 0 : entity.value50,
                   full ? 0 : entity.value51, full},
          *map);
      return true;
    }
    case RawType::LwPolyline:
    case RawType::Polyline: {
      // 3D polylines and meshes (8, 16, 64) are not drawn in a plane.
      if (entity.type == RawType::Polyline && (entity.flags & (8 | 16 | 64)) != 0) return false;
      const std::optional<PlaneMap> map = ObjectPlaneMap(entity.extrusion);
      if (!map) return false;
      AppendPolyline(entity, *map, shapes, attributes);
      return true;
    }
    case RawType::Ellipse: {
      const std::optional<PlaneMap> plane = ObjectPlaneMap(entity.extrusion);
      if (!plane || entity.second.z != 0) return false;
      const Vector3 normal{0, 0, plane->zScale};
      const Vector3 minor = entity.value40 * Cross(normal, {entity.second.x, entity.second.y, 0});
      ShapeEllipse ellipse;
      ellipse.centre = {entity.first.x, entity.first.y};
      ellipse.u = {entity.second.x, entity.second.y};
      ellipse.v = {minor.x, minor.y};
      ellipse.t0 = entity.value41;
      ellipse.t1 = entity.has42 ? entity.value42 : entity.value41 + kFullTurn;
      while (ellipse.t1 <= ellipse.t0) ellipse.t1 += kFullTurn;
      if (ellipse.t1 - ellipse.t0 > kFullTurn) ellipse.t1 = ellipse.t0 + kFullTurn;
      ellipse.z = entity.first.z;
      add(ellipse, PlaneMap{});
      return true;
    }
    case RawType::Spline: {
      const std::vector<Point3>& points =
          entity.controlPoints.empty() ? entity.fitPoints : entity.controlPoints;
      if (points.empty()) return true;
      ShapeSpline spline;
      spline.z = points.front().z;
      for (const Point3& p : points) {
        if (p.z != spline.z) return false;  // not in a plane parallel to the drawing
      }
      spline.degree = entity.count71;
      spline.knots = entity.knots;
      spline.weights = entity.weights;
      for (const Point3& p : entity.controlPoints) spline.controlPoints.push_back({p.x, p.y});
      for (const Point3& p : entity.fitPoints) spline.fitPoints.push_back({p.x, p.y});
      if (entity.hasStartTangent)
        spline.startTangent = Point2{entity.startTangent.x, entity.startTangent.y};
      if (entity.hasEndTangent)
        spline.endTangent = Point2{entity.endTangent.x, entity.endTangent.y};
      add(spline, PlaneMap{});
      return true;
    }
    case RawType::Vertex:
    case RawType::Insert: return false;
  }
  return false;
}

Shape Placed(const Shape& shape, const PlaneMap& map) {
  Shape placed = shape;
  if (const auto* line = std::get_if<ShapeLine>(&shape.geometry)) {
    placed.geometry = ShapeLine{map.Apply(line->from), map.Apply(line->to)};
  } else if (const auto* arc = std::get_if<ShapeArc>(&shape.geometry)) {
    if (map.KeepsShapes()) {
      ShapeArc a = *arc;
      a.centre = map.Apply(arc->centre);
      a.radius = arc->radius * map.Scale();
      if (!a.full) {
        // A turn adds its angle; a mirror (a turn of a reflection in X) takes the angle off it
        // and reverses the run, so the ends swap.
        const double turn = map.TurnDegrees();
        a.start = NormalizedDegrees(map.Mirrors() ? turn - arc->end : turn + arc->start);
        a.end = NormalizedDegrees(map.Mirrors() ? turn - arc->start : turn + arc->end);
      }
      placed.geometry = a;
    } else {
      ShapeEllipse e;
      e.centre = map.Apply(Point2{arc->centre.x, arc->centre.y});
      e.u = map.ApplyToVector({arc->radius, 0});
      e.v = map.ApplyToVector({0, arc->radius});
      e.t0 = arc->full ? 0 : Radians(arc->start);
      e.t1 = arc->full ? kFullTurn : e.t0 + Radians(ArcSweep(arc->start, arc->end));
      e.z = map.ApplyToHeight(arc->centre.z);
      placed.geometry = e;
    }
  } else if (const auto* ellipse = std::get_if<ShapeEllipse>(&shape.geometry)) {
    ShapeEllipse e = *ellipse;
    e.centre = map.Apply(ellipse->centre);
    e.u = map.ApplyToVector(ellipse->u);
    e.v = map.ApplyToVector(ellipse->v);
    e.z = map.ApplyToHeight(ellipse->z);
    placed.geometry = e;
  } else if (const auto* spline = std::get_if<ShapeSpline>(&shape.geometry)) {
    ShapeSpline s = *spline;
    for (Point2& p : s.controlPoints) p = map.Apply(p);
    for (Point2& p : s.fitPoints) p = map.Apply(p);
    if (s.startTangent) s.startTangent = map.ApplyToVector(*s.startTangent);
    if (s.endTangent) s.endTangent = map.ApplyToVector(*s.endTangent);
    s.z = map.ApplyToHeight(spline->z);
    placed.geometry = s;
  }
  return placed;
}

}  // namespace kelvo
