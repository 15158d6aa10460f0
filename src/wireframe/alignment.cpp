// Shift detection: the most common difference between a face's coordinates along one axis
// and the other directions' coordinates along it, against no shift at all.
#include "wireframe/alignment.h"

#include <algorithm>
#include <cmath>

#include "wireframe/tolerances.h"

namespace kelvo::wireframe {
namespace {

// A face's distinct coordinates along one of its two view axes (0 u, 1 v).
std::vector<double> FaceCoordinates(const ViewDrawing& view, FaceId face, int axis) {
  // Segments give both ends, curves their two extremes, centre ± radius. Only exactly equal values
  // are merged, so two that differ by rounding both stay and both count as coordinates.
  std::vector<double> values;
  const auto take = [&](Point2 p) { values.push_back(axis == 0 ? p.u : p.v); };
  for (const ViewSegment& s : view.segments) {
    if (s.face == face) take(s.a), take(s.b);
  }
  for (const ViewCurve& c : view.curves) {
    if (c.face != face) continue;
    const double centre = axis == 0 ? c.centre.u : c.centre.v;
    values.insert(values.end(), {centre - c.radius, centre + c.radius});
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

std::vector<double> OtherCoordinates(const std::array<ViewDrawing, 3>& views, int own, Axis axis) {
  std::vector<double> values;
  for (int d = 0; d < 3; ++d) {
    if (d == own || views[d].Empty()) continue;
    // A view that looks along `axis` has no coordinate for it and gives −1.
    const int index = views[d].axes.u == axis ? 0 : views[d].axes.v == axis ? 1 : -1;
    if (index < 0) continue;
    for (const FaceId face : kAllFaces) {
      if (AxesOf(face).fixed != views[d].axes.fixed) continue;
      const std::vector<double> some = FaceCoordinates(views[d], face, index);
      values.insert(values.end(), some.begin(), some.end());
    }
  }
  // FindShift searches this list by bisection, so it must be sorted. Repeats are kept: a
  // coordinate found on two faces counts as two matches.
  std::sort(values.begin(), values.end());
  return values;
}

// `amount` is what must be added to the face's own coordinates to meet the others. The counts are
// of pairs of coordinates, not of distinct ones.
struct BestShift {
  double amount = 0;
  std::size_t matches = 0, matchesUnshifted = 0;
};

// Collects every difference up to `largest` and slides a window over them in sorted order to find
// the densest cluster. Own {0, 10, 20} against {3, 13, 23} with a largest shift of 5 gives 3, 3,
// 3: amount 3 with three matches, none unshifted. If either list is empty, all results stay 0.
BestShift FindShift(const std::vector<double>& own, const std::vector<double>& others,
                    double tolerance, double largest) {
  std::vector<double> differences;
  for (const double value : own) {
    auto from = std::lower_bound(others.begin(), others.end(), value - largest);
    for (auto it = from; it != others.end() && *it <= value + largest; ++it) {
      differences.push_back(*it - value);
    }
  }
  std::sort(differences.begin(), differences.end());
  BestShift best;
  std::size_t first = 0;
  for (std::size_t last = 0; last < differences.size(); ++last) {
    // Differences within a tolerance either side of one amount.
    while (differences[last] - differences[first] > 2 * tolerance) ++first;
    const std::size_t count = last - first + 1;
    // Strictly more, so among equally full windows the one with the lowest differences wins.
    if (count > best.matches) {
      best.matches = count;
      best.amount = (differences[first] + differences[last]) / 2;
    }
  }
  best.matchesUnshifted = static_cast<std::size_t>(std::count_if(
      differences.begin(), differences.end(), [&](double d) { return std::abs(d) <= tolerance; }));
  return best;
}

// A curve moves by its centre alone, its radius being unaffected. Elements of other faces in the
// same view stay put.
void MoveFace(ViewDrawing& view, FaceId face, int axis, double amount) {
  const auto move = [&](Point2& p) { (axis == 0 ? p.u : p.v) += amount; };
  for (ViewSegment& s : view.segments) {
    if (s.face == face) move(s.a), move(s.b);
  }
  for (ViewCurve& c : view.curves) {
    if (c.face == face) move(c.centre);
  }
}

}  // namespace

// Works on the views in place, face by face, so a face handled later is compared with the already
// moved coordinates of earlier ones.
std::vector<FaceShift> AlignViews(std::array<ViewDrawing, 3>& views, double tolerance) {
  // A shift is looked for up to a share of the drawing's size.
  double low = 0, high = 0;
  // Both bounds start at 0, so the size includes the origin: segments between 10 and 50 give 50,
  // not 40. Curves are not counted.
  for (const ViewDrawing& view : views) {
    for (const ViewSegment& s : view.segments) {
      low = std::min({low, s.a.u, s.a.v, s.b.u, s.b.v});
      high = std::max({high, s.a.u, s.a.v, s.b.u, s.b.v});
    }
  }
  const double largest =
      std::max(kLargestShiftMatches * tolerance, (high - low) * kLargestShiftShare);

  std::vector<FaceShift> shifts;
  for (const FaceRow& row : kFaceRows) {
    const int own = static_cast<int>(row.axes.fixed);
    ViewDrawing& view = views[own];
    for (int axis = 0; axis < 2; ++axis) {
      const Axis along = axis == 0 ? row.axes.u : row.axes.v;
      const std::vector<double> mine = FaceCoordinates(view, row.id, axis);
      if (mine.size() < 2) continue;
      const BestShift best =
          FindShift(mine, OtherCoordinates(views, own, along), tolerance, largest);
      // Only a clear winner: most of the face's coordinates meet others once moved.
      if (std::abs(best.amount) <= tolerance || best.matches < 3 ||
          best.matches < 2 * best.matchesUnshifted + 2 || 2 * best.matches < mine.size()) {
        // With 6 coordinates and 1 unshifted match, 4 matches are just enough, as 2 · 1 + 2 = 4
        // and 2 · 4 ≥ 6. With 2 unshifted matches it would take 6.
        continue;
      }
      MoveFace(view, row.id, axis, best.amount);
      // The report gives the error, not the correction: a face moved by +3 is reported as shifted
      // by −3.
      shifts.push_back({row.id, along, -best.amount});
    }
  }
  return shifts;
}

}  // namespace kelvo::wireframe
