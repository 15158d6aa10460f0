// The shapes an entity is taken apart into, in the coordinates of the block (or drawing) it lies
// in: lines, circular arcs, elliptical arcs and splines. Placed through a PlaneMap they become
// the face's lines, circles and arcs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dxf/plane_map.h"
#include "dxf/raw_entity.h"
#include "geometry/point2.h"
#include "geometry/vector3.h"

namespace kelvo {

struct ShapeLine {
  Point3 from, to;
};

// Counter-clockwise from `start` to `end` degrees about +Z; a full circle when `full`.
struct ShapeArc {
  Point3 centre;
  double radius = 0, start = 0, end = 0;
  bool full = false;
};

// centre + u cos t + v sin t for t from t0 to t1 (radians, t0 < t1), at height z.
struct ShapeEllipse {
  Point2 centre, u, v;
  double t0 = 0, t1 = 0;
  double z = 0;
};

// A NURBS curve in the plane at height z; when it has no control points, the curve through its
// fit points.
struct ShapeSpline {
  int degree = 3;
  std::vector<double> knots, weights;
  std::vector<Point2> controlPoints, fitPoints;
  std::optional<Point2> startTangent, endTangent;
  double z = 0;
};

struct Shape {
  std::variant<ShapeLine, ShapeArc, ShapeEllipse, ShapeSpline> geometry;
  std::string layer;
  std::int32_t color = 0;
  ColorRule colorRule = ColorRule::ByLayer;
};

// Appends the shapes of a LINE, CIRCLE, ARC, LWPOLYLINE, POLYLINE, ELLIPSE or SPLINE, in the
// drawing's (or block's) coordinates. Returns false, adding nothing, when the entity does not
// lie in a plane parallel to the drawing's.
bool AppendShapes(const RawEntity& entity, std::vector<Shape>& shapes);

// The same shape placed through `map`: exact for lines and splines, arcs and ellipses stay exact
// (an arc under unequal scales becomes an elliptical arc).
Shape Placed(const Shape& shape, const PlaneMap& map);

}  // namespace kelvo
