// After certainty: uncertain edges that no object needs, where the objects that fit without
// them are the likelier reading of the drawing.
#pragma once

#include <array>

#include "wireframe/certainty.h"
#include "wireframe/view_set.h"

namespace kelvo::wireframe {

// Drops an uncertain line that only bridges two certain lines running straight on at both its
// ends, between corners that stand without it: where two coplanar walls meet, the views show
// the walls' edges running through, but nothing there needs it. (Uncertain lines whose
// neighbours are uncertain too, as at the centre of the octahedron, stay: they are one of the
// objects that fit.) The coverage is left to the caller to find again.
void DropGhostExtensions(CertainEdges& edges);

// Drops an uncertain line that runs straight on from a certain one, with what then cannot
// stand, when all that comes away is uncertain lines, every drawn stretch stays explained, and
// no other such group explains any of what it does: the box edges around a corner cut off at
// a slope, which the views show running on to the corner.
void DropGhostCorners(const ViewSet& views, CertainEdges& edges);

// Drops an uncertain line between two ends of the pieces of one circle that goes all the way
// round at its depth: a chord across a hole's floor, which the views allow where another edge
// projects onto it. A circle cut off by a wall, as on a boss a slot runs through, keeps its
// chord.
void DropGhostChords(const ViewSet& views, CertainEdges& edges);

// Drops an uncertain line that a view without hidden lines does not show: nothing asks for it,
// and most objects that fit such views have no edge there.
void DropUnseenDoubts(const ViewSet& views, CertainEdges& edges);

// The rules above as the reconstruction runs them, in order, each with what it drops; each
// leaves the coverage found for the edges it keeps.
struct GhostRule {
  const char* drops;  // "a ghost extension", ...
  void (*run)(const ViewSet& views, CertainEdges& edges);
};
extern const std::array<GhostRule, 4> kGhostRules;

}  // namespace kelvo::wireframe
