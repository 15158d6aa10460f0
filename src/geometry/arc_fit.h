// Plane curves approximated by lines and circular arcs joined tangent to tangent (biarcs), as a
// drawing made only of LINE and ARC entities needs them.
#pragma once

#include <variant>
#include <vector>

#include "geometry/plane_curve.h"
#include "geometry/point2.h"

namespace kelvo {

struct LinePiece {
  Point2 from, to;
};

// A circular arc counter-clockwise from startDegrees to endDegrees, startDegrees in [0, 360) and
// endDegrees - startDegrees in (0, 360]. `from` and `to` are its ends in the order the curve runs
// them: the start angle's end first, unless `reversed`, when the curve runs it clockwise.
struct ArcPiece {
  Point2 centre;
  double radius = 0;
  double startDegrees = 0, endDegrees = 0;
  Point2 from, to;
  bool reversed = false;
};

using CurvePiece = std::variant<LinePiece, ArcPiece>;

Point2 PieceFrom(const CurvePiece& piece);
Point2 PieceTo(const CurvePiece& piece);

enum class ArcFitStatus {
  kWithinTolerance,
  // The bound on pieces or on subdivision was reached: the pieces still run the whole curve,
  // joined end to end, but some may stray further than the tolerance.
  kPieceLimit,
  // A point of the curve is not finite or lies beyond any drawing: no pieces.
  kOutOfRange,
};

struct ArcFit {
  std::vector<CurvePiece> pieces;
  ArcFitStatus status = ArcFitStatus::kWithinTolerance;
};

// The curve as lines and arcs within `tolerance` (drawing units) of it both ways, from its start
// point exactly to its end point exactly (a closed curve ends exactly where it starts), each
// piece starting at the very point the one before ends, tangent to it except where the curve
// itself has a corner. A curve that never leaves its start point gives no pieces.
ArcFit ApproximateByArcs(const PlaneCurve& curve, double tolerance);

}  // namespace kelvo
