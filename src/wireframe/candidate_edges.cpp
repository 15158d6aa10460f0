// Candidate edges: the curves' pieces, then the lines.
#include "wireframe/candidate_edges.h"

namespace kelvo::wireframe {

CandidateEdges FindCandidateEdges(const ViewSet& views, CandidateVertices vertices,
                                  const Tolerances& tolerances) {
  CandidateEdges result;
  PointHash3& points = vertices.points;
  FindCurveEdges(views, points, tolerances, result.edges, result.cylinderAxis, result.openCorners,
                 result.openings);
  // Taken only after the curve edges, which may add vertices of their own to `points`; the line
  // search must see those too.
  result.vertices = points.Points();
  // Pads both lists to one entry per vertex, keeping what the curves have set.
  result.cylinderAxis.resize(result.vertices.size(), kNoCylinder);
  result.openCorners.resize(result.vertices.size(), 0);
  FindLineEdges(views, result.vertices, tolerances, result.cylinderAxis, result.openings,
                result.edges);
  return result;
}

}  // namespace kelvo::wireframe
