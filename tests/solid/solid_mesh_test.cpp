// The solid's triangles and its STL file: closed, facing out, on the faces they cover and as
// close to the cylinders as asked, for prisms and slotted tubes built here along each axis and
// for the demo's bracket as the reconstruction makes it.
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
#include <ostream>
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

// Loops walked the other way.
std::vector<EdgeUse> Reversed(const std::vector<EdgeUse>& uses) {
  std::vector<EdgeUse> back;
  for (auto it = uses.rbegin(); it != uses.rend(); ++it) back.push_back({it->edge, !it->forward});
  return back;
}

bool Round(const std::vector<Corner>& loop) {
  return std::all_of(loop.begin(), loop.end(),
                     [](const Corner& c) { return c.side != Side::Line; });
}

// The profile in (u, v) = (axis + 1, axis + 2) swept from depth 0 to `height` along `axis`. A
// loop of arcs only becomes one band round the cylinder with a loop at each end; `top`, when
// given, splits those loops into arcs at other corners at the top.
Solid Extrude(const Profile& profile, int axis, double height, const Profile& top = {}) {
  const Vector3 U = AxisVector((axis + 1) % 3), V = AxisVector((axis + 2) % 3);
  const Vector3 W = AxisVector(axis);
  auto at = [&](double u, double v, double w) { return u * U + v * V + w * W; };
  Solid solid;
  // The loop's corners at depth w and the edges between them, walked in the profile's
  // direction: the first corner's vertex and the uses.
  auto chain = [&](const std::vector<Corner>& loop, double w) {
    const int first = static_cast<int>(solid.vertices.size()), n = static_cast<int>(loop.size());
    for (const Corner& c : loop) solid.vertices.push_back(at(c.u, c.v, w));
    std::vector<EdgeUse> uses;
    for (int k = 0; k < n; ++k) {
      const Corner& c = loop[k];
      SolidEdge edge;
      const int from = first + k, to = first + (k + 1) % n;
      edge.arc = c.side != Side::Line;
      edge.from = c.side == Side::Right ? to : from;
      edge.to = c.side == Side::Right ? from : to;
      if (edge.arc) {
        edge.axis = axis;
        edge.centre = at(c.cu, c.cv, w);
        edge.radius = std::hypot(c.u - c.cu, c.v - c.cv);
      }
      uses.push_back({static_cast<int>(solid.edges.size()), c.side != Side::Right});
      solid.edges.push_back(edge);
    }
    return std::pair{first, uses};
  };
  SolidFace bottom, roof;
  bottom.surface = Facing(-W, {}, bottom);
  roof.surface = Facing(W, height * W, roof);
  for (std::size_t l = 0; l < profile.size(); ++l) {
    const std::vector<Corner>& loop = profile[l];
    const bool round = Round(loop);
    const auto [low, bottoms] = chain(loop, 0);
    const auto [high, tops] = chain(round && l < top.size() ? top[l] : loop, height);
    bottom.loops.push_back(Reversed(bottoms));
    roof.loops.push_back(tops);
    if (round) {
      SolidFace band;
      band.surface = {.kind = SurfaceKind::Cylinder,
                      .axis = axis,
                      .centre = at(loop[0].cu, loop[0].cv, 0),
                      .radius = solid.edges[bottoms[0].edge].radius};
      band.outward = loop[0].side == Side::Left;
      band.loops = {bottoms, Reversed(tops)};
      solid.faces.push_back(band);
      continue;
    }
    const int n = static_cast<int>(loop.size());
    std::vector<EdgeUse> risers;
    for (int k = 0; k < n; ++k) {
      // Unseen where the sides on either hand are lines on one plane.
      const Corner &before = loop[(k + n - 1) % n], &c = loop[k], &after = loop[(k + 1) % n];
      const bool straight =
          before.side == Side::Line && c.side == Side::Line &&
          (c.u - before.u) * (after.v - c.v) == (c.v - before.v) * (after.u - c.u);
      risers.push_back({static_cast<int>(solid.edges.size()), true});
      solid.edges.push_back({.from = low + k, .to = high + k, .seen = !straight});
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
  solid.faces.push_back(roof);
  return solid;
}

// A circle as arcs between `count` corners, counter-clockwise or (a hole) clockwise.
std::vector<Corner> Circle(double cu, double cv, double r, int count, bool hole,
                           double start = 0.3) {
  std::vector<Corner> loop;
  for (int k = 0; k < count; ++k) {
    const double angle = (hole ? -1 : 1) * 2 * kPi * k / count + start;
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
  Profile top = {};  // its round loops split otherwise at the top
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
// Three arcs round the bottom, two at other angles round the top: the band's points along
// its two loops do not pair up.
const Prism kTwistedBar{"TwistedBar",
                        {Circle(0, 0, 10, 3, false)},
                        100 * kPi,
                        20 * kPi,
                        {Circle(0, 0, 10, 2, false, 1.1)}};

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

// The solid's mesh, checked: closed, every face covered, every triangle on its face and facing
// out, and on cylinders sunk into them no deeper than the chord.
std::vector<MeshTriangle> SoundMesh(const Solid& solid, double chord) {
  const std::vector<MeshTriangle> mesh = TriangulateSolid(solid, chord);
  EXPECT_EQ(OpenEdges(mesh), "");
  std::vector<int> perFace(solid.faces.size(), 0);
  for (const MeshTriangle& t : mesh) {
    if (t.face < 0 || t.face >= static_cast<int>(solid.faces.size())) {
      ADD_FAILURE() << "no face " << t.face;
      continue;
    }
    ++perFace[t.face];
    const SolidFace& face = solid.faces[t.face];
    const Surface& s = face.surface;
    const Vector3 normal = NormalOf(t);
    EXPECT_GT(Length(normal), 1e-9) << "a triangle of no area on face " << t.face;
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
  return mesh;
}

class SolidMesh : public ::testing::TestWithParam<std::tuple<Prism, int, double>> {};

TEST_P(SolidMesh, ClosedFacingOutOnItsFacesWithinTheChord) {
  const auto& [prism, axis, chord] = GetParam();
  const std::vector<MeshTriangle> mesh =
      SoundMesh(Extrude(prism.profile, axis, kHeight, prism.top), chord);
  // Each arc's chords cut off or add at most chord × its length, along the whole height.
  const double exact = prism.area * kHeight;
  EXPECT_NEAR(MeshVolume(mesh), exact, chord * prism.arcLength * kHeight + 1e-9 * exact);
}

INSTANTIATE_TEST_SUITE_P(Prisms, SolidMesh,
                         ::testing::Combine(::testing::Values(kBox, kHoledBox, kRoundedBlock,
                                                              kFilletedL, kRoundBar, kTwistedBar),
                                            ::testing::Values(0, 1, 2),
                                            ::testing::Values(0.3, 0.004)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "Axis" +
                                  std::to_string(std::get<1>(test.param)) +
                                  (std::get<2>(test.param) > 0.1 ? "Coarse" : "Fine");
                         });

// A tube along `axis`, radii 10 and 6, 30 long, with windows through its wall: on each
// cylinder a band with holes, some holes running across angle 0, faces on planes through the
// axis, and long lines on the cylinders with no arc beside them.
struct Window {
  double from, to;   // angles, counter-clockwise
  double low, high;  // depths
};
constexpr double kOuter = 10, kInner = 6, kLength = 30;
struct Slots {
  const char* name;
  std::vector<Window> windows;
};
void PrintTo(const Slots& slots, std::ostream* out) {
  *out << slots.name;
}
const Slots kThreeSlots{"ThreeSlots", {{0.5, 1.5, 5, 12}, {2.5, 3.2, 10, 25}, {-0.6, 0.2, 18, 28}}};
// All round but for a gap narrower than the chords: no straight way along the tube past it.
const Slots kWideSlot{"WideSlot", {{0.2, 0.2 + 2 * kPi - 0.35, 8, 22}}};

Solid SlottedTube(int axis, const std::vector<Window>& windows) {
  const Vector3 U = AxisVector((axis + 1) % 3), V = AxisVector((axis + 2) % 3);
  const Vector3 W = AxisVector(axis);
  auto at = [&](double r, double angle, double w) {
    return r * std::cos(angle) * U + r * std::sin(angle) * V + w * W;
  };
  Solid solid;
  auto vertex = [&](const Point3& p) {
    solid.vertices.push_back(p);
    return static_cast<int>(solid.vertices.size()) - 1;
  };
  auto line = [&](int from, int to) {
    solid.edges.push_back({.from = from, .to = to});
    return static_cast<int>(solid.edges.size()) - 1;
  };
  auto arc = [&](int from, int to, double r, double w) {
    solid.edges.push_back(
        {.arc = true, .from = from, .to = to, .centre = w * W, .axis = axis, .radius = r});
    return static_cast<int>(solid.edges.size()) - 1;
  };
  // Each circle as two arcs, counter-clockwise.
  auto circle = [&](double r, double w) {
    const int a = vertex(at(r, 0.3, w)), b = vertex(at(r, 0.3 + kPi, w));
    return std::vector<EdgeUse>{{arc(a, b, r, w), true}, {arc(b, a, r, w), true}};
  };
  const std::vector<EdgeUse> outerLow = circle(kOuter, 0), outerHigh = circle(kOuter, kLength);
  const std::vector<EdgeUse> innerLow = circle(kInner, 0), innerHigh = circle(kInner, kLength);
  SolidFace outer{.surface = {.kind = SurfaceKind::Cylinder, .axis = axis, .radius = kOuter}};
  outer.loops = {outerLow, Reversed(outerHigh)};
  SolidFace inner{.surface = {.kind = SurfaceKind::Cylinder, .axis = axis, .radius = kInner},
                  .outward = false};
  inner.loops = {Reversed(innerLow), innerHigh};
  SolidFace bottom, top;
  bottom.surface = Facing(-W, {}, bottom);
  bottom.loops = {Reversed(outerLow), innerLow};
  top.surface = Facing(W, kLength * W, top);
  top.loops = {outerHigh, Reversed(innerHigh)};
  std::vector<SolidFace> faces{outer, inner, bottom, top};
  for (const Window& w : windows) {
    // Corners: [inner, outer][from, to][low, high].
    int c[2][2][2];
    for (int r = 0; r < 2; ++r)
      for (int a = 0; a < 2; ++a)
        for (int d = 0; d < 2; ++d)
          c[r][a][d] = vertex(at(r ? kOuter : kInner, a ? w.to : w.from, d ? w.high : w.low));
    int round[2][2], along[2][2], across[2][2];  // [inner, outer][low, high] etc.
    for (int r = 0; r < 2; ++r) {
      for (int d = 0; d < 2; ++d)
        round[r][d] = arc(c[r][0][d], c[r][1][d], r ? kOuter : kInner, d ? w.high : w.low);
      for (int a = 0; a < 2; ++a) along[r][a] = line(c[r][a][0], c[r][a][1]);
    }
    for (int a = 0; a < 2; ++a)
      for (int d = 0; d < 2; ++d) across[a][d] = line(c[0][a][d], c[1][a][d]);
    // The hole in each wall, clockwise seen from outside the solid.
    faces[0].loops.push_back(
        {{along[1][0], true}, {round[1][1], true}, {along[1][1], false}, {round[1][0], false}});
    faces[1].loops.push_back(
        {{round[0][0], true}, {along[0][1], true}, {round[0][1], false}, {along[0][0], false}});
    SolidFace sill, lintel, left, right;
    sill.surface = Facing(W, w.low * W, sill);
    sill.loops = {
        {{across[0][0], true}, {round[1][0], true}, {across[1][0], false}, {round[0][0], false}}};
    lintel.surface = Facing(-W, w.high * W, lintel);
    lintel.loops = {
        {{round[0][1], true}, {across[1][1], true}, {round[1][1], false}, {across[0][1], false}}};
    left.surface = Facing(-std::sin(w.from) * U + std::cos(w.from) * V, {}, left);
    left.loops = {
        {{along[0][0], true}, {across[0][1], true}, {along[1][0], false}, {across[0][0], false}}};
    right.surface = Facing(std::sin(w.to) * U - std::cos(w.to) * V, {}, right);
    right.loops = {
        {{across[1][0], true}, {along[1][1], true}, {across[1][1], false}, {along[0][1], false}}};
    faces.insert(faces.end(), {sill, lintel, left, right});
  }
  solid.faces = faces;
  return solid;
}

class SlottedTubeMesh : public ::testing::TestWithParam<std::tuple<Slots, int, double>> {};

TEST_P(SlottedTubeMesh, ClosedFacingOutOnItsFacesWithinTheChord) {
  const auto& [slots, axis, chord] = GetParam();
  const std::vector<MeshTriangle> mesh = SoundMesh(SlottedTube(axis, slots.windows), chord);
  const double ring = kOuter * kOuter - kInner * kInner;
  double exact = kPi * ring * kLength, roundArea = 2 * kPi * (kOuter + kInner) * kLength;
  for (const Window& w : slots.windows) {
    exact -= ring / 2 * (w.to - w.from) * (w.high - w.low);
    roundArea -= (kOuter + kInner) * (w.to - w.from) * (w.high - w.low);
  }
  // The mesh strays from the cylinders by no more than the chord.
  EXPECT_NEAR(MeshVolume(mesh), exact, chord * roundArea + 1e-9 * exact);
}

INSTANTIATE_TEST_SUITE_P(Tubes, SlottedTubeMesh,
                         ::testing::Combine(::testing::Values(kThreeSlots, kWideSlot),
                                            ::testing::Values(0, 1, 2),
                                            ::testing::Values(2.0, 0.05, 0.002)),
                         [](const auto& test) {
                           const double chord = std::get<2>(test.param);
                           return std::string(std::get<0>(test.param).name) + "Axis" +
                                  std::to_string(std::get<1>(test.param)) +
                                  (chord > 1      ? "Coarse"
                                   : chord > 0.01 ? "Medium"
                                                  : "Fine");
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
  face.loops = solid.faces[4].loops;                                       // the hole's band
  solid.faces.push_back(face);
  face.surface = {.normal = {0, 0, 0}};  // no plane
  face.loops = solid.faces[0].loops;
  solid.faces.push_back(face);
  solid.edges.push_back({.from = 0, .to = 999});
  solid.faces[0].loops[0].push_back({static_cast<int>(solid.edges.size()) - 1, true});

  const std::vector<MeshTriangle> mesh = TriangulateSolid(solid, 0.1);
  std::vector<int> perFace(solid.faces.size(), 0);
  for (const MeshTriangle& t : mesh) ++perFace.at(t.face);
  for (int f = 0; f < static_cast<int>(perFace.size()); ++f)
    EXPECT_EQ(perFace[f] > 0, f > 0 && f < good) << "face " << f;
  EXPECT_TRUE(TriangulateSolid(Solid{}, 0.1).empty());
}

// The demo's bracket as the reconstruction makes it: its faces, however they were found, mesh
// sound and round the solid's volume.
TEST(SolidMesh, TheReconstructedBracketMeshesRoundItsVolume) {
  ModelState model;
  LoadModel(model, testing::SamplePath("bracket.csv"));
  const SolidCandidates candidates = ReconstructSolids(model);
  ASSERT_EQ(candidates.solids.size(), 1u);
  const Solid& solid = candidates.solids[0];
  const double chord = 0.01;
  const std::vector<MeshTriangle> mesh = SoundMesh(solid, chord);
  double roundArea = 0;
  for (const SolidFace& face : solid.faces)
    if (face.surface.kind == SurfaceKind::Cylinder) roundArea += face.area;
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
