// Stage 6 of the solid, the decision: which cells are solid. Every certain edge must be an edge
// of the solid, and whatever else a choice must pass (every drawn element explained) is asked of
// each full choice. The search takes cells neighbour after neighbour, so that an edge is judged
// as soon as the cells round it are chosen, and stops after a bounded number of steps.
#pragma once

#include <functional>
#include <vector>

#include "solid/cells.h"

namespace kelvo::solid {

using CellChoice = std::vector<signed char>;  // by cell: 1 solid, 0 empty (-1 not chosen yet)

struct Decision {
  std::vector<CellChoice> choices;
  bool cut = false;  // the step bound was reached
};

inline constexpr int kMostSolids = 8;
inline constexpr long kMostSearchSteps = 200000;

// Whether an edge is an edge of the solid the choice makes: faces meet there between solid and
// empty, and not just two on one surface running on.
bool IsSolidEdge(const FaceSet& faces, const Cells& cells, const CellChoice& choice, int edge);
inline bool IsSolid(const CellChoice& choice, int cell) {
  return cell != kOutside && choice[cell] == 1;
}

Decision DecideCells(const EdgeNet& net, const FaceSet& faces, const Cells& cells,
                     const std::function<bool(const CellChoice&)>& fits);

}  // namespace kelvo::solid
