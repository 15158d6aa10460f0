// Biarc fitting: each span of the curve, between two points with their tangents, becomes two arcs
// meeting with a common tangent; a span whose biarc strays too far is halved.
#include "geometry/arc_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "geometry/angles.h"

namespace kelvo {
namespace {

constexpr double kPi = std::numbers::pi;
// The fit aims inside the tolerance, leaving a margin for what lies between its samples.
constexpr double kTargetFraction = 0.75;
// No tolerance finer than this fraction of the curve's size: a finer one needs tens of
// thousands of pieces, and the centres of short arcs drown in rounding.
constexpr double kFinestRelativeTolerance = 1e-9;
constexpr int kSamplesPerSpan = 24;
constexpr std::array kArcProbes{0.25, 0.5, 0.75};
constexpr int kProjectionSteps = 4;
// Bounds that keep any input from running long: halvings of one span, and pieces in all.
constexpr int kMaxDepth = 40;
constexpr std::size_t kMaxPieces = 10000;
// An arc turning less than this (radians, half its sweep) is drawn as its chord.
constexpr double kStraightAngle = 1e-9;
// Lines whose directions differ less than this are one line.
constexpr double kCollinearAngle = 1e-8;
// Arcs whose centres and radii agree this closely (relative to the radius) lie on one circle.
constexpr double kSameCircleRelative = 1e-9;
// Ends this close (relative to the size) make a closed curve.
constexpr double kClosedRelative = 1e-12;
// A derivative shorter than this (relative to size over parameter range) is no direction.
constexpr double kStationaryRelative = 1e-12;
// Where the derivative vanishes, the direction is read this far (relative to the span) inside.
constexpr double kNudgeRelative = 1e-8;
// Coordinates beyond this are no drawing's; their squares would overflow.
constexpr double kMaxCoordinate = 1e100;

// A line (sweep 0) or an arc turning `sweep` radians (positive counter-clockwise) from `from`.
struct Piece {
  Point2 from, to, centre;
  double radius = 0, sweep = 0;
};

bool InRange(Point2 p) {
  return IsFinite(p) && std::abs(p.u) <= kMaxCoordinate && std::abs(p.v) <= kMaxCoordinate;
}

Point2 Rotated(Point2 w, double angle) {
  const double cosine = std::cos(angle), sine = std::sin(angle);
  return {cosine * w.u - sine * w.v, sine * w.u + cosine * w.v};
}

// The arc leaving `a` along the unit `tangent` and ending at `b`, or their line when it is
// straight.
Piece ArcFrom(Point2 a, Point2 tangent, Point2 b) {
  const Point2 chord = b - a;
  const double halfSweep = std::atan2(Cross(tangent, chord), Dot(tangent, chord));
  if (std::abs(halfSweep) < kStraightAngle) return {a, b, {}, 0, 0};
  const double signedRadius = Length(chord) / (2 * std::sin(halfSweep));
  return {a, b, a + signedRadius * LeftNormal(tangent), std::abs(signedRadius), 2 * halfSweep};
}

Point2 PointOn(const Piece& piece, double fraction) {
  if (piece.sweep == 0) return piece.from + fraction * (piece.to - piece.from);
  return piece.centre + Rotated(piece.from - piece.centre, fraction * piece.sweep);
}

double DistanceToSegment(Point2 q, Point2 a, Point2 b) {
  const Point2 along = b - a;
  const double squared = Dot(along, along);
  const double s = squared > 0 ? std::clamp(Dot(q - a, along) / squared, 0.0, 1.0) : 0.0;
  return Distance(q, a + s * along);
}

double DistanceToPiece(const Piece& piece, Point2 q) {
  if (piece.sweep == 0) return DistanceToSegment(q, piece.from, piece.to);
  const Point2 start = piece.from - piece.centre, toQ = q - piece.centre;
  double angle = std::atan2(Cross(start, toQ), Dot(start, toQ));
  if (piece.sweep > 0 && angle < 0) angle += 2 * kPi;
  if (piece.sweep < 0 && angle > 0) angle -= 2 * kPi;
  if (std::abs(angle) <= std::abs(piece.sweep)) return std::abs(Length(toQ) - piece.radius);
  return std::min(Distance(q, piece.from), Distance(q, piece.to));
}

// The biarc with equal tangent legs: P0 + d T0 and P1 - d T1 lie 2d apart, and the arcs meet
// halfway between them, along the line through them.
std::optional<std::array<Piece, 2>> Biarc(Point2 p0, Point2 t0, Point2 p1, Point2 t1) {
  const Point2 v = p1 - p0, sum = t0 + t1;
  const double vv = Dot(v, v), vt = Dot(v, sum), a = 2 * (1 - Dot(t0, t1));
  const double denominator = vt + std::sqrt(std::max(0.0, vt * vt + a * vv));
  if (!(vv > 0) || !(denominator > 0)) return std::nullopt;
  const double d = vv / denominator;
  const Point2 leg0 = p0 + d * t0, leg1 = p1 - d * t1;
  const Point2 joint = 0.5 * (leg0 + leg1), jointTangent = UnitOf(leg1 - leg0);
  if (!std::isfinite(d) || !InRange(joint) || Length(jointTangent) == 0) return std::nullopt;
  return std::array{ArcFrom(p0, t0, joint), ArcFrom(joint, jointTangent, p1)};
}

class SpanFitter {
 public:
  SpanFitter(const PlaneCurve& curve, double size, double target)
      : curve_(curve), size_(size), target_(target) {}

  bool outOfRange() const { return outOfRange_; }

  // The unit direction the curve runs at t, seen from inside [a, b].
  Point2 Tangent(double t, CurveSide side, double a, double b) {
    const double stationary = kStationaryRelative * size_ / (curve_.end - curve_.start);
    const Point2 derivative = curve_.derivative(t, side);
    if (!IsFinite(derivative)) outOfRange_ = true;
    if (Length(derivative) > stationary) return UnitOf(derivative);
    const double inward = (side == CurveSide::kAfter ? 1 : -1) * kNudgeRelative * (b - a);
    const Point2 near = curve_.derivative(t + inward, side);
    if (IsFinite(near) && Length(near) > stationary * kNudgeRelative) return UnitOf(near);
    const Point2 chord = curve_.point(b) - curve_.point(a);
    return UnitOf(chord);
  }

  // Whether the pieces and the curve over [a, b] stay within the target of each other both ways;
  // with no pieces, whether the curve stays at `still`.
  bool Fits(double a, double b, const std::vector<Piece>& pieces, Point2 still) {
    parameters_.clear();
    samples_.clear();
    for (int i = 0; i <= kSamplesPerSpan; ++i) {
      parameters_.push_back(a + (b - a) * i / kSamplesPerSpan);
      samples_.push_back(curve_.point(parameters_.back()));
      if (!InRange(samples_.back())) outOfRange_ = true;
    }
    if (outOfRange_) return false;
    for (const Point2 sample : samples_) {
      double nearest = pieces.empty() ? Distance(sample, still) : HUGE_VAL;
      for (const Piece& piece : pieces) nearest = std::min(nearest, DistanceToPiece(piece, sample));
      if (!(nearest <= target_)) return false;
    }
    for (const Piece& piece : pieces) {
      for (const double fraction : kArcProbes) {
        if (!(DistanceToCurve(PointOn(piece, fraction)) <= target_)) return false;
      }
    }
    return true;
  }

 private:
  // An upper bound of the distance from q to the span sampled last: from the nearest sample,
  // a few Gauss-Newton steps towards the foot of the perpendicular.
  double DistanceToCurve(Point2 q) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < samples_.size(); ++i) {
      if (Distance(q, samples_[i]) < Distance(q, samples_[nearest])) nearest = i;
    }
    double best = Distance(q, samples_[nearest]);
    const double low = parameters_[nearest == 0 ? 0 : nearest - 1];
    const double high = parameters_[std::min(nearest + 1, samples_.size() - 1)];
    double t = parameters_[nearest];
    for (int step = 0; step < kProjectionSteps; ++step) {
      const Point2 derivative = curve_.derivative(t, CurveSide::kAfter);
      const double speed = Dot(derivative, derivative);
      if (!(speed > 0)) break;
      t = std::clamp(t + Dot(q - curve_.point(t), derivative) / speed, low, high);
      best = std::min(best, Distance(q, curve_.point(t)));
    }
    return best;
  }

  const PlaneCurve& curve_;
  const double size_, target_;
  bool outOfRange_ = false;
  std::vector<double> parameters_;
  std::vector<Point2> samples_;
};

// Appends the piece, or lengthens the last one when the new one continues its line or circle.
void Append(std::vector<Piece>& pieces, const Piece& piece) {
  if (piece.from == piece.to && piece.sweep == 0) return;
  if (!pieces.empty()) {
    Piece& last = pieces.back();
    if (last.sweep == 0 && piece.sweep == 0) {
      const Point2 before = last.to - last.from, after = piece.to - piece.from;
      if (std::abs(std::atan2(Cross(before, after), Dot(before, after))) < kCollinearAngle) {
        last.to = piece.to;
        return;
      }
    }
    const double near = kSameCircleRelative * last.radius;
    if (last.sweep * piece.sweep > 0 && std::abs(last.radius - piece.radius) <= near &&
        Distance(last.centre, piece.centre) <= near &&
        std::abs(last.sweep + piece.sweep) <= 2 * kPi) {
      last.to = piece.to;
      last.sweep += piece.sweep;
      return;
    }
  }
  pieces.push_back(piece);
}

CurvePiece Published(const Piece& piece) {
  if (piece.sweep == 0) return LinePiece{piece.from, piece.to};
  const bool reversed = piece.sweep < 0;
  const Point2 startRadius = (reversed ? piece.to : piece.from) - piece.centre;
  double startDegrees = std::fmod(Degrees(std::atan2(startRadius.v, startRadius.u)), 360.0);
  if (startDegrees < 0) startDegrees += 360.0;
  if (startDegrees >= 360.0) startDegrees = 0;
  const double sweepDegrees = std::min(Degrees(std::abs(piece.sweep)), 360.0);
  return ArcPiece{piece.centre, piece.radius, startDegrees, startDegrees + sweepDegrees,
                  piece.from,   piece.to,     reversed};
}

struct Span {
  double a, b;
  int depth;
};

}  // namespace

Point2 PieceFrom(const CurvePiece& piece) {
  return std::visit([](const auto& p) { return p.from; }, piece);
}

Point2 PieceTo(const CurvePiece& piece) {
  return std::visit([](const auto& p) { return p.to; }, piece);
}

ArcFit ApproximateByArcs(const PlaneCurve& curve, double tolerance) {
  const ArcFit outOfRange{{}, ArcFitStatus::kOutOfRange};
  if (!(curve.start < curve.end)) return outOfRange;
  const double size = CurveSize(curve);
  if (!std::isfinite(size) || size > kMaxCoordinate) return outOfRange;
  if (size == 0) return {};
  if (!(tolerance >= kFinestRelativeTolerance * size)) tolerance = kFinestRelativeTolerance * size;
  SpanFitter fitter(curve, size, kTargetFraction * tolerance);

  const Point2 startPoint = curve.point(curve.start);
  Point2 endPoint = curve.point(curve.end);
  if (Distance(startPoint, endPoint) <= kClosedRelative * size) endPoint = startPoint;

  std::vector<double> cuts{curve.start};
  for (const double t : curve.breaks) {
    if (t > cuts.back() && t < curve.end) cuts.push_back(t);
  }
  cuts.push_back(curve.end);
  std::vector<Span> stack;
  for (std::size_t i = cuts.size() - 1; i > 0; --i) stack.push_back({cuts[i - 1], cuts[i], 0});

  ArcFit fit;
  std::vector<Piece> pieces;
  std::size_t made = 0;
  Point2 current = startPoint;
  while (!stack.empty()) {
    const Span span = stack.back();
    stack.pop_back();
    const Point2 next = span.b == curve.end ? endPoint : curve.point(span.b);
    const Point2 startTangent = fitter.Tangent(span.a, CurveSide::kAfter, span.a, span.b);
    const Point2 endTangent = fitter.Tangent(span.b, CurveSide::kBefore, span.a, span.b);
    const auto biarc = Biarc(current, startTangent, next, endTangent);
    std::vector<Piece> candidate;
    if (biarc) candidate.assign(biarc->begin(), biarc->end());
    const bool fits = fitter.Fits(span.a, span.b, candidate, current);
    if (fitter.outOfRange()) return outOfRange;
    const double middle = 0.5 * (span.a + span.b);
    const bool canHalve =
        span.depth < kMaxDepth && made < kMaxPieces && middle > span.a && middle < span.b;
    if (!fits && canHalve) {
      stack.push_back({middle, span.b, span.depth + 1});
      stack.push_back({span.a, middle, span.depth + 1});
      continue;
    }
    if (!fits) fit.status = ArcFitStatus::kPieceLimit;
    if (candidate.empty() && !fits) candidate.push_back({current, next, {}, 0, 0});
    for (const Piece& piece : candidate) Append(pieces, piece);
    made += candidate.size();
    if (!candidate.empty()) current = next;
  }
  if (!pieces.empty()) pieces.back().to = endPoint;
  for (const Piece& piece : pieces) fit.pieces.push_back(Published(piece));
  return fit;
}

}  // namespace kelvo
