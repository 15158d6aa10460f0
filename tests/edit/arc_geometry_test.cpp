// Arcs keep their true shape through placement, flips and rotation: after each operation the
// stored arc's ends and middle lie where the operation takes the original arc's ends and middle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

#include "edit/face_flips.h"
#include "model/arc_angles.h"
#include "model/face_axes.h"
#include "model/face_placement.h"
#include "standin/model_builders.h"

namespace kelvo {
namespace {

using namespace testing;

struct Uv {
  double u, v;
};

Uv PointAt(Uv centre, double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {centre.u + radius * std::cos(a), centre.v + radius * std::sin(a)};
}

// Start, middle and end of an arc given by centre, radius and its two angles.
std::array<Uv, 3> ArcPoints(Uv centre, double radius, double start, double end) {
  return {PointAt(centre, radius, start), PointAt(centre, radius, start + ArcSweep(start, end) / 2),
          PointAt(centre, radius, end)};
}

std::array<Uv, 3> StoredArcPoints(FaceId face, const EntityRecord& r) {
  const FaceAxes axes = AxesOf(face);
  const ConstPointRef centre = FirstPoint(r);
  return ArcPoints({centre[axes.u], centre[axes.v]}, r.X2, r.Y2, r.Z2);
}

bool Near(Uv a, Uv b) {
  return std::abs(a.u - b.u) < 1e-9 && std::abs(a.v - b.v) < 1e-9;
}

struct ArcCase {
  const char* name;
  FaceId face;
  // Places or edits the one arc (centre (15, 5) in the face's frame or drawing, radius 5,
  // 30° to 120°) and returns where the operation takes a point of the original arc.
  std::function<Uv(ModelState&, Uv)> run;
};

std::function<Uv(ModelState&, Uv)> Placed(FaceId face, const char* first, const char* second,
                                          Uv corner, double su, double sv) {
  return [=](ModelState& model, Uv p) {
    if (Face(model, face).Entities.empty()) {
      EntityRecord arc;
      arc.Kind = EntityKind::Arc;
      arc.X1 = 15, arc.Y1 = 5, arc.X2 = 5, arc.Y2 = 30, arc.Z2 = 120;
      PlaceFace(model, face, {arc}, first, second);
    }
    return Uv{(p.u - corner.u) * su, (p.v - corner.v) * sv};
  };
}

// The arc stored on `face` with its centre at (15, 5) in the face's frame and the face origin
// at (ou, ov), then `edit` applied.
std::function<Uv(ModelState&, Uv)> Edited(FaceId face, Uv origin,
                                          std::function<void(ModelState&)> edit,
                                          std::function<Uv(Uv)> movePoint) {
  return [=](ModelState& model, Uv p) {
    FaceSlot& slot = Face(model, face);
    if (slot.Entities.empty()) {
      const FaceAxes axes = AxesOf(face);
      EntityRecord arc = ArcRecord(0, 0, 0, 5, 30, 120);
      FirstPoint(arc)[axes.u] = 15, FirstPoint(arc)[axes.v] = 5;
      slot.Entities = {arc};
      SetOriginOn(slot, axes.u, origin.u);
      SetOriginOn(slot, axes.v, origin.v);
      edit(model);
    }
    return movePoint({p.u - origin.u, p.v - origin.v});
  };
}

Uv Turned(Uv d, Uv origin, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {origin.u + d.u * std::cos(a) - d.v * std::sin(a),
          origin.v + d.u * std::sin(a) + d.v * std::cos(a)};
}

TEST(ArcGeometry, ArcsMoveWithTheirFaceThroughPlacementFlipsAndRotation) {
  const Uv o{2, 3};
  const ArcCase cases[] = {
      {"placed forwards", FaceId::Front, Placed(FaceId::Front, "0,0", "100,50", {0, 0}, 1, 1)},
      {"placed right to left", FaceId::Back,
       Placed(FaceId::Back, "100,0", "0,50", {100, 0}, -1, 1)},
      {"placed top to bottom", FaceId::Bottom,
       Placed(FaceId::Bottom, "0,50", "100,0", {0, 50}, 1, -1)},
      {"placed backwards", FaceId::Left, Placed(FaceId::Left, "100,50", "0,0", {100, 50}, -1, -1)},
      {"flipped left-right", FaceId::Top,
       Edited(
           FaceId::Top, o, [](ModelState& m) { FlipFaceHorizontal(m, FaceId::Top); },
           [o](Uv d) {
             return Uv{o.u - d.u, o.v + d.v};
           })},
      {"flipped upside down", FaceId::Right,
       Edited(
           FaceId::Right, o, [](ModelState& m) { FlipFaceVertical(m, FaceId::Right); },
           [o](Uv d) {
             return Uv{o.u + d.u, o.v - d.v};
           })},
      {"turned 90", FaceId::Front,
       Edited(
           FaceId::Front, o, [](ModelState& m) { RotateFace(m, FaceId::Front, "90"); },
           [o](Uv d) { return Turned(d, o, 90); })},
      {"turned 30", FaceId::Right,
       Edited(
           FaceId::Right, o, [](ModelState& m) { RotateFace(m, FaceId::Right, "30"); },
           [o](Uv d) { return Turned(d, o, 30); })},
      {"turned -45", FaceId::Bottom,
       Edited(
           FaceId::Bottom, o, [](ModelState& m) { RotateFace(m, FaceId::Bottom, "-45"); },
           [o](Uv d) { return Turned(d, o, -45); })},
  };
  const std::array<Uv, 3> original = ArcPoints({15, 5}, 5, 30, 120);

  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    ModelState model;
    model.SizeX = model.SizeY = model.SizeZ = 40;
    for (const Uv& p : original) c.run(model, p);  // the first call places or edits the arc
    const std::array<Uv, 3> stored = StoredArcPoints(c.face, Face(model, c.face).Entities.at(0));
    const Uv start = c.run(model, original[0]), middle = c.run(model, original[1]),
             end = c.run(model, original[2]);

    // A mirror reverses the arc's direction: its ends may trade places, its middle may not.
    const bool sameEnds = Near(stored[0], start) && Near(stored[2], end);
    const bool tradedEnds = Near(stored[0], end) && Near(stored[2], start);
    EXPECT_TRUE(sameEnds || tradedEnds) << "start (" << stored[0].u << ", " << stored[0].v
                                        << ") end (" << stored[2].u << ", " << stored[2].v << ")";
    EXPECT_TRUE(Near(stored[1], middle)) << "middle (" << stored[1].u << ", " << stored[1].v << ")";
    const EntityRecord& r = Face(model, c.face).Entities[0];
    EXPECT_EQ(r.X2, 5);
    EXPECT_TRUE(r.Y2 >= 0 && r.Y2 < 360 && r.Z2 >= 0 && r.Z2 < 360);
  }
}

TEST(ArcGeometry, CirclesKeepTheirZeroAngles) {
  ModelState model;
  Face(model, FaceId::Front).Entities = {CircleRecord(5, 6, 0, 3)};
  FlipFaceHorizontal(model, FaceId::Front);
  FlipFaceVertical(model, FaceId::Front);
  RotateFace(model, FaceId::Front, "30");
  EXPECT_EQ(Face(model, FaceId::Front).Entities[0].Y2, 0);
  EXPECT_EQ(Face(model, FaceId::Front).Entities[0].Z2, 0);
}

TEST(ArcAngles, SweepsAndNormalizedAnglesWrapAroundZero) {
  EXPECT_EQ(ArcSweep(350, 10), 20);
  EXPECT_EQ(ArcSweep(30, 120), 90);
  EXPECT_EQ(ArcSweep(0, 360), 360);
  EXPECT_EQ(ArcSweep(45, 45), 360);
  EXPECT_EQ(NormalizedDegrees(-30), 330);
  EXPECT_EQ(NormalizedDegrees(720), 0);
  EXPECT_EQ(NormalizedDegrees(-1e-20), 0);
}

}  // namespace
}  // namespace kelvo
