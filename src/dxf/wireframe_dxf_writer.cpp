// The wireframe DXF: numbers in shortest round-trip form, curves through the arbitrary axis
// algorithm of the DXF object coordinate system.
#include "dxf/wireframe_dxf_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "dxf/dxf_skeleton.h"
#include "geometry/angles.h"
#include "geometry/vector3.h"
#include "model/arc_angles.h"
#include "model/failures.h"
#include "model/number_text.h"

namespace kelvo {
namespace {

using Vector = Point3;

// The host's (X, Y, Z) of a model point.
Vector HostPoint(const Point3& p) {
  return {p[0], p[2], p[1]};
}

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

class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}

  void Code(int code, std::string_view value) {
    char group[8];
    std::snprintf(group, sizeof group, "%3d", code);
    text_ += group;
    text_ += "\r\n";
    text_ += value;
    text_ += "\r\n";
  }
  void Number(int code, double value) { Code(code, FormatShortest(value == 0 ? 0.0 : value)); }
  void Point(int code, const Vector& p) {
    Number(code, p[0]), Number(code + 10, p[1]), Number(code + 20, p[2]);
  }
  void Raw(std::string_view text) { text_ += text; }
  void Finish() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    out_.flush();
    if (!out_) throw FileError("DXF ファイルに書き込めません");
  }

 private:
  std::ostream& out_;
  std::string text_;
};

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
  w.Raw(kSkeletonEnd);
  w.Finish();
  return !wireframe.edges.empty();
}

bool WriteWireframeDxf(const Wireframe& wireframe, const std::filesystem::path& path) {
  return WriteNewDxfFile(path,
                         [&](std::ostream& out) { return WriteWireframeDxf(wireframe, out); });
}

}  // namespace kelvo
