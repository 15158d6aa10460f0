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
#include "wireframe/stages.h"
#include "wireframe/tolerances.h"
#include "wireframe/unexplained.h"
#include "wireframe/view_set.h"
#include "wireframe/wireframe.h"

namespace kelvo {

namespace wireframe {

WireframeStages RunWireframeStages(const ModelState& model, const WireframeOptions& options) {
  WireframeStages stages;
  Wireframe& result = stages.result;
  const Tolerances tolerances =
      options.tolerance > 0 ? Tolerances{options.tolerance} : TolerancesFor(model);
  const double tolerance = tolerances.match;
  stages.tolerance = tolerance;

  // The views: each direction's two faces in one drawing, shifted faces taken back, circles
  // drawn on both faces of a pair kept once, collinear lines merged.
  std::array<ViewDrawing, 3> drawings = CollectViews(model, tolerance);
  for (const ViewDrawing& view : drawings) result.directions += view.Empty() ? 0 : 1;
  if (result.directions < 2) return stages;
  result.shifts = AlignViews(drawings, tolerance);
  RemoveDuplicateCurves(drawings, tolerance);
  MergeCollinearSegments(drawings, tolerance);
  stages.views = std::make_unique<ViewSet>(std::move(drawings), tolerance);
  const ViewSet& views = *stages.views;

  CandidateVertices vertices = FindCandidateVertices(views, tolerances);
  CandidateEdges candidates = FindCandidateEdges(views, std::move(vertices), tolerances);
  PrunedEdges pruned = PruneEdges(std::move(candidates));
  stages.certain = MarkCertainty(views, std::move(pruned));
  stages.withGhosts = stages.certain;
  for (const GhostRule& rule : kGhostRules) rule.run(views, stages.certain);

  result.unexplained = FindUnexplainedElements(views, stages.certain);
  result.edges = JoinEdges(stages.certain, tolerance);
  return stages;
}

}  // namespace wireframe

Wireframe ReconstructWireframe(const ModelState& model, const WireframeOptions& options) {
  return wireframe::RunWireframeStages(model, options).result;
}

}  // namespace kelvo
