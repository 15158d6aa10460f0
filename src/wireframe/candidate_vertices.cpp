// Candidate vertices, by sweeping two views' vertices sorted along their shared axis.
#include "wireframe/candidate_vertices.h"

#include <algorithm>

namespace kelvo::wireframe {
namespace {

// The points where vertices of views a and b meet; view `third` (-1 none) must have a vertex
// where each falls, or may hide it there.
void MeetVertices(const ViewSet& views, int a, int b, int third, double tolerance,
                  PointHash3& points) {
  const int shared = 3 - a - b;
  const ViewGraph& ga = views.Graph(a);
  const ViewGraph& gb = views.Graph(b);
  const int ia = CoordinateAlong(views.View(a).axes, shared);
  const int ib = CoordinateAlong(views.View(b).axes, shared);
  const std::vector<int>& sortedB = gb.VerticesSortedBy(ib);
  std::size_t from = 0;
  for (const int va : ga.VerticesSortedBy(ia)) {
    const Point2 pa = ga.Vertices()[va];
    const double s = pa[ia];
    while (from < sortedB.size() && gb.Vertices()[sortedB[from]][ib] < s - tolerance) ++from;
    for (std::size_t k = from; k < sortedB.size(); ++k) {
      const Point2 pb = gb.Vertices()[sortedB[k]];
      if (pb[ib] > s + tolerance) break;
      Point3 p{};
      p[shared] = (s + pb[ib]) / 2;
      p[b] = pa[1 - ia];  // view a's other axis is view b's depth
      p[a] = pb[1 - ib];
      if (third >= 0) {
        if (!views.Graph(third).VertexAt(views.In(third, p)) && !views.MayHide(third, p)) continue;
      }
      points.Merge(p, tolerance);
    }
  }
}

}  // namespace

CandidateVertices FindCandidateVertices(const ViewSet& views, const Tolerances& tolerances) {
  const double tolerance = tolerances.match;
  CandidateVertices result{PointHash3(tolerance)};
  const std::vector<int>& present = views.Present();
  if (present.size() < 2) return result;
  if (present.size() == 2) {
    MeetVertices(views, present[0], present[1], -1, tolerance, result.points);
    return result;
  }
  // The third view looks along the pair's shared axis. With every view complete, one pair finds
  // every vertex; a view that may hide vertices needs the pair of the other two as well.
  MeetVertices(views, 0, 1, 2, tolerance, result.points);
  if (views.LeavesOutHidden()) {
    MeetVertices(views, 0, 2, 1, tolerance, result.points);
    MeetVertices(views, 1, 2, 0, tolerance, result.points);
  }
  return result;
}

}  // namespace kelvo::wireframe
