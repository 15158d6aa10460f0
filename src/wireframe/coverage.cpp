// Covers of each edge and the stretch counts of each element.
#include "wireframe/coverage.h"

#include <algorithm>

#include "wireframe/silhouettes.h"

namespace kelvo::wireframe {
namespace {

// The place of q's foot on the segment as a share of its length: from (0, 0) to (10, 0), the point
// (2.5, 0.1) gives 0.25. Points beyond an end are clamped to it. The ends must differ, since the
// squared length divides.
double Parameter(const ViewSegment& s, Point2 q) {
  const Point2 along = s.b - s.a;
  return std::clamp(Dot(q - s.a, along) / Dot(along, along), 0.0, 1.0);
}

void AddCovers(const ViewSet& views, const ElementIds& ids, const std::vector<Point3>& vertices,
               const CandidateEdge& e, std::vector<Cover>& covers) {
  for (const int d : views.Present()) {
    if (e.curve && e.curve->view == d) {
      covers.push_back({ids.CurvePiece(d, e.curve->curve, e.curve->piece), 0, 1});
      // A cylinder's outline needs a circle at each of its ends.
      for (const SilhouetteEnd& end : SilhouetteEnds(views, *e.curve)) {
        // The outline's ends are elements of their own, so an outline fully covered by lines can
        // still lack the circle at one end.
        covers.push_back({ids.SegmentEnd(end.view, end.segment, end.end), 0, 1});
      }
      continue;
    }
    const Point2 q0 = views.In(d, vertices[e.a]), q1 = views.In(d, vertices[e.b]);
    if (Distance(q0, q1) <= views.Tolerance()) continue;  // seen end on
    const std::vector<int> a = views.Graph(d).SegmentsThrough(q0);
    const std::vector<int> b = views.Graph(d).SegmentsThrough(q1);
    // The edge covers a segment only if both its projected ends lie on it. Where drawn segments
    // overlap, each gets its own cover.
    for (const int s : a) {
      if (std::find(b.begin(), b.end(), s) == b.end()) continue;
      const ViewSegment& seg = views.View(d).segments[s];
      double t0 = Parameter(seg, q0), t1 = Parameter(seg, q1);
      // CountCover walks upwards from t0, so the ends must be in ascending order.
      if (t0 > t1) std::swap(t0, t1);
      covers.push_back({ids.Segment(d, s), t0, t1});
    }
  }
}

}  // namespace

// Numbers all elements in one run, view by view: segments, then curve pieces, then two ends per
// segment. A first view with 4 segments and 4 pieces takes 0–3, 4–7 and 8–15, and the next starts
// at 16.
ElementIds::ElementIds(const ViewSet& views) {
  for (int d = 0; d < 3; ++d) {
    const ViewDrawing& view = views.View(d);
    segmentBase_[d] = count_;
    count_ += static_cast<int>(view.segments.size());
    for (const ViewCurve& curve : view.curves) {
      pieceBase_[d].push_back(count_);
      count_ += static_cast<int>(QuadrantPieces(curve).size());
    }
    endBase_[d] = count_;
    count_ += 2 * static_cast<int>(view.segments.size());
  }
}

Coverage FindCoverage(const ViewSet& views, const ElementIds& ids,
                      const std::vector<Point3>& vertices,
                      const std::vector<CandidateEdge>& edges) {
  Coverage coverage;
  const double tolerance = views.Tolerance();
  coverage.slack.assign(static_cast<std::size_t>(ids.Count()),
                        tolerance / std::max(1.0, tolerance));
  for (const int d : views.Present()) {
    const std::vector<ViewSegment>& segments = views.View(d).segments;
    for (int s = 0; s < static_cast<int>(segments.size()); ++s) {
      const double length = Distance(segments[s].a, segments[s].b);
      // The tolerance as a share of the segment's length, to compare with parameters: 0.5 on a
      // length of 50 gives 0.01. It never exceeds 1.
      coverage.slack[ids.Segment(d, s)] = tolerance / std::max(length, tolerance);
    }
  }
  // Edge i's covers lie in coverList from coverStart[i] up to coverStart[i + 1], hence one entry
  // more than there are edges.
  coverage.coverStart.push_back(0);
  for (const CandidateEdge& e : edges) {
    AddCovers(views, ids, vertices, e, coverage.coverList);
    coverage.coverStart.push_back(static_cast<int>(coverage.coverList.size()));
  }
  CountStretches(coverage, ids.Count());
  return coverage;
}

// Covers 0 to 0.6 and 0.4 to 1 of one element give the breaks 0, 0.4, 0.6, 1 and the counts 1, 2,
// 1.
void CountStretches(Coverage& coverage, int elements) {
  // Elementary stretches of each covered element, between the ends of the covers over it.
  coverage.stretches.assign(static_cast<std::size_t>(elements), {});
  for (const Cover& c : coverage.coverList) {
    std::vector<double>& breaks = coverage.stretches[c.element].breaks;
    breaks.push_back(c.t0), breaks.push_back(c.t1);
  }
  for (Stretches& s : coverage.stretches) {
    // An element without covers keeps empty lists, which Uncovered reads as uncovered; the size
    // less one below would wrap around.
    if (s.breaks.empty()) continue;
    std::sort(s.breaks.begin(), s.breaks.end());
    std::vector<double> distinct;
    for (const double t : s.breaks) {
      if (distinct.empty() || t - distinct.back() > kSameParameter) distinct.push_back(t);
    }
    s.breaks = std::move(distinct);
    s.count.assign(s.breaks.size() - 1, 0);
  }
  for (const Cover& c : coverage.coverList) CountCover(coverage, c, +1);
}

// Adds delta to each stretch under the cover and returns false if one is left at zero. Taking 0 to
// 0.6 from the counts 1, 2, 1 leaves 0, 1, 1, so false. The loop does not stop there: a later call
// with +1 must restore exactly what −1 took. The cover must be one whose ends were among the
// breaks.
bool CountCover(Coverage& coverage, const Cover& cover, int delta) {
  Stretches& s = coverage.stretches[cover.element];
  const auto first = std::lower_bound(s.breaks.begin(), s.breaks.end(), cover.t0 - kSameParameter);
  bool stillCovered = true;
  for (auto it = first; it + 1 != s.breaks.end() && *it < cover.t1 - kSameParameter; ++it) {
    const auto k = static_cast<std::size_t>(it - s.breaks.begin());
    int& n = s.count[k];
    n += delta;
    if (n == 0 && s.breaks[k + 1] - *it > kSameParameter) stillCovered = false;
  }
  return stillCovered;
}

// Tells whether part of t0 to t1 longer than `slack` has no cover, either beyond the outermost
// breaks or in a stretch with count 0. Each stretch is measured by itself; short gaps are not
// added up.
bool Uncovered(const Coverage& coverage, int element, double t0, double t1, double slack) {
  const Stretches& s = coverage.stretches[element];
  if (s.breaks.empty()) return true;
  if (s.breaks.front() > t0 + slack || s.breaks.back() < t1 - slack) return true;
  for (std::size_t k = 0; k < s.count.size(); ++k) {
    const double from = std::max(s.breaks[k], t0), to = std::min(s.breaks[k + 1], t1);
    if (s.count[k] == 0 && to - from > slack) return true;
  }
  return false;
}

}  // namespace kelvo::wireframe
