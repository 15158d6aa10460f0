// Interpolation of fit points by a cubic B-spline: one tridiagonal system for the control points
// (Piegl and Tiller, "The NURBS Book", section 9.2).
#include "geometry/fit_point_spline.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Points this close, relative to the spread of all the points, are one point.
constexpr double kDuplicateRelative = 1e-12;

std::vector<Point2> DistinctPoints(const std::vector<Point2>& points) {
  Point2 low = points.front(), high = points.front();
  for (const Point2 p : points) {
    low = {std::min(low.u, p.u), std::min(low.v, p.v)};
    high = {std::max(high.u, p.u), std::max(high.v, p.v)};
  }
  const double spread = Distance(low, high);
  std::vector<Point2> distinct{points.front()};
  for (const Point2 p : points) {
    if (Distance(p, distinct.back()) > kDuplicateRelative * spread) distinct.push_back(p);
  }
  return distinct;
}

struct TridiagonalRow {
  double below = 0, diagonal = 1, above = 0;
  Point2 right;
};

// Thomas' algorithm; the B-spline collocation matrix is totally positive, so no pivoting.
std::vector<Point2> SolveTridiagonal(std::vector<TridiagonalRow> rows) {
  const std::size_t n = rows.size();
  for (std::size_t i = 1; i < n; ++i) {
    const double factor = rows[i].below / rows[i - 1].diagonal;
    rows[i].diagonal -= factor * rows[i - 1].above;
    rows[i].right = rows[i].right - factor * rows[i - 1].right;
  }
  std::vector<Point2> x(n);
  x[n - 1] = (1 / rows[n - 1].diagonal) * rows[n - 1].right;
  for (std::size_t i = n - 1; i-- > 0;) {
    x[i] = (1 / rows[i].diagonal) * (rows[i].right - rows[i].above * x[i + 1]);
  }
  return x;
}

}  // namespace

std::optional<NurbsCurve2> InterpolateFitPoints(const std::vector<Point2>& points,
                                                std::optional<Point2> startTangent,
                                                std::optional<Point2> endTangent) {
  if (points.empty() || !std::all_of(points.begin(), points.end(), IsFinite)) return std::nullopt;
  for (const auto& tangent : {startTangent, endTangent}) {
    if (tangent && !IsFinite(*tangent)) return std::nullopt;
  }
  const std::vector<Point2> q = DistinctPoints(points);
  if (q.size() < 2) return std::nullopt;
  const std::size_t n = q.size() - 1;  // the last fit point's index

  // Chord-length parameters over [0, 1].
  std::vector<double> u(n + 1, 0.0);
  double chord = 0;
  for (std::size_t k = 1; k <= n; ++k) u[k] = chord += Distance(q[k - 1], q[k]);
  if (!(chord > 0) || !std::isfinite(chord)) return std::nullopt;
  for (double& parameter : u) parameter /= chord;
  u[n] = 1;

  std::vector<double> knots(4, 0.0);
  knots.insert(knots.end(), u.begin() + 1, u.end() - 1);
  knots.insert(knots.end(), 4, 1.0);
  const auto knot = [&](std::size_t i) { return knots[i]; };

  // Unknowns P1 .. P(n+1); P0 and P(n+2) are the end points.
  std::vector<TridiagonalRow> rows(n + 1);
  const Point2 startDirection = startTangent ? UnitOf(*startTangent) : Point2{};
  const Point2 endDirection = endTangent ? UnitOf(*endTangent) : Point2{};
  if (Length(startDirection) > 0) {
    // C'(0) = 3 (P1 - P0) / u1.
    rows[0].right = q[0] + (u[1] / 3 * chord) * startDirection;
  } else {
    // C''(0) = 0: (P2 - P1) / (U5 - U2) = (P1 - P0) / (U4 - U1).
    const double a = knot(4) - knot(1), b = knot(5) - knot(2);
    rows[0] = {0, 1 / a + 1 / b, -1 / b, (1 / a) * q[0]};
  }
  for (std::size_t k = 1; k < n; ++k) {
    // At the simple knot U[s] = u_k only N(s-3), N(s-2), N(s-1) are non-zero.
    const std::size_t s = k + 3;
    const double first = std::pow(knot(s + 1) - knot(s), 2) /
                         ((knot(s + 1) - knot(s - 2)) * (knot(s + 1) - knot(s - 1)));
    const double third = std::pow(knot(s) - knot(s - 1), 2) /
                         ((knot(s + 2) - knot(s - 1)) * (knot(s + 1) - knot(s - 1)));
    rows[k] = {first, 1 - first - third, third, q[k]};
  }
  if (Length(endDirection) > 0) {
    // C'(1) = 3 (P(n+2) - P(n+1)) / (1 - u(n-1)).
    rows[n] = {0, 1, 0, q[n] - ((1 - u[n - 1]) / 3 * chord) * endDirection};
  } else {
    // C''(1) = 0, the mirror of the start.
    const std::size_t last = n + 2;
    const double c = knot(last + 3) - knot(last), d = knot(last + 2) - knot(last - 1);
    rows[n] = {-1 / d, 1 / c + 1 / d, 0, (1 / c) * q[n]};
  }

  std::vector<Point2> controls{q[0]};
  const std::vector<Point2> inner = SolveTridiagonal(std::move(rows));
  controls.insert(controls.end(), inner.begin(), inner.end());
  controls.push_back(q[n]);
  return NurbsCurve2::Make(3, std::move(knots), std::move(controls));
}

}  // namespace kelvo
