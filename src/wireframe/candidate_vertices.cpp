// Candidate vertices, by sweeping two views' vertices sorted along their shared axis.
#include "wireframe/candidate_vertices.h"

namespace kelvo::wireframe {

CandidateVertices FindCandidateVertices(const ViewSet& views, const Tolerances& tolerances) {
  const double tolerance = tolerances.match;
  CandidateVertices result{PointHash3(tolerance)};
  const std::vector<int>& present = views.Present();
  if (present.size() < 2) return result;
  const int a = present[0], b = present[1];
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
      // The third view looks along the shared axis.
      if (present.size() == 3 && !views.Graph(shared).VertexAt(views.In(shared, p))) continue;
      result.points.Merge(p, tolerance);
    }
  }
  return result;
}

}  // namespace kelvo::wireframe
