// Biarc fitting checked by what a drawing needs of it: within the tolerance of the true curve
// both ways, ends exact, pieces joined end to end and tangent, arcs counter-clockwise.
#include "geometry/arc_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "geometry/angles.h"
#include "geometry/ellipse_arc.h"
#include "geometry/fit_point_spline.h"
#include "geometry/nurbs_curve.h"

namespace kelvo {
namespace {

// Fits curves with ApproximateByArcs and measures the resulting lines and arcs against the
// original curve. The helpers give distances, points and directions on a piece, and ExpectFaithful
// combines them into one check of ends, joints, tangency and deviation in both directions.
// Ellipses, NURBS curves and interpolated fit points all pass through AsPlaneCurve, so the same
// check serves each of them. Separate tests cover exact circles, straight spans, corners, the
// effect of the tolerance and curves that cannot be fitted.
constexpr double kPi = std::numbers::pi;
constexpr double kHalfRoot2 = 0.70710678118654752;
constexpr double kRelativeTolerance = 1e-4;  // what the DXF reader asks for
// In radians, the largest direction change at a joint that still counts as tangent.
constexpr double kJointAngle = 1e-6;
constexpr int kCurveSamples = 4000;
constexpr int kPieceSamples = 16;

Point2 AtDegrees(Point2 centre, double radius, double degrees) {
  return centre + radius * Point2{std::cos(Radians(degrees)), std::sin(Radians(degrees))};
}

// Distance to a piece by its published angles, not by its end points.
double DistanceToPiece(const CurvePiece& piece, Point2 q) {
  if (const auto* line = std::get_if<LinePiece>(&piece)) {
    const Point2 along = line->to - line->from;
    // The clamp keeps the foot of the perpendicular on the segment, so a point beyond an end is
    // measured to that end. The division needs a line whose ends differ.
    const double s = std::clamp(Dot(q - line->from, along) / Dot(along, along), 0.0, 1.0);
    return Distance(q, line->from + s * along);
  }
  const ArcPiece& arc = std::get<ArcPiece>(piece);
  // The angle of q is taken relative to the start of the arc, so that arcs passing 360 need no
  // special case. For an arc from 350 to 380 and q at 10 degrees, 10 - 350 = -340 becomes 20,
  // which is within the sweep of 30.
  double angle = std::fmod(
      Degrees(std::atan2(q.v - arc.centre.v, q.u - arc.centre.u)) - arc.startDegrees, 360.0);
  // fmod keeps the sign of its first argument, so the result may be negative.
  if (angle < 0) angle += 360;
  if (angle <= arc.endDegrees - arc.startDegrees) {
    return std::abs(Distance(q, arc.centre) - arc.radius);
  }
  // Outside the sweep the nearest point of the arc is one of its two ends.
  return std::min(Distance(q, AtDegrees(arc.centre, arc.radius, arc.startDegrees)),
                  Distance(q, AtDegrees(arc.centre, arc.radius, arc.endDegrees)));
}

// For arcs, s runs counter-clockwise from startDegrees, also when the curve runs the piece the
// other way. That is enough for sampling, but s = 0 is not always the piece's from point.
Point2 PointOnPiece(const CurvePiece& piece, double s) {
  if (const auto* line = std::get_if<LinePiece>(&piece))
    return line->from + s * (line->to - line->from);
  const ArcPiece& arc = std::get<ArcPiece>(piece);
  return AtDegrees(arc.centre, arc.radius,
                   arc.startDegrees + s * (arc.endDegrees - arc.startDegrees));
}

// The unit direction the curve runs a piece at one of its ends.
Point2 DirectionAt(const CurvePiece& piece, Point2 end) {
  if (const auto* line = std::get_if<LinePiece>(&piece)) return UnitOf(line->to - line->from);
  const ArcPiece& arc = std::get<ArcPiece>(piece);
  // The left normal of the radius is the counter-clockwise tangent; a reversed arc is run against
  // it.
  const Point2 counterClockwise = UnitOf(LeftNormal(end - arc.centre));
  return arc.reversed ? -1.0 * counterClockwise : counterClockwise;
}

// Unsigned, from 0 to pi. atan2 stays accurate for tiny angles, where the arc cosine of a value
// near 1 would lose the digits that a limit of 1e-6 needs.
double AngleBetween(Point2 a, Point2 b) {
  return std::abs(std::atan2(Cross(a, b), Dot(a, b)));
}

// The two vectors share their index: points[i] is the curve at parameters[i].
struct CurveSamples {
  std::vector<double> parameters;
  std::vector<Point2> points;
};

CurveSamples Sample(const PlaneCurve& curve) {
  CurveSamples samples;
  // Both ends are included, which makes one sample more than kCurveSamples.
  for (int i = 0; i <= kCurveSamples; ++i) {
    samples.parameters.push_back(curve.start + (curve.end - curve.start) * i / kCurveSamples);
    samples.points.push_back(curve.point(samples.parameters.back()));
  }
  return samples;
}

// From the nearest sample, a golden-section search for the nearest point between its neighbours.
double DistanceToCurve(const PlaneCurve& curve, const CurveSamples& samples, Point2 q) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < samples.points.size(); ++i) {
    if (Distance(q, samples.points[i]) < Distance(q, samples.points[nearest])) nearest = i;
  }
  // The bracket reaches one sample to either side and is cut off at the ends of the curve, where
  // the nearest sample is itself a limit.
  double low = samples.parameters[nearest == 0 ? 0 : nearest - 1];
  double high = samples.parameters[std::min(nearest + 1, samples.points.size() - 1)];
  const double golden = (std::sqrt(5.0) - 1) / 2;
  // Each step keeps about 0.618 of the interval, so 60 steps shrink it to roughly 3e-13 of its
  // width.
  for (int step = 0; step < 60; ++step) {
    const double left = high - golden * (high - low), right = low + golden * (high - low);
    // The part beyond the farther probe is dropped.
    if (Distance(q, curve.point(left)) < Distance(q, curve.point(right))) {
      high = right;
    } else {
      low = left;
    }
  }
  // The search presumes a single minimum in the bracket. Taking the nearest sample as well means
  // the result is never worse than plain sampling.
  return std::min(Distance(q, samples.points[nearest]),
                  Distance(q, curve.point(0.5 * (low + high))));
}

// Every property a drawing relies on; `corners` are the parameters where the curve itself turns
// abruptly, so the pieces may too.
void ExpectFaithful(const std::string& name, const PlaneCurve& curve, const ArcFit& fit,
                    double tolerance, const std::vector<double>& corners = {}) {
  SCOPED_TRACE(name);
  // A failed ASSERT leaves only this helper, so a caller's loop continues with its next curve. The
  // check for emptiness protects front() and back() below.
  ASSERT_EQ(fit.status, ArcFitStatus::kWithinTolerance);
  ASSERT_FALSE(fit.pieces.empty());
  const Point2 start = curve.point(curve.start);
  EXPECT_EQ(PieceFrom(fit.pieces.front()), start);
  const Point2 end = curve.point(curve.end);
  // A full turn evaluated at both ends can differ in the last digits. For such a curve the last
  // piece must end on the start point exactly, so that the outline closes without a gap.
  const bool closed = Distance(start, end) <= 1e-12 * CurveSize(curve);
  EXPECT_EQ(PieceTo(fit.pieces.back()), closed ? start : end);

  std::vector<Point2> cornerPoints;
  for (const double t : corners) cornerPoints.push_back(curve.point(t));
  for (std::size_t i = 0; i < fit.pieces.size(); ++i) {
    const CurvePiece& piece = fit.pieces[i];
    if (const auto* arc = std::get_if<ArcPiece>(&piece)) {
      // The start lies in [0, 360) and the sweep in (0, 360], so the end angle may exceed 360, as
      // in 350 to 380.
      EXPECT_GE(arc->startDegrees, 0);
      EXPECT_LT(arc->startDegrees, 360);
      EXPECT_GT(arc->endDegrees - arc->startDegrees, 0);
      EXPECT_LE(arc->endDegrees - arc->startDegrees, 360);
      const Point2 first = AtDegrees(arc->centre, arc->radius, arc->startDegrees);
      const Point2 last = AtDegrees(arc->centre, arc->radius, arc->endDegrees);
      // Angles always run counter-clockwise, so for a reversed arc the from point belongs to the
      // end angle. The limit scales with the radius because rounding in the angles moves the end
      // points in proportion to it.
      EXPECT_LE(Distance(arc->reversed ? last : first, arc->from), 1e-9 * arc->radius) << i;
      EXPECT_LE(Distance(arc->reversed ? first : last, arc->to), 1e-9 * arc->radius) << i;
    }
    if (i + 1 == fit.pieces.size()) break;
    const Point2 joint = PieceTo(piece);
    // Exact equality: neighbouring pieces have to carry the very same joint, not merely a close
    // one.
    EXPECT_EQ(joint, PieceFrom(fit.pieces[i + 1])) << i;
    // Joints are matched to corners by position, since a piece does not carry the curve parameter.
    const bool atCorner = std::any_of(cornerPoints.begin(), cornerPoints.end(),
                                      [&](Point2 c) { return Distance(c, joint) < 1e-9; });
    if (!atCorner) {
      EXPECT_LT(AngleBetween(DirectionAt(piece, joint), DirectionAt(fit.pieces[i + 1], joint)),
                kJointAngle)
          << i;
    }
  }

  // The largest distance from a sample to its nearest piece; a stretch of curve without a piece
  // shows up here.
  const CurveSamples samples = Sample(curve);
  double curveToPieces = 0;
  for (const Point2 p : samples.points) {
    double nearest = HUGE_VAL;
    for (const CurvePiece& piece : fit.pieces)
      nearest = std::min(nearest, DistanceToPiece(piece, p));
    curveToPieces = std::max(curveToPieces, nearest);
  }
  EXPECT_LE(curveToPieces, tolerance);
  // The opposite direction catches pieces that bulge away from the curve or run past it, which the
  // first measurement would not notice.
  double piecesToCurve = 0;
  for (const CurvePiece& piece : fit.pieces) {
    for (int i = 0; i <= kPieceSamples; ++i) {
      piecesToCurve =
          std::max(piecesToCurve,
                   DistanceToCurve(curve, samples, PointOnPiece(piece, 1.0 * i / kPieceSamples)));
    }
  }
  EXPECT_LE(piecesToCurve, tolerance);
}

// A full circle as four rational quadratic quarters. The controls go round a square whose corners
// have the weight cos 45 degrees, and the last control repeats the first to close it. The double
// inner knots separate the quarters; 9 controls of degree 2 need 9 + 2 + 1 = 12 knots.
NurbsCurve2 NineRowCircle(Point2 centre, double radius) {
  std::vector<Point2> controls;
  for (const Point2 p : std::vector<Point2>{
           {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}) {
    controls.push_back(centre + radius * p);
  }
  return *NurbsCurve2::Make(2, {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1}, controls,
                            {1, kHalfRoot2, 1, kHalfRoot2, 1, kHalfRoot2, 1, kHalfRoot2, 1});
}

// The minor half axis is the major one turned left by 90 degrees and scaled by ratio. The rotation
// is in degrees, while t0 and t1 are ellipse parameters in radians.
EllipseArc2 RotatedEllipse(Point2 centre, double major, double ratio, double degrees, double t0,
                           double t1) {
  const Point2 axis = AtDegrees({0, 0}, major, degrees);
  return {centre, axis, ratio * LeftNormal(axis), t0, t1};
}

TEST(ArcFit, CurvesComeOutWithinToleranceTangentAndJoined) {
  // Scale is applied first, so u becomes 3 - u. The mirror turns a counter-clockwise curve into a
  // clockwise one, which calls for reversed arcs.
  const Affine2 mirror = Compose(Affine2::Translation({3, 1}), Affine2::Scale(-1, 1));
  // The half axes are 2; the uneven scale in the table turns them into 6 and 1.4, so the circle
  // becomes a true ellipse.
  const EllipseArc2 unitCircle{{0, 0}, {2, 0}, {0, 2}, Radians(20), Radians(250)};
  // The rows cover flat and nearly round ellipses, closed outlines, uneven weights and knots, and
  // an inflection in the cubic S. The last row repeats its first control point, so the derivative
  // at the start is zero and gives no tangent direction there.
  const struct {
    std::string name;
    PlaneCurve curve;
  } cases[] = {
      {"ellipse 0.5", AsPlaneCurve(RotatedEllipse({1, 2}, 10, 0.5, 30, 0.3, 4.0))},
      {"ellipse 0.05", AsPlaneCurve(RotatedEllipse({-4, 0}, 100, 0.05, 70, -1, 2.5))},
      {"ellipse 0.99", AsPlaneCurve(RotatedEllipse({0, 0}, 1, 0.99, -15, 2, 6))},
      {"mirrored ellipse 0.3",
       AsPlaneCurve(RotatedEllipse({1, 1}, 5, 0.3, 40, 0.5, 5).Transformed(mirror))},
      {"whole ellipse", AsPlaneCurve(RotatedEllipse({7, -3}, 2, 0.4, 25, 1, 1 + 2 * kPi))},
      {"whole flat ellipse", AsPlaneCurve(RotatedEllipse({0, 0}, 50, 0.05, 0, 0, 2 * kPi))},
      {"circle scaled unevenly", AsPlaneCurve(unitCircle.Transformed(Compose(
                                     Affine2::Translation({5, 5}), Affine2::Scale(3, 0.7))))},
      {"rational circle", AsPlaneCurve(NineRowCircle({2, 3}, 4))},
      {"cubic S", AsPlaneCurve(*NurbsCurve2::Make(3, {0, 0, 0, 0, 1, 1, 1, 1},
                                                  {{0, 0}, {1, 2}, {2, -2}, {3, 0}}))},
      {"rational cubic with knots",
       AsPlaneCurve(*NurbsCurve2::Make(3, {0, 0, 0, 0, 1, 2.5, 3, 3, 3, 3},
                                       {{0, 0}, {1, 3}, {3, 3}, {4, -1}, {6, 0}, {7, 2}},
                                       {1, 3, 0.5, 1, 2, 1}))},
      {"fit points", AsPlaneCurve(*InterpolateFitPoints(
                         {{0, 0}, {1, 1.5}, {2.5, 0.2}, {3, -1}, {5, 0}, {5.2, 2}, {7, 2}}))},
      {"fit points with tangents",
       AsPlaneCurve(*InterpolateFitPoints({{0, 0}, {10, 3}, {11, -4}, {0, -5}}, Point2{0, 1},
                                          Point2{-1, 1}))},
      {"degenerate control polygon",
       AsPlaneCurve(
           *NurbsCurve2::Make(3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0}, {0, 0}, {1, 2}, {3, 0}}))},
  };
  for (const auto& c : cases) {
    // The tolerance follows the size of each curve, so ellipses with half axes of 1 and 100 are
    // held to the same relative accuracy.
    const double tolerance = kRelativeTolerance * CurveSize(c.curve);
    ExpectFaithful(c.name, c.curve, ApproximateByArcs(c.curve, tolerance), tolerance);
  }
}

// Centre and radius are checked to 1e-9, far tighter than the tolerance of 8e-4. A fit that merely
// stays within tolerance with other arcs would not pass.
TEST(ArcFit, RationalCircleGivesArcsOfTheTrueCircle) {
  const Point2 centre{2, 3};
  const PlaneCurve curve = AsPlaneCurve(NineRowCircle(centre, 4));
  const ArcFit fit = ApproximateByArcs(curve, 8e-4);
  ASSERT_EQ(fit.status, ArcFitStatus::kWithinTolerance);
  ASSERT_LE(fit.pieces.size(), 4u);
  double sweep = 0;
  for (const CurvePiece& piece : fit.pieces) {
    const auto* arc = std::get_if<ArcPiece>(&piece);
    ASSERT_TRUE(arc);
    EXPECT_LE(Distance(arc->centre, centre), 1e-9);
    EXPECT_NEAR(arc->radius, 4, 1e-9);
    EXPECT_FALSE(arc->reversed);
    sweep += arc->endDegrees - arc->startDegrees;
  }
  // Together with the common centre, a total of 360 degrees means one turn round the circle and no
  // more.
  EXPECT_NEAR(sweep, 360, 1e-9);
}

// At parameter 2 the curve is midway between (2, 0) and (3, 0), so the first line has to reach
// from (0, 0) to (2.5, 0) and must not be split at the knot at 1.
TEST(ArcFit, StraightSpansComeOutAsOneLine) {
  // Quadratic: the spans over [0, 1] and [1, 2] use collinear control points only.
  const NurbsCurve2 spline = *NurbsCurve2::Make(2, {0, 0, 0, 1, 2, 3, 4, 4, 4},
                                                {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 3}});
  const PlaneCurve curve = AsPlaneCurve(spline);
  const double tolerance = kRelativeTolerance * CurveSize(curve);
  const ArcFit fit = ApproximateByArcs(curve, tolerance);
  ExpectFaithful("straight span", curve, fit, tolerance);
  ASSERT_FALSE(fit.pieces.empty());
  const auto* line = std::get_if<LinePiece>(&fit.pieces.front());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->to, spline.PointAt(2));

  // The controls are collinear but unevenly spaced, so the speed varies along the curve while its
  // shape stays straight. The inner knot at 0.3 must not split the line either.
  const NurbsCurve2 straight = *NurbsCurve2::Make(3, {0, 0, 0, 0, 0.3, 1, 1, 1, 1},
                                                  {{0, 0}, {1, 1}, {1.5, 1.5}, {2, 2}, {5, 5}});
  const ArcFit lineFit = ApproximateByArcs(AsPlaneCurve(straight), 1e-6);
  ASSERT_EQ(lineFit.pieces.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<LinePiece>(lineFit.pieces.front()));
}

// A knot as often repeated as the degree leaves only the position continuous. The curve arrives
// along (1, -1) and leaves along (1, 1), a turn of 90 degrees, so parameter 1 is passed as a
// corner and every other joint must still be tangent.
TEST(ArcFit, CornersOfTheCurveStayCornersAndTheRestIsTangent) {
  // Quadratic with a double knot at 1: the curve passes through (2, 0) with a corner.
  const PlaneCurve curve = AsPlaneCurve(
      *NurbsCurve2::Make(2, {0, 0, 0, 1, 1, 2, 2, 2}, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}));
  const double tolerance = kRelativeTolerance * CurveSize(curve);
  ExpectFaithful("corner", curve, ApproximateByArcs(curve, tolerance), tolerance, {1});
}

TEST(ArcFit, ToleranceDecidesTheNumberOfPieces) {
  const PlaneCurve curve = AsPlaneCurve(RotatedEllipse({0, 0}, 10, 0.3, 10, 0, 2));
  // Piece count of the previous, looser tolerance; starting from 0 makes the first round require
  // at least one piece.
  std::size_t coarser = 0;
  for (const double relative : {1e-2, 1e-4, 1e-6}) {
    const double tolerance = relative * CurveSize(curve);
    const ArcFit fit = ApproximateByArcs(curve, tolerance);
    ExpectFaithful("relative " + std::to_string(relative), curve, fit, tolerance);
    EXPECT_GT(fit.pieces.size(), coarser);
    coarser = fit.pieces.size();
  }
}

// Unusable input must end with a status and a bounded number of pieces. Curves that are out of
// range give no pieces, whereas hitting the piece limit may still leave a chain, which then has to
// be joined and reach both ends of the curve.
TEST(ArcFit, HopelessCurvesEndBoundedAndSaySo) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::string name;
    PlaneCurve curve;
    double tolerance;
    ArcFitStatus status;
  } cases[] = {
      {"coordinates beyond any drawing",
       AsPlaneCurve(
           *NurbsCurve2::Make(2, {0, 0, 0, 1, 1, 1}, {{0, 0}, {1e300, 1e300}, {-1e300, 0}})),
       1, ArcFitStatus::kOutOfRange},
      {"NaN ellipse", AsPlaneCurve(EllipseArc2{{0, 0}, {kNaN, 0}, {0, 1}, 0, 1}), 1e-3,
       ArcFitStatus::kOutOfRange},
      {"NaN past the samples",
       PlaneCurve{[](double t) {
                    // Finite at both ends and nearly everywhere else, so checking a few points in
                    // advance does not reveal the NaN.
                    return t > 0.51 && t < 0.52 ? Point2{kNaN, 0} : Point2{t, t * t};
                  },
                  [](double t, CurveSide) {
                    return Point2{1, 2 * t};
                  },
                  0,
                  1,
                  {}},
       1e-6, ArcFitStatus::kOutOfRange},
      {"empty range", AsPlaneCurve(EllipseArc2{{0, 0}, {1, 0}, {0, 1}, 1, 1}), 1e-3,
       ArcFitStatus::kOutOfRange},
      {"rough everywhere",
       PlaneCurve{[](double t) {
                    // The sine swings more than a million times between 0 and 1, more than the
                    // limit of 20000 pieces can follow at this tolerance.
                    return Point2{t, std::sin(1e7 * t)};
                  },
                  [](double t, CurveSide) {
                    return Point2{1, 1e7 * std::cos(1e7 * t)};
                  },
                  0,
                  1,
                  {}},
       1e-4, ArcFitStatus::kPieceLimit},
      {"no tolerance", AsPlaneCurve(RotatedEllipse({0, 0}, 1, 0.5, 0, 0, 6)), 0,
       ArcFitStatus::kWithinTolerance},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ArcFit fit = ApproximateByArcs(c.curve, c.tolerance);
    EXPECT_EQ(fit.status, c.status);
    EXPECT_LE(fit.pieces.size(), 20000u);
    if (c.status == ArcFitStatus::kOutOfRange) {
      EXPECT_TRUE(fit.pieces.empty());
    }
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < fit.pieces.size(); ++i) {
      EXPECT_EQ(PieceTo(fit.pieces[i]), PieceFrom(fit.pieces[i + 1]));
    }
    if (!fit.pieces.empty()) {
      EXPECT_EQ(PieceFrom(fit.pieces.front()), c.curve.point(c.curve.start));
      EXPECT_EQ(PieceTo(fit.pieces.back()), c.curve.point(c.curve.end));
    }
  }
}

// With both axes zero, every parameter gives (3, 4). That counts as success without pieces, so a
// caller may not take the first piece on the status alone. An empty parameter range on a real
// circle is reported as out of range instead.
TEST(ArcFit, APointIsNoPieces) {
  const PlaneCurve dot = AsPlaneCurve(EllipseArc2{{3, 4}, {0, 0}, {0, 0}, 0, 1});
  const ArcFit fit = ApproximateByArcs(dot, 1e-3);
  EXPECT_EQ(fit.status, ArcFitStatus::kWithinTolerance);
  EXPECT_TRUE(fit.pieces.empty());
}

}  // namespace
}  // namespace kelvo
