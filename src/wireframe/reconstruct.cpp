// The reconstruction as the list of its stages, after Wesley and Markowsky's first stages and
// Sakurai and Gossard's circles: the views, candidate vertices, candidate edges, pruning,
// certainty, and the output.
#include "wireframe/alignment.h"
#include "wireframe/candidate_edges.h"
#include "wireframe/candidate_vertices.h"
#include "wireframe/certainty.h"
#include "wireframe/ghosts.h"
#include "wireframe/joined_edges.h"
#include "wireframe/pruning.h"
#include "wireframe/tolerances.h"
#include "wireframe/unexplained.h"
#include "wireframe/view_set.h"
#include "wireframe/wireframe.h"

namespace kelvo {

Wireframe ReconstructWireframe(const ModelState& model, const WireframeOptions& options) {
  using namespace wireframe;
  Wireframe result;
  const Tolerances tolerances =
      options.tolerance > 0 ? Tolerances{options.tolerance} : TolerancesFor(model);
  const double tolerance = tolerances.match;

  // The views: each direction's two faces in one drawing, shifted faces taken back, circles
  // drawn on both faces of a pair kept once, collinear lines merged.
  std::array<ViewDrawing, 3> drawings = CollectViews(model, tolerance);
  for (const ViewDrawing& view : drawings) result.directions += view.Empty() ? 0 : 1;
  if (result.directions < 2) return result;
  result.shifts = AlignViews(drawings, tolerance);
  RemoveDuplicateCurves(drawings, tolerance);
  MergeCollinearSegments(drawings, tolerance);
  const ViewSet views(std::move(drawings), tolerance);

  CandidateVertices vertices = FindCandidateVertices(views, tolerances);
  CandidateEdges candidates = FindCandidateEdges(views, std::move(vertices), tolerances);
  PrunedEdges pruned = PruneEdges(std::move(candidates));
  CertainEdges certain = MarkCertainty(views, std::move(pruned));
  DropGhostExtensions(certain);
  DropGhostCorners(views, certain);
  DropUnseenDoubts(views, certain);

  result.unexplained = FindUnexplainedElements(views, certain);
  result.edges = JoinEdges(certain, tolerance);
  return result;
}

}  // namespace kelvo
