// The solids of the generated parts, one builder per family from a fixed seed (OpenCASCADE;
// tests and benchmarks only). Faces lie across X, Y or Z, except the inclined planes.
#pragma once

#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <string>

#include "tests/wireframe/parts/generated_parts.h"

namespace kelvo::testing {

struct PartShape {
  std::string description;
  TopoDS_Shape shape;
};

PartShape MakePartShape(PartFamily family, std::uint32_t seed);

TopoDS_Shape Box(double x0, double y0, double z0, double x1, double y1, double z1);
// A cylinder along `axis` from `from` to `to` on that axis, centred at (a, b) on the axes
// (axis + 1) % 3 and (axis + 2) % 3.
TopoDS_Shape Cylinder(int axis, double a, double b, double radius, double from, double to);

}  // namespace kelvo::testing
