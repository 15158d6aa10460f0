// FindUnexplainedElements.
#include "wireframe/unexplained.h"

#include <algorithm>

#include "wireframe/silhouettes.h"

namespace kelvo::wireframe {

std::vector<UnexplainedElement> FindUnexplainedElements(const ViewSet& views,
                                                        const CertainEdges& edges) {
  const ElementIds& ids = edges.ids;
  // Segments drawn for the outline of a cylinder: no edges, and they need none.
  std::vector<char> outline(static_cast<std::size_t>(ids.Count()), 0);
  for (const CandidateEdge& e : edges.edges) {
    if (!e.curve) continue;
    for (const SilhouetteEnd& end : SilhouetteEnds(views, *e.curve)) {
      outline[ids.Segment(end.view, end.segment)] = 1;
    }
  }
  std::vector<UnexplainedElement> unexplained;
  for (const int d : views.Present()) {
    const ViewDrawing& view = views.View(d);
    for (int s = 0; s < static_cast<int>(view.segments.size()); ++s) {
      const int element = ids.Segment(d, s);
      if (outline[element]) continue;
      for (const ElementSource& source : view.segments[s].sources) {
        if (Uncovered(edges.coverage, element, source.t0, source.t1,
                      edges.coverage.slack[element])) {
          unexplained.push_back({source.face, source.index});
        }
      }
    }
    for (int c = 0; c < static_cast<int>(view.curves.size()); ++c) {
      const int pieces = static_cast<int>(QuadrantPieces(view.curves[c]).size());
      for (int k = 0; k < pieces; ++k) {
        const int element = ids.CurvePiece(d, c, k);
        if (Uncovered(edges.coverage, element, 0, 1, edges.coverage.slack[element])) {
          unexplained.push_back({view.curves[c].face, view.curves[c].index});
          break;
        }
      }
    }
  }
  return unexplained;
}

}  // namespace kelvo::wireframe
