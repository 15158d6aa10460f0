// AppendRecords.
#include "dxf/shape_records.h"

#include <cmath>

namespace kelvo {

// Turns a shape into records at the end of the caller's list. AppendRecords chooses by the
// geometry the shape holds: a line or an arc becomes exactly one record here, and other curves go
// to AppendCurveRecords. NewRecord sets what the kinds share, and its caller fills in the
// coordinates.
EntityRecord& NewRecord(const Shape& shape, EntityKind kind, DrawnEntities& records) {
  EntityRecord& r = records.emplace_back();
  r.Kind = kind;
  r.Layer = shape.layer;
  r.Color = shape.color;
  return r;
}

void CountKind(std::vector<std::pair<std::string, std::size_t>>& counts, std::string_view kind,
               std::size_t n) {
  // A linear search keeps the order first seen: TEXT, DIMENSION, TEXT gives TEXT 2, DIMENSION 1.
  for (auto& [name, count] : counts) {
    if (name == kind) {
      count += n;
      return;
    }
  }
  counts.emplace_back(std::string(kind), n);
}

namespace {

void AppendLine(const Shape& shape, const Point3& from, const Point3& to, DrawnEntities& records) {
  EntityRecord& r = NewRecord(shape, EntityKind::Line, records);
  r.X1 = from.x, r.Y1 = from.y, r.Z1 = from.z;
  r.X2 = to.x, r.Y2 = to.y, r.Z2 = to.z;
}

void AppendArc(const Shape& shape, const ShapeArc& arc, DrawnEntities& records) {
  EntityRecord& r = NewRecord(shape, arc.full ? EntityKind::Circle : EntityKind::Arc, records);
  r.X1 = arc.centre.x, r.Y1 = arc.centre.y, r.Z1 = arc.centre.z;
  // Arcs reuse the line's end fields: X2 holds the radius, Y2 and Z2 the start and end angles. A
  // full circle leaves those two as the new record has them.
  r.X2 = arc.radius;
  if (!arc.full) r.Y2 = arc.start, r.Z2 = arc.end;
}

}  // namespace

void AppendRecords(const Shape& shape, DrawnEntities& records, DxfReadNotes& notes) {
  if (const auto* line = std::get_if<ShapeLine>(&shape.geometry)) {
    AppendLine(shape, line->from, line->to, records);
  } else if (const auto* arc = std::get_if<ShapeArc>(&shape.geometry)) {
    AppendArc(shape, *arc, records);
  } else {
    AppendCurveRecords(shape, records, notes);
  }
}

}  // namespace kelvo
