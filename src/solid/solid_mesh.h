// The solid's boundary in triangles, for the STL writer, the view and the checks on a solid.
#pragma once

#include <vector>

#include "geometry/vector3.h"
#include "solid/solid.h"

namespace kelvo {

// Counter-clockwise seen from outside: (b − a) × (c − a) points out of the solid. `face` is the
// index of the SolidFace the triangle covers.
struct MeshTriangle {
  Point3 a, b, c;
  int face = 0;
};

// Closed when the solid is: an arc is cut into the same points on both faces it bounds, and
// no arc strays more than `chord` from the chords that stand for it (within 8 to 256 chords a
// full turn). Faces that cannot be triangulated (broken loops, no area) are left out.
std::vector<MeshTriangle> TriangulateSolid(const Solid& solid, double chord);

// A chord fine enough that nobody sees the facets: a thousandth of the solid's diagonal.
double FineChord(const Solid& solid);

// The volume the triangles enclose, by the divergence theorem: positive when they face out.
double MeshVolume(const std::vector<MeshTriangle>& triangles);

}  // namespace kelvo
