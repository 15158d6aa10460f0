// NURBS curves: malformed data refused, points and derivatives, maps, and splines through fit
// points.
#include "geometry/nurbs_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/fit_point_spline.h"

namespace kelvo {
namespace {

constexpr double kHalfRoot2 = 0.70710678118654752;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The standard rational quadratic circle of radius 2 about (1, 1), nine control points.
NurbsCurve2 NineRowCircle() {
  std::vector<Point2> controls;
  for (const Point2 p : std::vector<Point2>{
           {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}) {
    controls.push_back(Point2{1, 1} + 2 * p);
  }
  return *NurbsCurve2::Make(2, {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1}, controls,
                            {1, kHalfRoot2, 1, kHalfRoot2, 1, kHalfRoot2, 1, kHalfRoot2, 1});
}

void ExpectNear(Point2 actual, Point2 expected, double tolerance) {
  EXPECT_NEAR(actual.u, expected.u, tolerance);
  EXPECT_NEAR(actual.v, expected.v, tolerance);
}

TEST(NurbsCurve2, MalformedDataMakeNoCurve) {
  const std::vector<Point2> four{{0, 0}, {1, 1}, {2, 0}, {3, 1}};
  const std::vector<double> clamped{0, 0, 0, 0, 1, 1, 1, 1};
  std::vector<double> manyKnots(1000, 0.0);
  std::vector<Point2> manyControls(996, Point2{1, 1});
  const struct {
    const char* name;
    int degree;
    std::vector<double> knots;
    std::vector<Point2> controls;
    std::vector<double> weights;
  } cases[] = {
      {"degree 0", 0, {0, 1, 2, 3}, four, {}},
      {"negative degree", -3, {0, 1}, four, {}},
      {"degree beyond the bound", 40, std::vector<double>(85, 0.0), std::vector<Point2>(44), {}},
      {"a knot too few", 3, {0, 0, 0, 0, 1, 1, 1}, four, {}},
      {"a knot too many", 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, four, {}},
      {"too few control points", 3, {0, 0, 0, 1, 1, 1}, {{0, 0}, {1, 1}}, {}},
      {"no control points", 2, {0, 0, 0}, {}, {}},
      {"decreasing knots", 3, {0, 0, 0, 0, 1, 1, 0.5, 1}, four, {}},
      {"empty range", 3, {1, 1, 1, 1, 1, 1, 1, 1}, four, {}},
      {"weights for some points", 3, clamped, four, {1, 1, 1}},
      {"zero weight", 3, clamped, four, {1, 0, 1, 1}},
      {"negative weight", 3, clamped, four, {1, -1, 1, 1}},
      {"NaN weight", 3, clamped, four, {1, kNaN, 1, 1}},
      {"NaN knot", 3, {0, 0, 0, 0, kNaN, 1, 1, 1, 1}, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}, {}},
      {"infinite knot", 3, {0, 0, 0, 0, 1, 1, 1, kInfinity}, four, {}},
      {"infinite control point", 3, clamped, {{0, 0}, {kInfinity, 1}, {2, 0}, {3, 1}}, {}},
      {"NaN control point", 3, clamped, {{0, 0}, {1, 1}, {2, kNaN}, {3, 1}}, {}},
      {"interior knot beyond the degree",
       2,
       {0, 0, 0, 1, 1, 1, 2, 2, 2},
       {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}},
       {}},
      {"end knot repeated beyond degree + 1",
       2,
       {0, 0, 0, 0, 1, 1, 1},
       {{0, 0}, {1, 1}, {2, 0}, {3, 1}},
       {}},
      {"huge multiplicity", 3, manyKnots, manyControls, {}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(NurbsCurve2::Make(c.degree, c.knots, c.controls, c.weights)) << c.name;
  }
  EXPECT_TRUE(NurbsCurve2::Make(3, clamped, four));
  EXPECT_TRUE(NurbsCurve2::Make(2, {0, 0, 0, 1, 1, 2, 2, 2},
                                {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}));  // a C0 knot
}

TEST(NurbsCurve2, RationalCircleLiesOnItsCircleAndStartsAndEndsAtItsEndPoints) {
  const NurbsCurve2 circle = NineRowCircle();
  EXPECT_EQ(circle.StartParameter(), 0);
  EXPECT_EQ(circle.EndParameter(), 1);
  EXPECT_EQ(circle.InteriorKnots(), (std::vector<double>{0.25, 0.5, 0.75}));
  for (int i = 0; i <= 400; ++i) {
    EXPECT_NEAR(Distance(circle.PointAt(i / 400.0), {1, 1}), 2, 1e-14) << i;
  }
  ExpectNear(circle.PointAt(0), {3, 1}, 1e-15);
  ExpectNear(circle.PointAt(0.25), {1, 3}, 1e-15);
  ExpectNear(circle.PointAt(1), {3, 1}, 1e-15);
  // Parameters beyond the range are clamped to it.
  ExpectNear(circle.PointAt(-5), circle.PointAt(0), 0);
  ExpectNear(circle.PointAt(7), circle.PointAt(1), 0);
}

TEST(NurbsCurve2, DerivativeIsTheSlopeOfThePointsOnEachSideOfAKnot) {
  const NurbsCurve2 curves[] = {
      NineRowCircle(),
      *NurbsCurve2::Make(3, {0, 0, 0, 0, 1, 3, 3, 3, 3}, {{0, 0}, {1, 2}, {2, -2}, {4, 0}, {5, 1}},
                         {1, 2, 0.5, 1, 3}),
      *NurbsCurve2::Make(2, {0, 0, 0, 1, 1, 2, 2, 2}, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}),
  };
  const double h = 1e-7;
  for (const NurbsCurve2& curve : curves) {
    const double start = curve.StartParameter(), end = curve.EndParameter();
    for (int i = 0; i <= 64; ++i) {
      const double t = start + (end - start) * i / 64;
      const double scale = Length(curve.DerivativeAt(t)) + 1;
      if (t + h <= end) {
        ExpectNear(curve.DerivativeAt(t, CurveSide::kAfter),
                   (1 / h) * (curve.PointAt(t + h) - curve.PointAt(t)), 1e-5 * scale);
      }
      if (t - h >= start) {
        ExpectNear(curve.DerivativeAt(t, CurveSide::kBefore),
                   (1 / h) * (curve.PointAt(t) - curve.PointAt(t - h)), 1e-5 * scale);
      }
    }
  }
  // The C0 knot is a corner: the two sides differ.
  const NurbsCurve2& corner = curves[2];
  EXPECT_GT(Distance(UnitOf(corner.DerivativeAt(1, CurveSide::kBefore)),
                     UnitOf(corner.DerivativeAt(1, CurveSide::kAfter))),
            0.5);
}

TEST(NurbsCurve2, TransformedIsTheMapOfEveryPoint) {
  const NurbsCurve2 circle = NineRowCircle();
  const Affine2 map{1.5, 0.3, -0.2, -0.7, 4, 5};
  const NurbsCurve2 moved = circle.Transformed(map);
  for (int i = 0; i <= 50; ++i) {
    ExpectNear(moved.PointAt(i / 50.0), map.ApplyToPoint(circle.PointAt(i / 50.0)), 1e-13);
    ExpectNear(moved.DerivativeAt(i / 50.0), map.ApplyToVector(circle.DerivativeAt(i / 50.0)),
               1e-12);
  }
}

// The chord-length parameter of each fit point over [0, 1].
std::vector<double> ChordParameters(const std::vector<Point2>& points) {
  std::vector<double> parameters{0};
  for (std::size_t i = 1; i < points.size(); ++i) {
    parameters.push_back(parameters.back() + Distance(points[i - 1], points[i]));
  }
  for (double& t : parameters) t /= parameters.back();
  return parameters;
}

TEST(FitPointSpline, PassesThroughEveryFitPointWithTheEndsAsked) {
  const std::vector<Point2> wave{{0, 0}, {1, 1.5}, {2.5, 0.2}, {3, -1}, {5, 0}, {5.2, 2}, {7, 2}};
  const std::vector<Point2> few{{0, 0}, {10, 3}, {11, -4}};
  const struct {
    const char* name;
    std::vector<Point2> points;
    std::optional<Point2> startTangent, endTangent;
  } cases[] = {
      {"free ends", wave, {}, {}},
      {"both tangents", wave, Point2{0, 3}, Point2{1, -1}},
      {"start tangent only", wave, Point2{1, 0}, {}},
      {"end tangent only", few, {}, Point2{-2, -2}},
      {"three points", few, {}, {}},
      {"two points with tangents", {{0, 0}, {4, 0}}, Point2{0, 1}, Point2{0, -1}},
  };
  for (const auto& c : cases) {
    const auto curve = InterpolateFitPoints(c.points, c.startTangent, c.endTangent);
    ASSERT_TRUE(curve) << c.name;
    EXPECT_EQ(curve->Degree(), 3);
    const std::vector<double> parameters = ChordParameters(c.points);
    for (std::size_t k = 0; k < c.points.size(); ++k) {
      EXPECT_LE(Distance(curve->PointAt(parameters[k]), c.points[k]), 1e-9) << c.name << " " << k;
    }
    const struct {
      std::optional<Point2> tangent;
      double t, step;
      CurveSide side;
    } ends[] = {{c.startTangent, 0, 1e-3, CurveSide::kAfter},
                {c.endTangent, 1, -1e-3, CurveSide::kBefore}};
    for (const auto& end : ends) {
      const Point2 derivative = curve->DerivativeAt(end.t, end.side);
      if (end.tangent) {
        EXPECT_NEAR(Cross(UnitOf(derivative), UnitOf(*end.tangent)), 0, 1e-12) << c.name;
        EXPECT_GT(Dot(derivative, *end.tangent), 0) << c.name;
      } else {
        // A free end has no curvature: the derivative hardly changes near it.
        const Point2 change = curve->DerivativeAt(end.t + end.step, end.side) - derivative;
        EXPECT_LT(Length(change), 1e-4 * Length(derivative)) << c.name;
      }
    }
  }
}

TEST(FitPointSpline, TwoPointsGiveAStraightCubicAndRepeatsCountOnce) {
  const auto line = InterpolateFitPoints({{1, 1}, {1, 1}, {4, 5}});
  ASSERT_TRUE(line);
  for (int i = 0; i <= 20; ++i) {
    const Point2 p = line->PointAt(i / 20.0);
    EXPECT_NEAR(Cross(p - Point2{1, 1}, Point2{3, 4}), 0, 1e-12);
    EXPECT_NEAR(Distance(p, {1, 1}), 5 * i / 20.0, 1e-12);  // evenly along it
  }
  const std::vector<Point2> points{{0, 0}, {1, 2}, {3, 1}, {4, 4}};
  const auto once = InterpolateFitPoints(points);
  const auto repeated =
      InterpolateFitPoints({{0, 0}, {0, 0}, {1, 2}, {3, 1}, {3, 1}, {3, 1}, {4, 4}, {4, 4}});
  ASSERT_TRUE(once && repeated);
  EXPECT_EQ(once->Controls(), repeated->Controls());
  EXPECT_EQ(once->Knots(), repeated->Knots());
}

TEST(FitPointSpline, TooFewOrNonFinitePointsMakeNoCurve) {
  EXPECT_FALSE(InterpolateFitPoints({}));
  EXPECT_FALSE(InterpolateFitPoints({{1, 2}}));
  EXPECT_FALSE(InterpolateFitPoints({{1, 2}, {1, 2}, {1, 2}}));
  EXPECT_FALSE(InterpolateFitPoints({{0, 0}, {kNaN, 1}, {2, 2}}));
  EXPECT_FALSE(InterpolateFitPoints({{0, 0}, {1, kInfinity}}));
  EXPECT_FALSE(InterpolateFitPoints({{0, 0}, {1, 1}}, Point2{kNaN, 0}));
}

}  // namespace
}  // namespace kelvo
