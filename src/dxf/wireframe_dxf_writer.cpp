// The wireframe DXF: numbers in shortest round-trip form, curves through the arbitrary axis
// algorithm of the DXF object coordinate system.
#include "dxf/wireframe_dxf_writer.h"

#include <cmath>

#include "dxf/dxf_group_writer.h"
#include "dxf/dxf_skeleton.h"
#include "dxf/solid_faces_dxf.h"
#include "geometry/angles.h"
#include "geometry/vector3.h"
#include "model/arc_angles.h"

namespace kelvo {
namespace {

using Vector = Point3;
using Writer = DxfGroupWriter;

// The object coordinate system of an extrusion direction (the DXF arbitrary axis algorithm).
struct Ocs {
  Vector x, y, z;
};
Ocs OcsOf(const Vector& extrusion) {
  const Vector z = Unit(extrusion);
  const Vector x = std::abs(z[0]) < 1.0 / 64 && std::abs(z[1]) < 1.0 / 64
                       ? Unit(Cross({0, 1, 0}, z))
                       : Unit(Cross({0, 0, 1}, z));
  return {x, Cross(z, x), z};
}

void PutLayer(Writer& w, const WireEdge& e) {
  w.Code(8, e.certain ? kCertainEdgeLayer : kUncertainEdgeLayer);
  if (!e.certain) w.Code(62, "1");  // red, whatever the host's layer says
}

void PutCurve(Writer& w, const WireEdge& e) {
  // Swapping Y and Z turns the sense of rotation round: the model's counter-clockwise about n
  // is the host's counter-clockwise about −n.
  const Vector n = HostPoint(e.normal);
  const Ocs ocs = OcsOf(-n);
  const Vector c = HostPoint(e.centre);
  const auto angle = [&](const Point3& p) {
    const Vector d = HostPoint(p) - c;
    return NormalizedDegrees(Degrees(std::atan2(Dot(d, ocs.y), Dot(d, ocs.x))));
  };
  w.Code(0, e.shape == EdgeShape::Circle ? "CIRCLE" : "ARC");
  PutLayer(w, e);
  w.Point(10, {Dot(c, ocs.x), Dot(c, ocs.y), Dot(c, ocs.z)});
  w.Number(40, e.radius);
  if (e.shape == EdgeShape::Arc) {
    w.Number(50, angle(e.from));
    w.Number(51, angle(e.to));
  }
  w.Point(210, ocs.z);
}

}  // namespace

bool WriteWireframeDxf(const Wireframe& wireframe, std::ostream& out) {
  return WriteWireframeDxf(wireframe, nullptr, out);
}

bool WriteWireframeDxf(const Wireframe& wireframe, const Solid* solid, std::ostream& out) {
  Writer w(out);
  w.Raw(kSkeletonStart);
  for (const WireEdge& e : wireframe.edges) {
    if (e.shape == EdgeShape::Line) {
      w.Code(0, "LINE");
      PutLayer(w, e);
      w.Point(10, HostPoint(e.from));
      w.Point(11, HostPoint(e.to));
    } else {
      PutCurve(w, e);
    }
  }
  const std::size_t faces = solid != nullptr ? PutSolidFaces(w, *solid) : 0;
  w.Raw(kSkeletonEnd);
  w.Finish();
  return !wireframe.edges.empty() || faces > 0;
}

bool WriteWireframeDxf(const Wireframe& wireframe, const std::filesystem::path& path) {
  return WriteWireframeDxf(wireframe, nullptr, path);
}

bool WriteWireframeDxf(const Wireframe& wireframe, const Solid* solid,
                       const std::filesystem::path& path) {
  return WriteNewDxfFile(
      path, [&](std::ostream& out) { return WriteWireframeDxf(wireframe, solid, out); });
}

}  // namespace kelvo
