// Stage 2, candidate edges: lines between candidate vertices, and quarter pieces of the views'
// circles lifted to the depths where the other views show them as straight stretches.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/vector3.h"
#include "wireframe/candidate_vertices.h"
#include "wireframe/tolerances.h"
#include "wireframe/view_set.h"

namespace kelvo::wireframe {

// A quadrant piece of a view's curve lifted to one depth, running counter-clockwise about
// `normal` from angle `from` to `to` (degrees in the view's (u, v)).
struct CurvePiece {
  int view;   // the axis the curve's view looks along
  int curve;  // in that view's drawing
  int piece;  // in QuadrantPieces of the curve
  double depth, from, to;
  Point3 centre, normal;
  double radius;
};

// Between vertices a and b: a line, or a piece of a circle.
struct CandidateEdge {
  int a, b;
  std::optional<CurvePiece> curve;  // none: a line
  bool certain = true;
};

inline constexpr std::int8_t kNoCylinder = -1;

struct CandidateEdges {
  std::vector<Point3> vertices;  // by vertex id
  std::vector<CandidateEdge> edges;
  // Per vertex: the axis of a cylinder it lies on inside a circle's run (a quadrant point
  // that is no arc end), or kNoCylinder.
  std::vector<std::int8_t> cylinderAxis;
  // Per vertex: whether an edge no candidate can be leaves it, so that two edges meeting there
  // at an angle may stand. A hole that cuts into a rounded face has such a vertex where its rim
  // leaves the flat face: the rim runs on across the rounded face in a curve that is no circle.
  std::vector<char> openCorners;
  // The stretches of such an edge line cut out across a hole, by their end vertices: no line
  // may join them again.
  std::vector<std::pair<int, int>> openings;
};

CandidateEdges FindCandidateEdges(const ViewSet& views, CandidateVertices vertices,
                                  const Tolerances& tolerances);

// The two halves of the stage, in the order it runs them; each adds to `edges`.
// Curves first: their ends are vertices that tangent edges, never drawn, hide. With them the
// lines along the axis between an arc's ends at neighbouring depths: where a rounded face runs
// smoothly into a flat one, drawings may leave that edge out of every view.
void FindCurveEdges(const ViewSet& views, PointHash3& points, const Tolerances& tolerances,
                    std::vector<CandidateEdge>& edges, std::vector<std::int8_t>& cylinderAxis,
                    std::vector<char>& openCorners, std::vector<std::pair<int, int>>& openings);
// Lines: two candidate vertices whose projections, in every view, are one vertex or lie on one
// drawn segment; only neighbours along such a line are joined.
void FindLineEdges(const ViewSet& views, const std::vector<Point3>& points,
                   const Tolerances& tolerances, const std::vector<std::int8_t>& cylinderAxis,
                   const std::vector<std::pair<int, int>>& openings,
                   std::vector<CandidateEdge>& edges);

}  // namespace kelvo::wireframe
