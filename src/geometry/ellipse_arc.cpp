// Elliptic arcs: evaluation, principal axes, the circular case and the DXF form.
#include "geometry/ellipse_arc.h"

#include <cmath>

#include "geometry/angles.h"

namespace kelvo {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// A sweep this close to 2 pi (relative) is the whole ellipse: DXF writes 0 and 6.283185307...
constexpr double kFullSweepRelative = 1e-12;

double NormalizedDegrees(double degrees) {
  const double reduced = std::fmod(degrees, 360.0);
  return reduced < 0 ? reduced + 360.0 : (reduced >= 360.0 ? 0.0 : reduced);
}

}  // namespace

Point2 EllipseArc2::PointAt(double t) const {
  return centre + std::cos(t) * u + std::sin(t) * v;
}

Point2 EllipseArc2::DerivativeAt(double t) const {
  return std::cos(t) * v - std::sin(t) * u;
}

bool EllipseArc2::IsFull() const {
  return t1 - t0 >= kTwoPi * (1 - kFullSweepRelative);
}

EllipseArc2 EllipseArc2::Transformed(const Affine2& map) const {
  return {map.ApplyToPoint(centre), map.ApplyToVector(u), map.ApplyToVector(v), t0, t1};
}

EllipseAxes PrincipalAxes(const EllipseArc2& arc) {
  // U' = P(shift) - centre and V' = P'(shift) are perpendicular when
  // tan 2 shift = 2 U.V / (|U|^2 - |V|^2); this root makes U' the longer one.
  const double shift =
      0.5 * std::atan2(2 * Dot(arc.u, arc.v), Dot(arc.u, arc.u) - Dot(arc.v, arc.v));
  const double cosine = std::cos(shift), sine = std::sin(shift);
  return {cosine * arc.u + sine * arc.v, cosine * arc.v - sine * arc.u, shift};
}

std::optional<CircleArc2> AsCircleArc(const EllipseArc2& arc, double relativeTolerance) {
  const double lengthU = Length(arc.u), lengthV = Length(arc.v);
  const double longer = std::max(lengthU, lengthV);
  if (!(longer > 0) || !std::isfinite(longer)) return std::nullopt;
  if (std::abs(lengthU - lengthV) > relativeTolerance * longer) return std::nullopt;
  if (std::abs(Dot(arc.u, arc.v)) > relativeTolerance * lengthU * lengthV) return std::nullopt;
  const double radius = 0.5 * (lengthU + lengthV);
  const double uDegrees = Degrees(std::atan2(arc.u.v, arc.u.u));
  const double sweepDegrees = arc.IsFull() ? 360.0 : Degrees(arc.t1 - arc.t0);
  // Counter-clockwise the angle of P(t) is that of U plus t; clockwise it is that of U minus t,
  // and the arc seen counter-clockwise starts at t1.
  const bool counterClockwise = Cross(arc.u, arc.v) > 0;
  const double start = counterClockwise ? uDegrees + Degrees(arc.t0) : uDegrees - Degrees(arc.t1);
  const double startDegrees = arc.IsFull() ? NormalizedDegrees(uDegrees) : NormalizedDegrees(start);
  return CircleArc2{arc.centre, radius, startDegrees, startDegrees + sweepDegrees};
}

std::optional<EllipseArc2> EllipseFromDxf(Point2 centre, Point2 majorAxis, double ratio,
                                          double startParameter, double endParameter) {
  if (!IsFinite(centre) || !IsFinite(majorAxis) || !std::isfinite(ratio) ||
      !std::isfinite(startParameter) || !std::isfinite(endParameter)) {
    return std::nullopt;
  }
  if (!(Length(majorAxis) > 0) || !(ratio > 0)) return std::nullopt;
  double sweep = std::fmod(endParameter - startParameter, kTwoPi);
  if (sweep < 0) sweep += kTwoPi;
  if (sweep <= kTwoPi * kFullSweepRelative || sweep >= kTwoPi * (1 - kFullSweepRelative)) {
    sweep = kTwoPi;
  }
  return EllipseArc2{centre, majorAxis, ratio * LeftNormal(majorAxis), startParameter,
                     startParameter + sweep};
}

PlaneCurve AsPlaneCurve(const EllipseArc2& arc) {
  return {[arc](double t) { return arc.PointAt(t); },
          [arc](double t, CurveSide) { return arc.DerivativeAt(t); },
          arc.t0,
          arc.t1,
          {}};
}

}  // namespace kelvo
