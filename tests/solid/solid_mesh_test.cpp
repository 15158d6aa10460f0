// The solid's triangles and its STL file: closed, facing out, on the faces they cover, and
// as close to the arcs as asked, for prisms built here along each axis.
#include "solid/solid_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "io/model_file.h"
#include "solid/solid_text.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

constexpr double kPi = std::numbers::pi;

// A corner of a profile and the side from it to the next corner: a line, or an arc about
// (cu, cv) turning left (counter-clockwise) or right.
enum class Side { Line, Left, Right };
struct Corner {
  double u, v;
  Side side = Side::Line;
  double cu = 0, cv = 0;
};
using Profile = std::vector<std::vector<Corner>>;  // outer loop counter-clockwise, holes clockwise

// The plane through `p` with the outside towards `out`, its normal along the positive axis
// nearest to it: the outside then lies against the normal as often as with it.
Surface Facing(const Vector3& out, const Point3& p, SolidFace& face) {
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (std::abs(out[a]) > std::abs(out[axis])) axis = a;
  face.outward = out[axis] > 0;
  const Vector3 normal = face.outward ? out : -out;
  return {.normal = normal, .offset = Dot(normal, p)};
}

// The profile in (u, v) = (axis + 1, axis + 2) swept from depth 0 to `height` along `axis`. A
// loop of arcs only becomes one band round the cylinder with a loop at each end.
Solid Extrude(const Profile& profile, int axis, double height) {
  const Vector3 U = AxisVector((axis + 1) % 3), V = AxisVector((axis + 2) % 3);
  const Vector3 W = AxisVector(axis);
  auto at = [&](double u, double v, double w) { return u * U + v * V + w * W; };
  Solid solid;
  SolidFace bottom, top;
  bottom.surface = Facing(-W, {}, bottom);
  top.surface = Facing(W, height * W, top);
  for (const std::vector<Corner>& loop : profile) {
    const int n = static_cast<int>(loop.size());
    const int first = static_cast<int>(solid.vertices.size());
    for (const Corner& c : loop) solid.vertices.push_back(at(c.u, c.v, 0));
    for (const Corner& c : loop) solid.vertices.push_back(at(c.u, c.v, height));
    auto low = [&](int k) { return first + k % n; };
    auto high = [&](int k) { return first + n + k % n; };
    // Per side, the edge along its bottom and its top, walked in the profile's direction.
    std::vector<EdgeUse> bottoms, tops, risers;
    for (int k = 0; k < n; ++k) {
      const Corner& c = loop[k];
      for (const double w : {0.0, height}) {
        SolidEdge edge;
        const int from = w == 0 ? low(k) : high(k), to = w == 0 ? low(k + 1) : high(k + 1);
        edge.arc = c.side != Side::Line;
        edge.from = c.side == Side::Right ? to : from;
        edge.to = c.side == Side::Right ? from : to;
        if (edge.arc) {
          edge.axis = axis;
          edge.centre = at(c.cu, c.cv, w);
          edge.radius = std::hypot(c.u - c.cu, c.v - c.cv);
        }
        (w == 0 ? bottoms : tops)
            .push_back({static_cast<int>(solid.edges.size()), c.side != Side::Right});
        solid.edges.push_back(edge);
      }
      // Unseen where the sides on either hand are lines on one plane.
      const Corner& before = loop[(k + n - 1) % n];
      const Corner& after = loop[(k + 1) % n];
      const bool straight =
          before.side == Side::Line && c.side == Side::Line &&
          (c.u - before.u) * (after.v - c.v) == (c.v - before.v) * (after.u - c.u);
      risers.push_back({static_cast<int>(solid.edges.size()), true});
      solid.edges.push_back({.from = low(k), .to = high(k), .seen = !straight});
    }
    std::vector<EdgeUse> down;
    for (auto it = bottoms.rbegin(); it != bottoms.rend(); ++it)
      down.push_back({it->edge, !it->forward});
    bottom.loops.push_back(down);
    top.loops.push_back(tops);
    const bool round =
        std::all_of(loop.begin(), loop.end(), [](const Corner& c) { return c.side != Side::Line; });
    if (round) {
      SolidFace band;
      band.surface = {.kind = SurfaceKind::Cylinder,
                      .axis = axis,
                      .centre = at(loop[0].cu, loop[0].cv, 0),
                      .radius = solid.edges[bottoms[0].edge].radius};
      band.outward = loop[0].side == Side::Left;
      std::vector<EdgeUse> back;
      for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        back.push_back({it->edge, !it->forward});
      band.loops = {bottoms, back};
      solid.faces.push_back(band);
      continue;
    }
    for (int k = 0; k < n; ++k) {
      const Corner& c = loop[k];
      SolidFace side;
      side.loops = {{bottoms[k],
                     risers[(k + 1) % n],
                     {tops[k].edge, !tops[k].forward},
                     {risers[k].edge, false}}};
      if (c.side == Side::Line) {
        const Corner& d = loop[(k + 1) % n];
        side.surface = Facing(Unit((d.v - c.v) * U - (d.u - c.u) * V), at(c.u, c.v, 0), side);
      } else {
        side.surface = {.kind = SurfaceKind::Cylinder,
                        .axis = axis,
                        .centre = at(c.cu, c.cv, 0),
                        .radius = std::hypot(c.u - c.cu, c.v - c.cv)};
        side.outward = c.side == Side::Left;
      }
      solid.faces.push_back(side);
    }
  }
  solid.faces.push_back(bottom);
  solid.faces.push_back(top);
  return solid;
}

// A circle as arcs between `count` corners, counter-clockwise or (a hole) clockwise.
std::vector<Corner> Circle(double cu, double cv, double r, int count, bool hole) {
  std::vector<Corner> loop;
  for (int k = 0; k < count; ++k) {
    const double angle = (hole ? -1 : 1) * 2 * kPi * k / count + 0.3;
    loop.push_back({cu + r * std::cos(angle), cv + r * std::sin(angle),
                    hole ? Side::Right : Side::Left, cu, cv});
  }
  return loop;
}

struct Prism {
  const char* name;
  Profile profile;
  double area;       // of the profile
  double arcLength;  // of its arcs: each may lose or gain up to chord × its length in area
};
void PrintTo(const Prism& prism, std::ostream* out) {
  *out << prism.name;
}

const Prism kBox{"Box", {{{0, 0}, {40, 0}, {40, 30}, {0, 30}}}, 1200, 0};
const Prism kHoledBox{"HoledBox",
                      {{{0, 0}, {40, 0}, {40, 30}, {0, 30}}, Circle(20, 15, 5, 2, true)},
                      1200 - 25 * kPi,
                      10 * kPi};
// A rounded corner (a quarter cylinder between two arcs and two lines), a chamfer at an angle
// and a bottom side split in two on one plane.
const Prism kRoundedBlock{
    "RoundedBlock",
    {{{0, 0}, {20, 0}, {40, 0}, {40, 24, Side::Left, 34, 24}, {34, 30}, {8, 30}, {0, 22}}},
    1200 - (36 - 9 * kPi) - 32,
    3 * kPi};
// An L with its inner corner filled round (the outside towards the axis) and a hole of three arcs.
const Prism kFilletedL{
    "FilletedL",
    {{{0, 0}, {40, 0}, {40, 10}, {14, 10, Side::Right, 14, 14}, {10, 14}, {10, 30}, {0, 30}},
     Circle(30, 5, 3, 3, true)},
    600 + 16 - 4 * kPi - 9 * kPi,
    2 * kPi + 6 * kPi};
const Prism kRoundBar{"RoundBar", {Circle(0, 0, 10, 2, false)}, 100 * kPi, 20 * kPi};

constexpr double kHeight = 20;

// Points by their exact coordinates: faces that share an edge must share its points bit for bit.
using Key = std::tuple<double, double, double>;
Key KeyOf(const Point3& p) {
  return {p.x, p.y, p.z};
}

// Directed edges used other than once each way, as text.
std::string OpenEdges(const std::vector<MeshTriangle>& mesh) {
  std::map<std::pair<Key, Key>, int> uses;
  for (const MeshTriangle& t : mesh) {
    uses[{KeyOf(t.a), KeyOf(t.b)}]++;
    uses[{KeyOf(t.b), KeyOf(t.c)}]++;
    uses[{KeyOf(t.c), KeyOf(t.a)}]++;
  }
  std::string open;
  for (const auto& [edge, count] : uses) {
    const auto back = uses.find({edge.second, edge.first});
    if (count != 1 || back == uses.end() || back->second != 1) {
      const auto& [x, y, z] = edge.first;
      open += "(" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + ") x" +
              std::to_string(count) + "\n";
    }
  }
  return open;
}

Vector3 NormalOf(const MeshTriangle& t) {
  return Cross(t.b - t.a, t.c - t.a);
}

// Distance from the cylinder's axis.
double Radial(const Surface& s, const Point3& p) {
  Vector3 off = p - s.centre;
  off[s.axis] = 0;
  return Length(off);
}

class SolidMesh : public ::testing::TestWithParam<std::tuple<Prism, int, double>> {};

TEST_P(SolidMesh, ClosedFacingOutOnItsFacesWithinTheChord) {
  const auto& [prism, axis, chord] = GetParam();
  const Solid solid = Extrude(prism.profile, axis, kHeight);
  const std::vector<MeshTriangle> mesh = TriangulateSolid(solid, chord);

  EXPECT_EQ(OpenEdges(mesh), "");
  std::vector<int> perFace(solid.faces.size(), 0);
  for (const MeshTriangle& t : mesh) {
    ASSERT_GE(t.face, 0);
    ASSERT_LT(t.face, static_cast<int>(solid.faces.size()));
    ++perFace[t.face];
    const SolidFace& face = solid.faces[t.face];
    const Surface& s = face.surface;
    const Vector3 normal = NormalOf(t);
    ASSERT_GT(Length(normal), 1e-9) << "a triangle of no area on face " << t.face;
    const Point3 centroid = (1.0 / 3) * (t.a + t.b + t.c);
    if (s.kind == SurfaceKind::Plane) {
      for (const Point3& p : {t.a, t.b, t.c}) EXPECT_NEAR(Dot(s.normal, p), s.offset, 1e-9);
      EXPECT_GT(Dot(normal, face.outward ? s.normal : -s.normal), 0) << "face " << t.face;
      continue;
    }
    for (const Point3& p : {t.a, t.b, t.c}) EXPECT_NEAR(Radial(s, p), s.radius, 1e-9);
    // Inside the cylinder, by no more than the chord's rise.
    EXPECT_LE(s.radius - Radial(s, centroid), chord + 1e-9) << "face " << t.face;
    Vector3 away = centroid - s.centre;
    away[s.axis] = 0;
    EXPECT_GT(Dot(normal, face.outward ? away : -away), 0) << "face " << t.face;
    // A side across the cylinder at one depth is a chord of its arc: it rises at most `chord`.
    for (const auto& [p, q] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}}) {
      if (std::abs(p[s.axis] - q[s.axis]) > 1e-9) continue;
      EXPECT_LE(s.radius - Radial(s, 0.5 * (p + q)), chord + 1e-9) << "face " << t.face;
    }
  }
  for (std::size_t f = 0; f < perFace.size(); ++f) EXPECT_GT(perFace[f], 0) << "face " << f;

  // Each arc's chords cut off or add at most chord × its length, along the whole height.
  const double exact = prism.area * kHeight;
  EXPECT_NEAR(MeshVolume(mesh), exact, chord * prism.arcLength * kHeight + 1e-9 * exact);
}

INSTANTIATE_TEST_SUITE_P(
    Prisms, SolidMesh,
    ::testing::Combine(::testing::Values(kBox, kHoledBox, kRoundedBlock, kFilletedL, kRoundBar),
                       ::testing::Values(0, 1, 2), ::testing::Values(0.3, 0.004)),
    [](const auto& test) {
      return std::string(std::get<0>(test.param).name) + "Axis" +
             std::to_string(std::get<1>(test.param)) +
             (std::get<2>(test.param) > 0.1 ? "Coarse" : "Fine");
    });

// Chords that ask for nothing sensible still give a closed mesh, between 8 and 256 chords a
// turn: a nonsense chord does not flatten a hole or cut it without end.
TEST(SolidMesh, OddChordsStayClosedAndBounded) {
  const Solid solid = Extrude(kHoledBox.profile, 2, kHeight);
  for (const double chord : {0.0, -1.0, std::nan(""), 1e9}) {
    const std::vector<MeshTriangle> mesh = TriangulateSolid(solid, chord);
    EXPECT_EQ(OpenEdges(mesh), "") << chord;
    // The hole's top circle: its points on the top face.
    std::map<Key, int> onCircle;
    for (const MeshTriangle& t : mesh) {
      for (const Point3& p : {t.a, t.b, t.c}) {
        if (p.z == kHeight && std::abs(Distance(p, {20, 15, kHeight}) - 5) < 1e-9)
          onCircle[KeyOf(p)]++;
      }
    }
    EXPECT_GE(onCircle.size(), 8u) << chord;
    EXPECT_LE(onCircle.size(), 256u) << chord;
    EXPECT_GT(MeshVolume(mesh), 0) << chord;
  }
}

// Faces that cannot be meshed are left out; the rest are still meshed.
TEST(SolidMesh, BrokenFacesAreLeftOut) {
  Solid solid = Extrude(kHoledBox.profile, 2, kHeight);
  const int good = static_cast<int>(solid.faces.size());
  SolidFace face;
  face.surface.normal = {0, 0, 1};
  face.loops = {{{static_cast<int>(solid.edges.size()) + 5, true}}};  // no such edge
  solid.faces.push_back(face);
  face.loops = {{{0, true}}};  // one line: no area
  solid.faces.push_back(face);
  solid.edges.push_back({.arc = true, .from = 0, .to = 1, .axis = 2, .radius = std::nan("")});
  face.loops = {{{static_cast<int>(solid.edges.size()) - 1, true}, {1, true}, {2, true}}};
  solid.faces.push_back(face);
  face.surface = {.kind = SurfaceKind::Cylinder, .axis = 7, .radius = 5};  // no such axis
  face.loops = solid.faces[4].loops;
  solid.faces.push_back(face);
  face.surface = {.normal = {0, 0, 0}};  // no plane
  face.loops = solid.faces[0].loops;
  solid.faces.push_back(face);
  solid.edges.push_back({.from = 0, .to = 999});
  solid.faces[0].loops[0].push_back({static_cast<int>(solid.edges.size()) - 1, true});

  const std::vector<MeshTriangle> mesh = TriangulateSolid(solid, 0.1);
  std::vector<int> perFace(solid.faces.size(), 0);
  for (const MeshTriangle& t : mesh) ++perFace[t.face];
  for (int f = 0; f < static_cast<int>(perFace.size()); ++f)
    EXPECT_EQ(perFace[f] > 0, f > 0 && f < good) << "face " << f;
  EXPECT_TRUE(TriangulateSolid(Solid{}, 0.1).empty());
}

// The demo's bracket as the reconstruction makes it: its faces, however they were found, mesh
// closed and round the solid's volume, each cylinder's strips within the chord of it.
TEST(SolidMesh, TheReconstructedBracketClosesRoundItsVolume) {
  ModelState model;
  LoadModel(model, testing::SamplePath("bracket.csv"));
  const SolidCandidates candidates = ReconstructSolids(model);
  ASSERT_EQ(candidates.solids.size(), 1u);
  const Solid& solid = candidates.solids[0];
  const double chord = 0.01;
  const std::vector<MeshTriangle> mesh = TriangulateSolid(solid, chord);
  EXPECT_EQ(OpenEdges(mesh), "");
  std::vector<int> perFace(solid.faces.size(), 0);
  double roundArea = 0;
  for (const MeshTriangle& t : mesh) ++perFace[t.face];
  for (std::size_t f = 0; f < solid.faces.size(); ++f) {
    EXPECT_GT(perFace[f], 0) << "face " << f;
    if (solid.faces[f].surface.kind == SurfaceKind::Cylinder) roundArea += solid.faces[f].area;
  }
  EXPECT_GT(roundArea, 0);
  EXPECT_NEAR(MeshVolume(mesh), solid.volume, chord * roundArea + 1e-9 * solid.volume);
}

// ---- The STL file ------------------------------------------------------------------------

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t U32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
  return value;
}

float F32(const std::string& bytes, std::size_t at) {
  const std::uint32_t raw = U32(bytes, at);
  float value;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

std::filesystem::path Scratch(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "kelvo_stl_test";
  std::filesystem::create_directories(folder);
  return folder / name;
}

TEST(SolidStl, TrianglesFacingOutOfTheSolidsVolume) {
  const std::filesystem::path file = Scratch("holed.stl");
  std::filesystem::remove(file);
  ASSERT_TRUE(WriteSolidStl(Extrude(kHoledBox.profile, 1, kHeight), file));
  const std::string bytes = ReadAll(file);
  ASSERT_GE(bytes.size(), 84u);
  EXPECT_NE(bytes.substr(0, 5), "solid");  // readers would take it for text
  const std::uint32_t count = U32(bytes, 80);
  ASSERT_GT(count, 0u);
  ASSERT_EQ(bytes.size(), 84 + 50 * std::size_t{count});

  std::vector<MeshTriangle> mesh;
  for (std::size_t at = 84; at < bytes.size(); at += 50) {
    Point3 corner[4];
    for (int k = 0; k < 4; ++k) {
      corner[k] = {F32(bytes, at + 12 * k), F32(bytes, at + 12 * k + 4),
                   F32(bytes, at + 12 * k + 8)};
    }
    const MeshTriangle t{corner[1], corner[2], corner[3]};
    EXPECT_NEAR(Length(corner[0]), 1, 1e-6);
    EXPECT_GT(Dot(corner[0], Unit(NormalOf(t))), 0.999);
    EXPECT_EQ(bytes[at + 48], 0);
    EXPECT_EQ(bytes[at + 49], 0);
    mesh.push_back(t);
  }
  EXPECT_EQ(OpenEdges(mesh), "");
  // The chord the writer takes: a thousandth of the box's diagonal, with room for floats.
  const double chord = 1e-3 * std::sqrt(40 * 40 + 30 * 30 + 20 * 20);
  const double exact = kHoledBox.area * kHeight;
  EXPECT_NEAR(MeshVolume(mesh), exact, chord * kHoledBox.arcLength * kHeight + 1e-5 * exact);

  // Written again, the file is replaced whole.
  ASSERT_TRUE(WriteSolidStl(Extrude(kBox.profile, 0, kHeight), file));
  EXPECT_EQ(ReadAll(file).size(), 84u + 50 * 12);
}

TEST(SolidStl, FailsWhereNoFileCanBe) {
  const std::filesystem::path folder = Scratch("folder.stl");
  std::filesystem::create_directories(folder);
  const std::filesystem::path missing = Scratch("no such folder") / "part.stl";
  for (const std::filesystem::path& file : {folder, missing}) {
    EXPECT_FALSE(WriteSolidStl(Extrude(kBox.profile, 2, kHeight), file)) << file;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
  EXPECT_FALSE(std::filesystem::exists(folder.string() + ".saving"));
}

}  // namespace
}  // namespace kelvo
