// An entity the reader takes apart rather than copies: its type and the group values the
// shapes are made from, as the pair walk gathers them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/point2.h"
#include "geometry/vector3.h"

namespace kelvo {

enum class RawType : std::uint8_t {
  Line,
  Circle,
  Arc,
  LwPolyline,
  Polyline,
  Vertex,
  Insert,
  Ellipse,
  Spline
};

// What decides an element's colour once it is placed: its own colour, its block reference's, or
// that of the layer it ends on.
enum class ColorRule : std::uint8_t { Own, ByBlock, ByLayer };

struct PolylineVertex {
  Point2 point;
  double bulge = 0;
};

struct RawEntity {
  RawType type = RawType::Line;
  std::string layer;
  std::int32_t color = 0;  // as the walk resolves it (the later of codes 8 and 62)
  ColorRule colorRule = ColorRule::ByLayer;

  Point3 first{};              // 10/20/30
  Point3 second{};             // 11/21/31
  Vector3 extrusion{0, 0, 1};  // 210/220/230
  double value40 = 0, value41 = 0, value42 = 0, value43 = 1, value44 = 0, value45 = 0;
  double value50 = 0, value51 = 0;
  bool has41 = false, has42 = false, has43 = false;
  double elevation = 0;      // 38 (LWPOLYLINE)
  std::int32_t flags = 0;    // 70; an array's columns
  std::int32_t count71 = 1;  // an array's rows; a spline's degree
  std::string name;          // 2: the block of an INSERT

  // LWPOLYLINE and POLYLINE vertices, in order.
  std::vector<PolylineVertex> vertices;
  // SPLINE: knots (40), weights (41), control points (10), fit points (11), end tangents (12, 13).
  std::vector<double> knots, weights;
  std::vector<Point3> controlPoints, fitPoints;
  Point3 startTangent{}, endTangent{};
  bool hasStartTangent = false, hasEndTangent = false;
};

}  // namespace kelvo
