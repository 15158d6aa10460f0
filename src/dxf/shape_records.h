// Shapes written as the face elements they are drawn with: lines, circles and arcs. Elliptical
// arcs and splines become arcs joined tangent to tangent (lines where straight), within a
// ten-thousandth of their size; an elliptical arc with equal axes is an exact circle or arc.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dxf/drawn_shapes.h"
#include "dxf/dxf_entity.h"

namespace kelvo {

// A curve is approximated within this share of its size.
inline constexpr double kApproximationShare = 1e-4;

// A new record of `kind` with the shape's layer and colour, at the end of `records`.
EntityRecord& NewRecord(const Shape& shape, EntityKind kind, DrawnEntities& records);

// Adds `n` to the count of `kind` (an entity type left out), keeping the order first seen.
void CountKind(std::vector<std::pair<std::string, std::size_t>>& counts, std::string_view kind,
               std::size_t n = 1);

// Appends the records an elliptical arc or a spline is drawn with, and counts it.
void AppendCurveRecords(const Shape& shape, DrawnEntities& records, DxfReadNotes& notes);

// Appends the records `shape` is drawn with; counts an approximated curve in `notes`.
void AppendRecords(const Shape& shape, DrawnEntities& records, DxfReadNotes& notes);

}  // namespace kelvo
