// The solid as an ISO 10303-21 exchange file (automotive design schema) for CAD systems: one
// manifold B-rep of planes and cylinders, each vertex and edge written once and shared by the
// faces on both of its sides, so that readers get a closed shell without sewing.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "io/safe_save.h"
#include "solid/solid_text.h"

namespace kelvo {
namespace {

// Reals as the format wants them, with a decimal point always ("1.", "1.5", "1.E-05"), in the
// shortest digits that read back as the same double.
std::string StepReal(double value) {
  if (value == 0) return "0.";  // no "-0."
  char text[32];
  std::string digits(text, std::to_chars(text, text + sizeof text, value).ptr);
  std::string exponent;
  if (const std::size_t e = digits.find('e'); e != std::string::npos) {
    exponent = digits.substr(digits[e + 1] == '+' ? e + 2 : e + 1);
    digits.resize(e);
  }
  if (digits.find('.') == std::string::npos) digits += '.';
  return exponent.empty() ? digits : digits + 'E' + exponent;
}

// A quoted string: printable ASCII as it is (apostrophes and backslashes doubled), anything else
// in UTF-16 hex runs, which readers turn back into the user's own characters.
std::string StepString(std::u16string_view text) {
  std::string quoted = "'";
  bool wide = false;
  for (const char16_t c : text) {
    const bool plain = c >= 0x20 && c < 0x7F;
    if (plain == wide) {  // leaving or entering a hex run
      quoted += wide ? "\\X0\\" : "\\X2\\";
      wide = !plain;
    }
    if (plain) {
      if (c == '\'' || c == '\\') quoted += static_cast<char>(c);
      quoted += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
      quoted += hex;
    }
  }
  if (wide) quoted += "\\X0\\";
  return quoted + "'";
}

// A file's name, or part of it, as the file quotes it; `fallback` for an empty name or one the
// system cannot convert, which is no reason to refuse the save.
std::u16string NameText(const std::filesystem::path& name, std::u16string_view fallback) {
  try {
    std::u16string text = name.u16string();
    if (!text.empty()) return text;
  } catch (const std::exception&) {  // falls back below
  }
  return std::u16string(fallback);
}

std::string Ref(int id) {
  return "#" + std::to_string(id);
}

std::string Bool(bool value) {
  return value ? ".T." : ".F.";
}

std::string List(const std::vector<int>& ids) {
  std::string text = "(";
  for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + Ref(ids[i]);
  return text + ")";
}

std::string Triple(const Vector3& v) {
  return "(" + StepReal(v.x) + "," + StepReal(v.y) + "," + StepReal(v.z) + ")";
}

// A unit vector square to the unit vector `axis`: the world axis least along it, made square.
Vector3 Perpendicular(const Vector3& axis) {
  std::size_t least = 0;
  for (std::size_t i = 1; i < 3; ++i) {
    if (std::abs(axis[i]) < std::abs(axis[least])) least = i;
  }
  const Vector3 e = AxisVector(least);
  return Unit(e - Dot(e, axis) * axis);
}

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Index(int index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

// What no file can say: dangling indices, numbers that are not finite, lines of no length,
// surfaces without extent and faces without a boundary.
bool Writable(const Solid& solid) {
  if (solid.faces.empty()) return false;
  for (const Point3& p : solid.vertices) {
    if (!Finite(p)) return false;
  }
  for (const SolidEdge& e : solid.edges) {
    if (!Index(e.from, solid.vertices.size()) || !Index(e.to, solid.vertices.size())) {
      return false;
    }
    if (e.arc) {
      if (!Index(e.axis, 3) || !Finite(e.centre) || !std::isfinite(e.radius) || e.radius <= 0) {
        return false;
      }
    } else if (solid.vertices[e.from] == solid.vertices[e.to]) {
      return false;
    }
  }
  for (const SolidFace& face : solid.faces) {
    const Surface& s = face.surface;
    if (s.kind == SurfaceKind::Plane) {
      if (!Finite(s.normal) || Length(s.normal) == 0 || !std::isfinite(s.offset)) return false;
    } else if (!Index(s.axis, 3) || !Finite(s.centre) || !std::isfinite(s.radius) ||
               s.radius <= 0) {
      return false;
    }
    if (face.loops.empty()) return false;
    for (const std::vector<EdgeUse>& loop : face.loops) {
      if (loop.empty()) return false;
      for (const EdgeUse& use : loop) {
        if (!Index(use.edge, solid.edges.size())) return false;
      }
    }
  }
  return true;
}

// A loop all of arcs on a cylinder goes round it: one end of a band, not an outline with holes.
bool GoesRound(const Solid& solid, const std::vector<EdgeUse>& loop) {
  for (const EdgeUse& use : loop) {
    if (!solid.edges[use.edge].arc) return false;
  }
  return true;
}

// The DATA section, entities numbered as they come; an entity refers only to ones before it.
class Entities {
 public:
  int Add(std::string_view record) {
    const std::string head = "#" + std::to_string(++count_) + "=";
    text_ += head;
    // Long records wrap at commas outside strings, for readers with short line buffers.
    std::size_t column = head.size();
    bool quoted = false;
    for (const char c : record) {
      text_ += c;
      ++column;
      if (c == '\'') quoted = !quoted;
      if (c == ',' && !quoted && column >= 72) {
        text_ += '\n';
        column = 0;
      }
    }
    text_ += ";\n";
    return count_;
  }
  int Point(const Point3& p) { return Add("CARTESIAN_POINT(''," + Triple(p) + ")"); }
  int Direction(const Vector3& d) { return Add("DIRECTION(''," + Triple(d) + ")"); }
  int Placement(const Point3& origin, const Vector3& axis, const Vector3& ref) {
    const int o = Point(origin), a = Direction(axis), r = Direction(ref);
    return Add("AXIS2_PLACEMENT_3D(''," + Ref(o) + "," + Ref(a) + "," + Ref(r) + ")");
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  int count_ = 0;
};

class StepBuilder {
 public:
  explicit StepBuilder(const Solid& solid)
      : solid_(solid), vertexIds_(solid.vertices.size(), 0), edgeIds_(solid.edges.size(), 0) {}

  // `product`: the part's name in the receiving CAD system; `fileName`: the file's own.
  std::string Text(std::u16string_view product, std::u16string_view fileName) {
    const int shape = Product(product);
    const int context = Context();
    std::vector<int> faces;
    for (const SolidFace& face : solid_.faces) faces.push_back(Face(face));
    const int shell = data_.Add("CLOSED_SHELL(''," + List(faces) + ")");
    const int brep = data_.Add("MANIFOLD_SOLID_BREP(''," + Ref(shell) + ")");
    const int representation = data_.Add("ADVANCED_BREP_SHAPE_REPRESENTATION(''," + List({brep}) +
                                         "," + Ref(context) + ")");
    data_.Add("SHAPE_DEFINITION_REPRESENTATION(" + Ref(shape) + "," + Ref(representation) + ")");

    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('kelvo solid'),'2;1');\nFILE_NAME(" +
           StepString(fileName) + ",'',(''),(''),'kelvo','kelvo','');\n" +
           "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n" +
           data_.Text() + "ENDSEC;\nEND-ISO-10303-21;\n";
  }

 private:
  // The part and its one design; returns the shape the solid's representation is of.
  int Product(std::u16string_view name) {
    const std::string quoted = StepString(name);
    const int application =
        data_.Add("APPLICATION_CONTEXT('core data for automotive mechanical design processes')");
    data_.Add("APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000," +
              Ref(application) + ")");
    const int productContext =
        data_.Add("PRODUCT_CONTEXT(''," + Ref(application) + ",'mechanical')");
    const int product =
        data_.Add("PRODUCT(" + quoted + "," + quoted + ",''," + List({productContext}) + ")");
    data_.Add("PRODUCT_RELATED_PRODUCT_CATEGORY('part',$," + List({product}) + ")");
    const int formation = data_.Add("PRODUCT_DEFINITION_FORMATION('',''," + Ref(product) + ")");
    const int definitionContext = data_.Add("PRODUCT_DEFINITION_CONTEXT('part definition'," +
                                            Ref(application) + ",'design')");
    const int definition = data_.Add("PRODUCT_DEFINITION('design',''," + Ref(formation) + "," +
                                     Ref(definitionContext) + ")");
    return data_.Add("PRODUCT_DEFINITION_SHAPE('',''," + Ref(definition) + ")");
  }

  // Millimetres (one drawing unit), radians, steradians, and a confusion distance far below
  // anything drawn.
  int Context() {
    const int mm = data_.Add("(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))");
    const int radian = data_.Add("(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.))");
    const int steradian = data_.Add("(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT())");
    const int uncertainty = data_.Add("UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-06)," +
                                      Ref(mm) + ",'distance_accuracy_value','confusion accuracy')");
    return data_.Add("(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT(" +
                     List({uncertainty}) + ")GLOBAL_UNIT_ASSIGNED_CONTEXT(" +
                     List({mm, radian, steradian}) + ")REPRESENTATION_CONTEXT('','3D'))");
  }

  int Vertex(int index) {
    int& id = vertexIds_[index];
    if (id == 0) {
      const int point = data_.Point(solid_.vertices[index]);
      id = data_.Add("VERTEX_POINT(''," + Ref(point) + ")");
    }
    return id;
  }

  // Curves run the edge's way (same sense), lines from `from`, circles counter-clockwise about
  // the +axis, as the edge's arc does.
  int Edge(int index) {
    int& id = edgeIds_[index];
    if (id != 0) return id;
    const SolidEdge& e = solid_.edges[index];
    const Point3& from = solid_.vertices[e.from];
    int curve;
    if (e.arc) {
      const Vector3 axis = AxisVector(e.axis);
      // The circle lies in the plane of its ends, should `centre` have drifted off it.
      Point3 centre = e.centre;
      centre[e.axis] = from[e.axis];
      const int placement = data_.Placement(centre, axis, Perpendicular(axis));
      curve = data_.Add("CIRCLE(''," + Ref(placement) + "," + StepReal(e.radius) + ")");
    } else {
      const int origin = data_.Point(from);
      const int direction = data_.Direction(Unit(solid_.vertices[e.to] - from));
      const int vector = data_.Add("VECTOR(''," + Ref(direction) + ",1.)");
      curve = data_.Add("LINE(''," + Ref(origin) + "," + Ref(vector) + ")");
    }
    const int start = Vertex(e.from), end = Vertex(e.to);
    id = data_.Add("EDGE_CURVE(''," + Ref(start) + "," + Ref(end) + "," + Ref(curve) + ",.T.)");
    return id;
  }

  int SurfaceEntity(const Surface& s) {
    if (s.kind == SurfaceKind::Plane) {
      const Vector3 normal = Unit(s.normal);
      const double offset = s.offset / Length(s.normal);
      return data_.Add("PLANE(''," +
                       Ref(data_.Placement(offset * normal, normal, Perpendicular(normal))) + ")");
    }
    const Vector3 axis = AxisVector(s.axis);
    const int placement = data_.Placement(s.centre, axis, Perpendicular(axis));
    return data_.Add("CYLINDRICAL_SURFACE(''," + Ref(placement) + "," + StepReal(s.radius) + ")");
  }

  // Loops keep the solid's convention (counter-clockwise seen from outside), which is the
  // format's own once the face's sense makes its normal point out of the solid.
  int Face(const SolidFace& face) {
    const int surface = SurfaceEntity(face.surface);
    const bool cylinder = face.surface.kind == SurfaceKind::Cylinder;
    std::vector<int> bounds;
    for (std::size_t k = 0; k < face.loops.size(); ++k) {
      std::vector<int> edges;
      for (const EdgeUse& use : face.loops[k]) {
        const int edge = Edge(use.edge);
        edges.push_back(
            data_.Add("ORIENTED_EDGE('',*,*," + Ref(edge) + "," + Bool(use.forward) + ")"));
      }
      const int loop = data_.Add("EDGE_LOOP(''," + List(edges) + ")");
      const bool outer = k == 0 && !(cylinder && GoesRound(solid_, face.loops[k]));
      bounds.push_back(
          data_.Add((outer ? "FACE_OUTER_BOUND(''," : "FACE_BOUND('',") + Ref(loop) + ",.T.)"));
    }
    return data_.Add("ADVANCED_FACE(''," + List(bounds) + "," + Ref(surface) + "," +
                     Bool(face.outward) + ")");
  }

  const Solid& solid_;
  Entities data_;
  std::vector<int> vertexIds_, edgeIds_;
};

}  // namespace

bool WriteSolidStep(const Solid& solid, const std::filesystem::path& file) {
  if (!Writable(solid)) return false;
  const std::string text = StepBuilder(solid).Text(NameText(file.stem(), u"solid"),
                                                   NameText(file.filename(), u"solid.step"));

  return SaveFileBytes(file, text);
}

}  // namespace kelvo
