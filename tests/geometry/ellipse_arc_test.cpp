// Elliptic arcs: principal axes, the circular case seen counter-clockwise, the DXF form, maps.
#include "geometry/ellipse_arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/angles.h"

namespace kelvo {
namespace {

constexpr double kPi = std::numbers::pi;

void ExpectNear(Point2 actual, Point2 expected, double tolerance) {
  EXPECT_NEAR(actual.u, expected.u, tolerance);
  EXPECT_NEAR(actual.v, expected.v, tolerance);
}

Point2 OnCircle(const CircleArc2& circle, double degrees) {
  return circle.centre +
         circle.radius * Point2{std::cos(Radians(degrees)), std::sin(Radians(degrees))};
}

TEST(EllipseArc2, PrincipalAxesArePerpendicularAndTraceTheSamePoints) {
  const EllipseArc2 arcs[] = {
      {{1, 2}, {3, 0}, {1, 1}, 0, 1},
      {{0, 0}, {1, 1}, {-2, 0.5}, -1, 2},
      {{-5, 3}, {0.2, 0}, {0, 4}, 0, 2 * kPi},  // the major axis along V
      {{0, 0}, {2, 0}, {0, 2}, 0, 1},           // a circle: any pair is principal
  };
  for (const EllipseArc2& arc : arcs) {
    const EllipseAxes axes = PrincipalAxes(arc);
    EXPECT_NEAR(Dot(axes.major, axes.minor), 0, 1e-12 * Length(axes.major) * Length(axes.major));
    EXPECT_GE(Length(axes.major), Length(axes.minor) - 1e-12);
    for (double t = -3; t <= 3; t += 0.25) {
      const Point2 principal = arc.centre + std::cos(t - axes.shift) * axes.major +
                               std::sin(t - axes.shift) * axes.minor;
      ExpectNear(principal, arc.PointAt(t), 1e-12);
    }
  }
}

TEST(EllipseArc2, DerivativeIsTheSlopeOfThePoints) {
  const EllipseArc2 arc{{1, 2}, {3, 1}, {-1, 2}, 0, 2};
  const double h = 1e-6;
  for (double t = 0; t <= 2; t += 0.125) {
    ExpectNear(arc.DerivativeAt(t), (0.5 / h) * (arc.PointAt(t + h) - arc.PointAt(t - h)), 1e-8);
  }
}

TEST(EllipseArc2, TransformedIsTheMapOfEveryPoint) {
  const EllipseArc2 arc{{1, 2}, {3, 1}, {-1, 2}, 0.5, 2.5};
  const Affine2 map{1.5, 0.3, -0.2, -0.7, 4, 5};
  const EllipseArc2 moved = arc.Transformed(map);
  for (double t = 0.5; t <= 2.5; t += 0.25) {
    ExpectNear(moved.PointAt(t), map.ApplyToPoint(arc.PointAt(t)), 1e-12);
  }
}

TEST(EllipseArc2, CircleArcRunsCounterClockwiseWhicheverWayTheArcIsParametrised) {
  const EllipseArc2 circle{{2, -1},
                           {3 * std::cos(0.5), 3 * std::sin(0.5)},
                           {-3 * std::sin(0.5), 3 * std::cos(0.5)},
                           0.2,
                           1.9};
  const struct {
    const char* name;
    Affine2 map;
  } cases[] = {
      {"as it is", {}},
      {"turned and moved", Compose(Affine2::Translation({5, 1}), Affine2::Rotation(2.5))},
      {"mirrored", Affine2::Scale(-1, 1)},
      {"mirrored and scaled", Compose(Affine2::Rotation(1), Affine2::Scale(2, -2))},
  };
  for (const auto& c : cases) {
    const EllipseArc2 arc = circle.Transformed(c.map);
    const auto asCircle = AsCircleArc(arc, 1e-9);
    ASSERT_TRUE(asCircle) << c.name;
    EXPECT_GE(asCircle->startDegrees, 0) << c.name;
    EXPECT_LT(asCircle->startDegrees, 360) << c.name;
    EXPECT_NEAR(asCircle->endDegrees - asCircle->startDegrees, Degrees(1.7), 1e-9) << c.name;
    // Counter-clockwise from the start angle: the start is where the parametrisation begins
    // unless the map mirrored it.
    const bool mirrored = c.map.Determinant() < 0;
    ExpectNear(OnCircle(*asCircle, asCircle->startDegrees), arc.PointAt(mirrored ? 1.9 : 0.2),
               1e-9);
    ExpectNear(OnCircle(*asCircle, asCircle->endDegrees), arc.PointAt(mirrored ? 0.2 : 1.9), 1e-9);
  }
}

TEST(EllipseArc2, WholeCircleAndNonCircles) {
  const auto whole = AsCircleArc({{0, 0}, {0, 2}, {-2, 0}, 1, 1 + 2 * kPi}, 1e-9);
  ASSERT_TRUE(whole);
  EXPECT_NEAR(whole->radius, 2, 1e-15);
  EXPECT_NEAR(whole->endDegrees - whole->startDegrees, 360, 1e-12);

  const EllipseArc2 notCircles[] = {
      {{0, 0}, {2, 0}, {0, 1.9}, 0, 1},       // unequal
      {{0, 0}, {1, 0}, {0.6, 0.8}, 0, 1},     // equal, not perpendicular
      {{0, 0}, {0, 0}, {0, 0}, 0, 1},         // a point
      {{0, 0}, {NAN, 0}, {0, 1}, 0, 1},       // not finite
      {{0, 0}, {1, 0}, {0, 1 + 1e-6}, 0, 1},  // beyond the tolerance
  };
  for (const EllipseArc2& arc : notCircles) EXPECT_FALSE(AsCircleArc(arc, 1e-9));
}

TEST(EllipseArc2, FromDxfTurnsTheMinorAxisAQuarterAndWrapsTheEnd) {
  const struct {
    double start, end, sweep;
  } cases[] = {
      {0, 2 * kPi, 2 * kPi}, {0.5, 2, 1.5}, {5, 1, 1 + 2 * kPi - 5},
      {1, 1, 2 * kPi},       {-1, 1, 2},    {0, 6.283185307179586, 2 * kPi},
  };
  const Point2 centre{3, 4}, major{0, 2};
  for (const auto& c : cases) {
    const auto arc = EllipseFromDxf(centre, major, 0.25, c.start, c.end);
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->t1 - arc->t0, c.sweep, 1e-12) << c.start << " " << c.end;
    ExpectNear(arc->PointAt(c.start), arc->PointAt(arc->t0), 1e-12);
    ExpectNear(arc->PointAt(c.end), arc->PointAt(arc->t1), 1e-12);
    // Parameter 0 at the major axis' end, a quarter turn on at the minor one (+90 degrees).
    ExpectNear(arc->PointAt(0), centre + major, 1e-12);
    ExpectNear(arc->PointAt(kPi / 2), centre + Point2{-0.5, 0}, 1e-12);
  }
  EXPECT_TRUE(EllipseFromDxf(centre, major, 0.25, 0, 2 * kPi)->IsFull());
  EXPECT_FALSE(EllipseFromDxf(centre, major, 0.25, 0.5, 2)->IsFull());

  EXPECT_FALSE(EllipseFromDxf(centre, {0, 0}, 0.5, 0, 1));
  EXPECT_FALSE(EllipseFromDxf(centre, major, 0, 0, 1));
  EXPECT_FALSE(EllipseFromDxf(centre, major, -0.5, 0, 1));
  EXPECT_FALSE(EllipseFromDxf(centre, major, NAN, 0, 1));
  EXPECT_FALSE(EllipseFromDxf({INFINITY, 0}, major, 0.5, 0, 1));
  EXPECT_FALSE(EllipseFromDxf(centre, major, 0.5, 0, NAN));
}

}  // namespace
}  // namespace kelvo
