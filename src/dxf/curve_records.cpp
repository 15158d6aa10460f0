// Elliptical arcs and splines drawn as arcs and lines: an ellipse with equal axes exactly, any
// other curve by arcs joined tangent to tangent within a ten-thousandth of its size.
#include <cmath>

#include "dxf/shape_records.h"
#include "geometry/arc_fit.h"
#include "geometry/ellipse_arc.h"
#include "geometry/fit_point_spline.h"
#include "geometry/nurbs_curve.h"
#include "model/arc_angles.h"

namespace kelvo {
namespace {

// Axes within this share of their length count as equal and perpendicular: a circle.
constexpr double kCircleShare = 1e-9;

void AppendArcRecord(const Shape& shape, Point2 centre, double radius, double start, double end,
                     double z, DrawnEntities& records) {
  const bool full = end - start >= 360;
  EntityRecord& r = NewRecord(shape, full ? EntityKind::Circle : EntityKind::Arc, records);
  r.X1 = centre.u, r.Y1 = centre.v, r.Z1 = z;
  r.X2 = radius;
  if (!full) r.Y2 = NormalizedDegrees(start), r.Z2 = NormalizedDegrees(end);
}

std::optional<NurbsCurve2> SplineCurve(const ShapeSpline& spline) {
  if (spline.controlPoints.empty()) {
    return InterpolateFitPoints(spline.fitPoints, spline.startTangent, spline.endTangent);
  }
  return NurbsCurve2::Make(spline.degree, spline.knots, spline.controlPoints, spline.weights);
}

}  // namespace

void AppendCurveRecords(const Shape& shape, DrawnEntities& records, DxfReadNotes& notes) {
  PlaneCurve curve;
  double z = 0;
  const char* kind = "ELLIPSE";
  if (const auto* ellipse = std::get_if<ShapeEllipse>(&shape.geometry)) {
    const EllipseArc2 arc{ellipse->centre, ellipse->u, ellipse->v, ellipse->t0, ellipse->t1};
    if (const std::optional<CircleArc2> circle = AsCircleArc(arc, kCircleShare)) {
      AppendArcRecord(shape, circle->centre, circle->radius, circle->startDegrees,
                      circle->endDegrees, ellipse->z, records);
      return;
    }
    curve = AsPlaneCurve(arc);
    z = ellipse->z;
  } else if (const auto* spline = std::get_if<ShapeSpline>(&shape.geometry)) {
    kind = "SPLINE";
    const std::optional<NurbsCurve2> nurbs = SplineCurve(*spline);
    if (!nurbs) return CountKind(notes.leftOut, "SPLINE");  // data that make no curve
    curve = AsPlaneCurve(*nurbs);
    z = spline->z;
  } else {
    return;
  }
  const double tolerance = kApproximationShare * CurveSize(curve);
  if (!(tolerance > 0)) return CountKind(notes.leftOut, kind);  // a curve of no size, or not finite
  const ArcFit fit = ApproximateByArcs(curve, tolerance);
  if (fit.status == ArcFitStatus::kOutOfRange) return CountKind(notes.leftOut, kind);
  for (const CurvePiece& piece : fit.pieces) {
    if (const auto* line = std::get_if<LinePiece>(&piece)) {
      EntityRecord& r = NewRecord(shape, EntityKind::Line, records);
      r.X1 = line->from.u, r.Y1 = line->from.v, r.Z1 = z;
      r.X2 = line->to.u, r.Y2 = line->to.v, r.Z2 = z;
    } else {
      const ArcPiece& arc = std::get<ArcPiece>(piece);
      AppendArcRecord(shape, arc.centre, arc.radius, arc.startDegrees, arc.endDegrees, z, records);
    }
  }
  ++notes.approximated;
}

}  // namespace kelvo
