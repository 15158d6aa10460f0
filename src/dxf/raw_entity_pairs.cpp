// Group codes of LWPOLYLINE, POLYLINE and VERTEX, INSERT and MINSERT, ELLIPSE and SPLINE, and of
// LINE, CIRCLE and ARC inside blocks.
#include "dxf/raw_entity_pairs.h"

#include "dxf/dxf_entity.h"

namespace kelvo {

// Sorts the group codes of one entity into the fields of a RawEntity. The type name picks the
// RawType, ValueKindOf then says whether and how a code's value is converted, and the Take
// function for that kind stores it. The entity is the only state between calls, so the order of
// pairs matters for lists: a code 10 opens a vertex or control point, and the codes after it
// complete the last one opened. A name that is not in the table gives no type.
std::optional<RawType> RawTypeNamed(std::string_view name) {
  if (name == "LINE") return RawType::Line;
  if (name == "CIRCLE") return RawType::Circle;
  if (name == "ARC") return RawType::Arc;
  if (name == "LWPOLYLINE") return RawType::LwPolyline;
  if (name == "POLYLINE") return RawType::Polyline;
  if (name == "VERTEX") return RawType::Vertex;
  if (name == "INSERT") return RawType::Insert;
  if (name == "ELLIPSE") return RawType::Ellipse;
  if (name == "SPLINE") return RawType::Spline;
  return std::nullopt;
}

ValueKind ValueKindOf(RawType type, std::int32_t code) {
  // Code 2 is text for an INSERT only; for the other types it falls through to None.
  if (code == 8 || (code == 2 && type == RawType::Insert)) return ValueKind::Text;
  if (code == 62 || code == 70) return ValueKind::Integer;
  // The remainder test admits 210, 220 and 230 but not, say, 211.
  if (code >= 210 && code <= 230 && code % 10 == 0) return ValueKind::Real;
  const bool point = code == 10 || code == 20 || code == 30;
  switch (type) {
    case RawType::Line:
      return point || code == 11 || code == 21 || code == 31 ? ValueKind::Real : ValueKind::None;
    case RawType::Circle:
    case RawType::Arc:
      return point || code == 40 || code == 50 || code == 51 ? ValueKind::Real : ValueKind::None;
    case RawType::LwPolyline:
      // There is no code 30 here: the height of the whole polyline comes once, as code 38.
      return code == 10 || code == 20 || code == 42 || code == 38 ? ValueKind::Real
                                                                  : ValueKind::None;
    case RawType::Polyline:
    case RawType::Vertex: return point || code == 42 ? ValueKind::Real : ValueKind::None;
    case RawType::Insert:
      if (code == 71) return ValueKind::Integer;
      return point || (code >= 41 && code <= 45) || code == 50 ? ValueKind::Real : ValueKind::None;
    case RawType::Ellipse:
      return point || code == 11 || code == 21 || code == 31 || (code >= 40 && code <= 42)
                 ? ValueKind::Real
                 : ValueKind::None;
    case RawType::Spline:
      if (code == 71) return ValueKind::Integer;
      return (code >= 10 && code <= 13) || (code >= 20 && code <= 23) ||
                     (code >= 30 && code <= 33) || code == 40 || code == 41
                 ? ValueKind::Real
                 : ValueKind::None;
  }
  return ValueKind::None;
}

namespace {

void SetCoordinate(Point3& p, std::int32_t code, double value) {
  // The tens digit picks the coordinate: 30 / 10 - 1 = 2, the Z. Codes must lie from 10 to 39, or
  // the index leaves the point.
  p[static_cast<std::size_t>(code / 10 - 1)] = value;
}

}  // namespace

void TakeReal(RawEntity& e, std::int32_t code, double value) {
  if (code == 210) e.extrusion.x = value;
  if (code == 220) e.extrusion.y = value;
  if (code == 230) e.extrusion.z = value;
  if (code >= 210) return;
  switch (e.type) {
    case RawType::LwPolyline:
      // The new vertex starts with v and bulge at 0, so a vertex without a code 42 has a straight
      // side after it. A 20 or 42 that comes before the first 10 has no vertex to go to and is
      // dropped.
      if (code == 10) e.vertices.push_back({{value, 0}, 0});
      if (code == 20 && !e.vertices.empty()) e.vertices.back().point.v = value;
      if (code == 42 && !e.vertices.empty()) e.vertices.back().bulge = value;
      if (code == 38) e.elevation = value;
      return;
    case RawType::Spline:
      if (code == 10) e.controlPoints.push_back({value, 0, 0});
      if ((code == 20 || code == 30) && !e.controlPoints.empty()) {
        SetCoordinate(e.controlPoints.back(), code, value);
      }
      if (code == 11) e.fitPoints.push_back({value, 0, 0});
      if ((code == 21 || code == 31) && !e.fitPoints.empty()) {
        SetCoordinate(e.fitPoints.back(), code - 1, value);
      }
      // Relies on ValueKindOf passing only 12, 22 and 32 here: a 42 would also meet this test and
      // give index 3, past the Z.
      if (code % 10 == 2) SetCoordinate(e.startTangent, code - 2, value), e.hasStartTangent = true;
      if (code % 10 == 3) SetCoordinate(e.endTangent, code - 3, value), e.hasEndTangent = true;
      if (code == 40) e.knots.push_back(value);
      if (code == 41) e.weights.push_back(value);
      return;
    default: break;
  }
  // The types without lists keep one value per code, so a repeated code overwrites the earlier
  // one.
  if (code == 10 || code == 20 || code == 30) SetCoordinate(e.first, code, value);
  if (code == 11 || code == 21 || code == 31) SetCoordinate(e.second, code - 1, value);
  if (code == 40) e.value40 = value;
  // The flag tells a value that was given from the field's default.
  if (code == 41) e.value41 = value, e.has41 = true;
  if (code == 42) e.value42 = value, e.has42 = true;
  if (code == 43) e.value43 = value, e.has43 = true;
  if (code == 44) e.value44 = value;
  if (code == 45) e.value45 = value;
  if (code == 50) e.value50 = value;
  if (code == 51) e.value51 = value;
}

void TakeInteger(RawEntity& e, std::int32_t code, std::int32_t value) {
  if (code == 70) e.flags = value;
  if (code == 71) e.count71 = value;
  if (code == 62) {
    e.color = value;
    // 0 and 256 are the two reserved colour numbers; the rest, negative ones included, count as
    // the entity's own. The number itself is kept in all three cases.
    e.colorRule = value == 0     ? ColorRule::ByBlock
                  : value == 256 ? ColorRule::ByLayer
                                 : ColorRule::Own;
  }
}

void TakeText(RawEntity& e, std::int32_t code, std::string_view value) {
  // assign copies, so the view need not outlive the call; a shorter name is kept whole.
  if (code == 8) e.layer.assign(value.substr(0, kMaxLayerBytes));
  if (code == 2) e.name.assign(value);
}

}  // namespace kelvo
