// The cubic a DXF spline given only by fit points stands for: it passes through every point.
#pragma once

#include <optional>
#include <vector>

#include "geometry/nurbs_curve.h"
#include "geometry/point2.h"

namespace kelvo {

// The C2 cubic B-spline through `points`, parametrised by chord length over [0, 1], with a knot
// at each point. A tangent given (any length; only its direction counts) fixes that end's
// direction, scaled by the total chord length; an end without one is free (no curvature there).
// Repeated consecutive points count once; two points give a straight cubic. Empty when fewer
// than two distinct points remain or a value is not finite.
std::optional<NurbsCurve2> InterpolateFitPoints(const std::vector<Point2>& points,
                                                std::optional<Point2> startTangent = std::nullopt,
                                                std::optional<Point2> endTangent = std::nullopt);

}  // namespace kelvo
