// Shapes written as the face elements they are drawn with: lines, circles and arcs. Elliptical
// arcs and splines become arcs joined tangent to tangent (lines where straight), within a
// ten-thousandth of their size; an elliptical arc with equal axes is an exact circle or arc.
#pragma once

#include "dxf/drawn_shapes.h"
#include "dxf/dxf_entity.h"

namespace kelvo {

// A curve is approximated within this share of its size.
inline constexpr double kApproximationShare = 1e-4;

// Appends the records an elliptical arc or a spline is drawn with, and counts it.
void AppendCurveRecords(const Shape& shape, DrawnEntities& records, DxfReadNotes& notes);

// Appends the records `shape` is drawn with; counts an approximated curve in `notes`.
void AppendRecords(const Shape& shape, DrawnEntities& records, DxfReadNotes& notes);

}  // namespace kelvo
