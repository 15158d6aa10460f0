// Stage 4 of the solid, faces: on every plane and every cylinder that holds edges of the net,
// the regions those edges bound. A face does not yet know which of its sides the solid is on.
#pragma once

#include <vector>

#include "solid/edge_net.h"
#include "solid/solid.h"

namespace kelvo::solid {

// A face's normal is the plane's normal, or a cylinder's pointing away from its axis. Its
// loops run counter-clockwise seen from that side (the face on their left), the outer loop
// first.
// A cylinder face's cells in angle and depth: [angle0, angle1] × [depth0, depth1], angles
// counter-clockwise about the axis, angle1 > angle0 (perhaps beyond 2π).
struct Patch {
  double angle0, angle1, depth0, depth1;
};

struct Face {
  int surface = 0;
  std::vector<Patch> patches;  // cylinders only
  std::vector<std::vector<EdgeUse>> loops;
  double area = 0;
  double moment = 0;  // ∫ p · normal dA: three times the volume its side encloses
};

struct FaceSet {
  std::vector<Surface> surfaces;
  std::vector<Face> faces;
};

FaceSet FindFaces(const EdgeNet& net);

// The face's normal at a point on it.
Vector3 NormalAt(const Surface& surface, const Point3& p);
// The point `step` along the surface from `p`, a point of the edge, into the face that leaves
// the edge in direction `into` (a tangent of the surface across the edge).
Point3 StepInto(const Surface& surface, const Point3& p, const Vector3& into, double step);

// Whether a point of a plane lies inside a face on it.
bool InsidePlaneFace(const EdgeNet& net, const Surface& plane, const Face& face, const Point3& p);

// The faces' parts by surface kind, each adding to `faces`.
void FindPlaneFaces(const EdgeNet& net, FaceSet& faces);
void FindCylinderFaces(const EdgeNet& net, FaceSet& faces);

}  // namespace kelvo::solid
