// The solid's STEP files read back by OpenCASCADE: solids built here by hand in the solid's own
// conventions come back as one valid solid with their volume and faces; and read without the
// reader's repairs, which would quietly turn faces round, with their edges shared and every
// face the right way round as written.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Reader.hxx>
#include <StepBasic_Product.hxx>
#include <StepData_StepModel.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "io/model_file.h"
#include "solid/solid_text.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

// Solids put together face by face. Vertices and edges are found again by their points, so a
// face names its boundary by the points it walks through.
class SolidBuilder {
 public:
  int Vertex(const Point3& p) {
    for (std::size_t i = 0; i < solid_.vertices.size(); ++i) {
      if (solid_.vertices[i] == p) return static_cast<int>(i);
    }
    solid_.vertices.push_back(p);
    return static_cast<int>(solid_.vertices.size() - 1);
  }

  EdgeUse Line(const Point3& a, const Point3& b) {
    const int from = Vertex(a), to = Vertex(b);
    for (std::size_t i = 0; i < solid_.edges.size(); ++i) {
      const SolidEdge& e = solid_.edges[i];
      if (e.arc) continue;
      if (e.from == from && e.to == to) return {static_cast<int>(i), true};
      if (e.from == to && e.to == from) return {static_cast<int>(i), false};
    }
    solid_.edges.push_back({.from = from, .to = to});
    return {static_cast<int>(solid_.edges.size() - 1), true};
  }

  // Walked from a to b about `centre`: counter-clockwise about the +axis, or clockwise.
  EdgeUse Arc(const Point3& a, const Point3& b, const Point3& centre, int axis, bool ccw) {
    const int from = Vertex(ccw ? a : b), to = Vertex(ccw ? b : a);
    for (std::size_t i = 0; i < solid_.edges.size(); ++i) {
      const SolidEdge& e = solid_.edges[i];
      if (e.arc && e.from == from && e.to == to && e.centre == centre && e.axis == axis) {
        return {static_cast<int>(i), ccw};
      }
    }
    solid_.edges.push_back({.arc = true,
                            .from = from,
                            .to = to,
                            .centre = centre,
                            .axis = axis,
                            .radius = Distance(a, centre)});
    return {static_cast<int>(solid_.edges.size() - 1), ccw};
  }

  void Face(const Surface& surface, bool outward, std::vector<std::vector<EdgeUse>> loops) {
    solid_.faces.push_back({.surface = surface, .outward = outward, .loops = std::move(loops)});
  }

  // A plane face of straight edges, its corners counter-clockwise seen from outside.
  void Polygon(const std::vector<Point3>& corners) {
    std::vector<EdgeUse> loop;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      loop.push_back(Line(corners[i], corners[(i + 1) % corners.size()]));
    }
    const Vector3 normal = Unit(Newell(corners));
    Face({.normal = normal, .offset = Dot(normal, corners[0])}, true, {loop});
  }

  // The solid, once its boundary is seen to keep the conventions: loops closed, every edge
  // walked once each way, and each plane's outer loop counter-clockwise about the outward normal.
  Solid Build() const {
    std::vector<int> forward(solid_.edges.size()), backward(solid_.edges.size());
    for (const SolidFace& face : solid_.faces) {
      for (const std::vector<EdgeUse>& loop : face.loops) {
        for (std::size_t k = 0; k < loop.size(); ++k) {
          ++(loop[k].forward ? forward : backward)[loop[k].edge];
          EXPECT_EQ(End(loop[k]), Start(loop[(k + 1) % loop.size()])) << "a loop breaks";
        }
      }
      if (face.surface.kind == SurfaceKind::Plane) {
        std::vector<Point3> corners;
        for (const EdgeUse& use : face.loops[0]) corners.push_back(solid_.vertices[Start(use)]);
        const Vector3 out = face.outward ? face.surface.normal : -face.surface.normal;
        EXPECT_GT(Dot(Newell(corners), out), 0) << "an outer loop runs clockwise";
      }
    }
    for (std::size_t i = 0; i < solid_.edges.size(); ++i) {
      EXPECT_EQ(forward[i], 1) << "edge " << i;
      EXPECT_EQ(backward[i], 1) << "edge " << i;
    }
    return solid_;
  }

 private:
  static Vector3 Newell(const std::vector<Point3>& corners) {
    Vector3 sum;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      sum = sum + Cross(corners[i], corners[(i + 1) % corners.size()]);
    }
    return sum;
  }
  int Start(const EdgeUse& use) const {
    return use.forward ? solid_.edges[use.edge].from : solid_.edges[use.edge].to;
  }
  int End(const EdgeUse& use) const {
    return use.forward ? solid_.edges[use.edge].to : solid_.edges[use.edge].from;
  }

  Solid solid_;
};

// A piece of a prism's outline, from (u, v) to the next piece's start: a line (turn 0) or an
// arc about (cu, cv), counter-clockwise (turn 1) or clockwise (turn -1) about the prism's axis.
struct Piece {
  double u, v;
  int turn = 0;
  double cu = 0, cv = 0;
};

struct Hole {
  double u, v, radius;
  int arcs;
};

// The outline (counter-clockwise seen from +axis) swept along +axis from t0 to t1, with round
// holes through it along the axis. u and v run along the next two axes, so u × v = axis.
Solid Prism(int axis, double t0, double t1, const std::vector<Piece>& outline,
            const std::vector<Hole>& holes) {
  const auto at = [axis](double u, double v, double t) {
    Point3 p;
    p[axis] = t;
    p[(axis + 1) % 3] = u;
    p[(axis + 2) % 3] = v;
    return p;
  };
  const Vector3 up = AxisVector(axis);
  SolidBuilder b;
  const std::size_t n = outline.size();
  // Piece i from its start to the next piece's start at height t, or back.
  const auto walk = [&](std::size_t i, double t, bool along) {
    const Piece& piece = outline[i];
    const Piece& next = outline[(i + 1) % n];
    const Point3 start = at(piece.u, piece.v, t), end = at(next.u, next.v, t);
    if (piece.turn == 0) return along ? b.Line(start, end) : b.Line(end, start);
    const Point3 centre = at(piece.cu, piece.cv, t);
    return along ? b.Arc(start, end, centre, axis, piece.turn > 0)
                 : b.Arc(end, start, centre, axis, piece.turn < 0);
  };
  const auto holePoint = [&](const Hole& h, int k, double t) {
    const double angle = 2 * kPi * (k % h.arcs) / h.arcs;
    return at(h.u + h.radius * std::cos(angle), h.v + h.radius * std::sin(angle), t);
  };
  // Round the hole at height t: counter-clockwise about +axis, or clockwise.
  const auto circle = [&](const Hole& h, double t, bool ccw) {
    std::vector<EdgeUse> loop;
    const Point3 centre = at(h.u, h.v, t);
    for (int j = 0; j < h.arcs; ++j) {
      const int k = ccw ? j : h.arcs - 1 - j;
      loop.push_back(ccw ? b.Arc(holePoint(h, k, t), holePoint(h, k + 1, t), centre, axis, true)
                         : b.Arc(holePoint(h, k + 1, t), holePoint(h, k, t), centre, axis, false));
    }
    return loop;
  };

  std::vector<std::vector<EdgeUse>> top(1), bottom(1);
  for (std::size_t i = 0; i < n; ++i) {
    top[0].push_back(walk(i, t1, true));
    bottom[0].push_back(walk(n - 1 - i, t0, false));
  }
  for (const Hole& h : holes) {
    top.push_back(circle(h, t1, false));
    bottom.push_back(circle(h, t0, true));
  }
  b.Face({.normal = up, .offset = t1}, true, top);
  b.Face({.normal = -up, .offset = -t0}, true, bottom);

  for (std::size_t i = 0; i < n; ++i) {
    const Piece& piece = outline[i];
    const Piece& next = outline[(i + 1) % n];
    const Point3 a0 = at(piece.u, piece.v, t0), a1 = at(piece.u, piece.v, t1);
    const Point3 b0 = at(next.u, next.v, t0), b1 = at(next.u, next.v, t1);
    const std::vector<EdgeUse> loop = {walk(i, t0, true), b.Line(b0, b1), walk(i, t1, false),
                                       b.Line(a1, a0)};
    if (piece.turn == 0) {
      const Vector3 normal = Unit(Cross(b0 - a0, up));
      b.Face({.normal = normal, .offset = Dot(normal, a0)}, true, {loop});
    } else {
      // Out from the axis on a round corner, towards it in a fillet.
      b.Face({.kind = SurfaceKind::Cylinder,
              .axis = axis,
              .centre = at(piece.cu, piece.cv, t0),
              .radius = Distance(a0, at(piece.cu, piece.cv, t0))},
             piece.turn > 0, {loop});
    }
  }
  for (const Hole& h : holes) {
    // The solid lies outside the hole's cylinder.
    b.Face({.kind = SurfaceKind::Cylinder,
            .axis = axis,
            .centre = at(h.u, h.v, t0),
            .radius = h.radius},
           false, {circle(h, t1, true), circle(h, t0, false)});
  }
  return b.Build();
}

Solid Box(const std::vector<Hole>& holes) {
  return Prism(2, 0, 20, {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, holes);
}

// The 40 × 30 × 20 box with the corner at (40, 30, 20) cut off 10 along each edge: a face whose
// normal is along no axis.
Solid CutCornerBox() {
  SolidBuilder b;
  const Point3 x{30, 30, 20}, y{40, 20, 20}, z{40, 30, 10};
  b.Polygon({{0, 0, 0}, {0, 30, 0}, {40, 30, 0}, {40, 0, 0}});  // bottom
  b.Polygon({{0, 0, 20}, {40, 0, 20}, y, x, {0, 30, 20}});      // top
  b.Polygon({{0, 0, 0}, {40, 0, 0}, {40, 0, 20}, {0, 0, 20}});  // y = 0
  b.Polygon({{0, 30, 0}, {0, 30, 20}, x, z, {40, 30, 0}});      // y = 30
  b.Polygon({{0, 0, 0}, {0, 0, 20}, {0, 30, 20}, {0, 30, 0}});  // x = 0
  b.Polygon({{40, 0, 0}, {40, 30, 0}, z, y, {40, 0, 20}});      // x = 40
  b.Polygon({x, y, z});                                         // the cut
  return b.Build();
}

// The same solid with every other plane's normal turned into the solid.
Solid FlipPlanes(Solid solid) {
  bool flip = true;
  for (SolidFace& face : solid.faces) {
    if (face.surface.kind != SurfaceKind::Plane) continue;
    if (flip) {
      face.surface.normal = -face.surface.normal;
      face.surface.offset = -face.surface.offset;
      face.outward = !face.outward;
    }
    flip = !flip;
  }
  return solid;
}

// The same solid with its arcs' centres moved along their axes, out of the arcs' planes.
Solid CentresOffTheirPlanes(Solid solid) {
  for (SolidEdge& edge : solid.edges) edge.centre[edge.axis] -= 7;
  return solid;
}

// An L along X, from x = -10 to 30: a round outer corner, a fillet in the inner corner, a
// chamfer, and a hole of three arcs.
Solid Bracket() {
  return Prism(0, -10, 30,
               {{0, 0},
                {30, 0},
                {30, 5, 1, 27, 5},
                {27, 8},
                {13, 8, -1, 13, 13},
                {8, 13},
                {8, 22},
                {5, 25},
                {0, 25}},
               {{20, 4, 2, 3}});
}

struct ReadBack {
  bool read = false;
  TopoDS_Shape shape;
  std::string product;
};

// With `repair` off the reader's shape repair runs a sequence of our own that changes nothing
// here, so the shape keeps the file's orientations and topology as written.
ReadBack Read(const fs::path& file, bool repair) {
  STEPControl_Reader reader;
  if (repair) {
    Interface_Static::SetCVal("read.step.resource.name", "STEP");
  } else {
    const fs::path resources = fs::path(::testing::TempDir()) / "kelvo-step-resources";
    fs::create_directories(resources);
    std::ofstream(resources / "KelvoNoRepair") << "FromSTEP.exec.op : DirectFaces\n";
    setenv("CSF_KelvoNoRepairDefaults", resources.c_str(), 1);
    Interface_Static::SetCVal("read.step.resource.name", "KelvoNoRepair");
  }
  ReadBack back;
  back.read = reader.ReadFile(file.c_str()) == IFSelect_RetDone;
  if (!back.read) return back;
  reader.TransferRoots();
  back.shape = reader.OneShape();
  const Handle(StepData_StepModel) model = reader.StepModel();
  for (Standard_Integer i = 1; i <= model->NbEntities(); ++i) {
    const auto product = Handle(StepBasic_Product)::DownCast(model->Value(i));
    if (!product.IsNull()) back.product = product->Name()->ToCString();
  }
  return back;
}

int Count(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, kind, map);
  return map.Extent();
}

double Volume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

struct Sides {
  int checked = 0, wrong = 0;
};

// Each face's edges walked with the material on their left, seen with the face's normal pointing
// at the viewer, and that normal pointing out of the solid: at the middle of every edge of every
// face, just inside the face, a step along the normal leaves `solid` and a step against it
// enters. `faces` is the shape as read without repair (its cylinders lack their seams and
// curves on the surface, so its volume says nothing); `solid` the repaired one, whose inside
// its volume vouches for.
Sides FaceSides(const TopoDS_Shape& faces, const TopoDS_Shape& solid) {
  constexpr double kStep = 1e-3;
  BRepClass3d_SolidClassifier classifier(solid);
  const auto state = [&](const gp_Pnt& p) {
    classifier.Perform(p, 1e-7);
    return classifier.State();
  };
  Sides sides;
  for (TopExp_Explorer f(faces, TopAbs_FACE); f.More(); f.Next()) {
    const TopoDS_Face& face = TopoDS::Face(f.Current());
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    // Edges come with the face's orientation composed into theirs.
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
      double first, last;
      const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
      gp_Pnt p;
      gp_Vec tangent;
      curve->D1((first + last) / 2, p, tangent);
      if (edge.Orientation() == TopAbs_REVERSED) tangent.Reverse();
      double u, v;
      GeomAPI_ProjectPointOnSurf(p, surface).LowerDistanceParameters(u, v);
      gp_Pnt onSurface;
      gp_Vec du, dv;
      surface->D1(u, v, onSurface, du, dv);
      gp_Vec normal = du.Crossed(dv).Normalized();
      if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
      const gp_Pnt inside = p.Translated(kStep * normal.Crossed(tangent).Normalized());
      ++sides.checked;
      if (state(inside.Translated(kStep * normal)) != TopAbs_OUT ||
          state(inside.Translated(-kStep * normal)) != TopAbs_IN) {
        ++sides.wrong;
      }
    }
  }
  return sides;
}

std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Numbers in the data, outside strings and names, that are no well-formed real ("1.",
// "-2.5E-06"): integers stand only for the space's dimension and the protocol's year.
std::vector<std::string> Misformed(const std::string& file) {
  const std::size_t data = file.find("\nDATA;\n");
  EXPECT_NE(data, std::string::npos);
  const std::string text = file.substr(data, file.rfind("ENDSEC;") - data);
  static const std::regex real(R"([-+]?[0-9]+\.[0-9]*(E[-+]?[0-9]+)?)");
  std::vector<std::string> misformed;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\'') {
      const std::size_t end = text.find('\'', i + 1);  // a doubled one: two strings in a row
      if (end == std::string::npos) return {"an unended string"};
      i = end + 1;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '#' || c == '_') {
      while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) ||
                                 text[i] == '_' || text[i] == '#')) {
        ++i;
      }
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+') {
      const std::size_t start = i;
      while (i < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[i])) || std::strchr(".+-", text[i]))) {
        ++i;
      }
      const std::string number = text.substr(start, i - start);
      if (number == "3" || number == "2000") continue;
      if (!std::regex_match(number, real)) misformed.push_back(number);
    } else {
      ++i;
    }
  }
  return misformed;
}

Solid DemoBracket() {
  ModelState model;
  LoadModel(model, testing::SamplePath("bracket.csv"));
  const SolidCandidates candidates = ReconstructSolids(model);
  return candidates.solids.empty() ? Solid{} : candidates.solids.front();
}

class StepWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("kelvo-step-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_F(StepWriter, SolidsComeBackWhole) {
  const struct {
    const char* name;
    Solid solid;
    double volume;
  } cases[] = {
      {"box", Box({}), 24000},
      {"box with planes facing in", FlipPlanes(Box({})), 24000},
      {"box with a hole", Box({{20, 15, 5, 2}}), 24000 - kPi * 25 * 20},
      {"box with a corner cut", FlipPlanes(CutCornerBox()), 24000 - 1000.0 / 6},
      {"bracket", Bracket(), 40 * (387.5 - 8 * kPi)},
      {"bracket with its arcs' centres elsewhere on their axes", CentresOffTheirPlanes(Bracket()),
       40 * (387.5 - 8 * kPi)},
      // The demo's bracket as its views give it: 149500 - 375π by hand.
      {"the demo's bracket from its views", DemoBracket(), 149500 - 375 * kPi},
      // Numbers the shortest form writes with exponents.
      {"large box with a hole",
       Prism(2, 0, 2e6, {{0, 0}, {4e6, 0}, {4e6, 3e6}, {0, 3e6}}, {{2e6, 1.5e6, 5e5, 4}}),
       2.4e19 - kPi * 25e10 * 2e6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / "part.step";
    std::ofstream(file) << "an older file";  // replaced
    ASSERT_TRUE(WriteSolidStep(c.solid, file));
    EXPECT_FALSE(fs::exists(dir_ / "part.step.saving"));
    EXPECT_EQ(Misformed(Text(file)), std::vector<std::string>{});

    const ReadBack repaired = Read(file, true);
    ASSERT_TRUE(repaired.read);
    EXPECT_EQ(Count(repaired.shape, TopAbs_SOLID), 1);
    EXPECT_TRUE(BRepCheck_Analyzer(repaired.shape).IsValid());
    EXPECT_NEAR(Volume(repaired.shape), c.volume, 1e-6 * c.volume);
    EXPECT_EQ(Count(repaired.shape, TopAbs_FACE), static_cast<int>(c.solid.faces.size()));
    EXPECT_EQ(repaired.product, "part");

    // As written: one edge and vertex for each of the solid's, every face the right way round.
    const ReadBack raw = Read(file, false);
    ASSERT_TRUE(raw.read);
    EXPECT_EQ(Count(raw.shape, TopAbs_SOLID), 1);
    EXPECT_EQ(Count(raw.shape, TopAbs_FACE), static_cast<int>(c.solid.faces.size()));
    EXPECT_EQ(Count(raw.shape, TopAbs_EDGE), static_cast<int>(c.solid.edges.size()));
    EXPECT_EQ(Count(raw.shape, TopAbs_VERTEX), static_cast<int>(c.solid.vertices.size()));
    const Sides sides = FaceSides(raw.shape, repaired.shape);
    EXPECT_EQ(sides.checked, 2 * static_cast<int>(c.solid.edges.size()));
    EXPECT_EQ(sides.wrong, 0);
  }
}

TEST_F(StepWriter, TheFileNameNamesThePart) {
  const struct {
    std::u8string stem;
    std::string product;
  } cases[] = {
      {u8"it's a \\ part", "it's a \\ part"},
      {u8"部品 B", "部品 B"},
  };
  for (const auto& c : cases) {
    const fs::path file = dir_ / (c.stem + u8".stp");
    ASSERT_TRUE(WriteSolidStep(Box({}), file));
    const ReadBack back = Read(file, true);
    EXPECT_EQ(Count(back.shape, TopAbs_SOLID), 1);
    EXPECT_EQ(back.product, c.product);
  }
}

TEST_F(StepWriter, WhatCannotBeWrittenIsNot) {
  Solid dangling = Box({});
  dangling.faces[2].loops[0][1].edge = static_cast<int>(dangling.edges.size());
  Solid open = Box({});
  open.faces.clear();
  fs::create_directories(dir_ / "taken.step");
  const struct {
    const char* name;
    Solid solid;
    fs::path file;
  } cases[] = {
      {"in a folder that is not there", Box({}), dir_ / "missing" / "part.step"},
      {"over a folder", Box({}), dir_ / "taken.step"},
      {"an edge that is not there", dangling, dir_ / "part.step"},
      {"no faces", open, dir_ / "part.step"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(WriteSolidStep(c.solid, c.file));
    // Nothing is left behind.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_FALSE(fs::exists(dir_ / "part.step"));
    EXPECT_FALSE(fs::exists(dir_ / "taken.step.saving"));
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.step"));
  }
}

}  // namespace
}  // namespace kelvo
