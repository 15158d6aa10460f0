// The reconstruction's stages and what each left, for the stages built on the edges (the
// solid) and for the bench that shows where an edge was lost.
#pragma once

#include <memory>

#include "wireframe/certainty.h"
#include "wireframe/view_set.h"
#include "wireframe/wireframe.h"

namespace kelvo::wireframe {

struct WireframeStages {
  Wireframe result;
  std::unique_ptr<ViewSet> views;  // none when fewer than two directions have a view
  double tolerance = 0;            // the match tolerance the stages used
  CertainEdges certain;            // the edges before joining, with their coverage
  // The same before the rules that drop uncertain edges few objects have: faces and cells
  // tell those better.
  CertainEdges withGhosts;
};

WireframeStages RunWireframeStages(const ModelState& model, const WireframeOptions& options);

}  // namespace kelvo::wireframe
