// RebuildScene: scene coordinates, clipping, the carried colour, rings, markers and texts.
#include "view/scene_rebuild.h"

#include <gtest/gtest.h>

#include "standin/model_builders.h"

namespace kelvo {
namespace {

using namespace testing;

// Rebuilds into a fresh scene, so nothing from an earlier rebuild can colour a test's result. The
// model must be an lvalue, which also lets a test change it and rebuild.
Scene Rebuilt(ModelState& model) {
  Scene scene;
  RebuildScene(model, scene);
  return scene;
}

TEST(RebuildScene, AnEmptyModelHasNoObjectsAndZeroTexts) {
  ModelState model;
  Face(model, FaceId::Top).UMax = 50;  // extents and origin alone draw nothing
  Face(model, FaceId::Top).OriginX = 3;
  const Scene scene = Rebuilt(model);
  EXPECT_TRUE(scene.lines.empty() && scene.rings.empty() && scene.markers.empty());
  EXPECT_EQ(MarkerOf(scene, FaceId::Top), nullptr);
  // Three sizes and the pair order each read "0", joined here into one string.
  EXPECT_EQ(scene.sizeX + scene.sizeY + scene.sizeZ + scene.pairOrderText, "0000");
}

TEST(RebuildScene, ShowsModelPointsOverScaleWithZReversed) {
  ModelState model;
  model.Scale = 10;
  model.SizeX = 120.5, model.SizeY = 1e20, model.PairOrder = {PairFirst::BackBottomLeft};
  FaceSlot& top = Face(model, FaceId::Top);
  top.Entities = {LineRecord(0, 0, 10, 40, 0, 10), LineRecord(0, 20, 20, 0, 20, 20)};
  // The origin's Z is held already negated, unlike the Z of the elements.
  top.OriginZ = -20;  // origin at model Z = 20

  const Scene scene = Rebuilt(model);

  ASSERT_EQ(scene.lines.size(), 2u);
  // Model (0, 0, 10) over scale 10 gives (0, 0, 1), and reversing Z gives −1.
  EXPECT_EQ(scene.lines[0].from, (ScenePoint{0, 0, -1}));
  EXPECT_EQ(scene.lines[0].to, (ScenePoint{4, 0, -1}));
  // The marker stands at the depth of the face's elements with model Z = 20.
  ASSERT_EQ(scene.markers.size(), 1u);
  // OriginZ is only divided by the scale, −20 / 10 = −2. Negating it again would put the marker at
  // +2, away from the second line, whose model Z of 20 also ends at −2.
  EXPECT_EQ(scene.markers[0].centre, (ScenePoint{0, 0, -2}));
  EXPECT_EQ(scene.lines[1].from.z, -2);
  EXPECT_EQ(scene.markers[0].radius, 0.01f);
  // Compares addresses: the result points into the scene's own marker list, so it is good only as
  // long as that list is not changed.
  EXPECT_EQ(MarkerOf(scene, FaceId::Top), &scene.markers[0]);
  EXPECT_EQ(scene.sizeX, "120.5");
  // Large sizes switch to an exponent with a capital E and no plus sign.
  EXPECT_EQ(scene.sizeY, "1E20");
  EXPECT_EQ(scene.pairOrderText, "2");
}

TEST(RebuildScene, HandlesFacesFrontTopRightBottomLeftBackWithTheirMarkersAndRingPlanes) {
  ModelState model;
  model.Scale = 1;
  // One circle for each face, so that each gets both a ring and a marker to look up.
  for (const FaceId id : kAllFaces) Face(model, id).Entities = {CircleRecord(0, 0, 0, 1)};
  const Scene scene = Rebuilt(model);

  // This array and the two below are read in parallel with scene.faces, so their entries must stay
  // in the same order.
  const FaceId order[] = {FaceId::Front,  FaceId::Top,  FaceId::Right,
                          FaceId::Bottom, FaceId::Left, FaceId::Back};
  const RingPlane planes[] = {RingPlane::Upright, RingPlane::Pitched, RingPlane::Turned,
                              RingPlane::Pitched, RingPlane::Turned,  RingPlane::Upright};
  const SceneColor emissions[] = {{200, 200, 0}, {200, 0, 50},  {200, 150, 0},
                                  {200, 150, 0}, {200, 150, 0}, {200, 150, 0}};
  ASSERT_EQ(scene.faces.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(scene.faces[i].face, order[i]);
    // firstRing and marker index the lists shared by the whole scene, not lists kept per face.
    EXPECT_EQ(scene.rings[scene.faces[i].firstRing].plane, planes[i]);
    EXPECT_EQ(scene.markers[scene.faces[i].marker].emission, emissions[i]);
    EXPECT_EQ(MarkerOf(scene, order[i]), &scene.markers[scene.faces[i].marker]);
  }
}

TEST(RebuildScene, RingsTakeRadiusOverScaleAndArcsRunFromTheirEndInTheRingsAngles) {
  ModelState model;
  model.Scale = 10;
  Face(model, FaceId::Front).Entities = {
      CircleRecord(10, 20, 30, 20), ArcRecord(0, 0, 0, 5, 30, 120), ArcRecord(0, 0, 0, 5, 350, 10)};
  const Scene scene = Rebuilt(model);
  ASSERT_EQ(scene.rings.size(), 3u);
  EXPECT_EQ(scene.rings[0].centre, (ScenePoint{1, 2, -3}));
  EXPECT_EQ(scene.rings[0].outerRadius, 2);
  // The ring is a thin band whose inner edge lies 0.005 inside the outer one here.
  EXPECT_FLOAT_EQ(scene.rings[0].innerRadius, 1.995f);
  EXPECT_EQ(scene.rings[0].startAngle, 0);
  EXPECT_EQ(scene.rings[0].sweepAngle, 360);
  // 30° to 120° counter-clockwise from u: the ring's φ = 90 − α runs from 330 over 90.
  EXPECT_EQ(scene.rings[1].startAngle, 330);
  // From 330 over 90 the ring ends at 420, that is 60 = 90 − 30, the arc's start.
  EXPECT_EQ(scene.rings[1].sweepAngle, 90);
  // 350° to 10° is 20° long, across 0.
  EXPECT_EQ(scene.rings[2].startAngle, 80);
  // The ring starts at 90 − 10 = 80 and ends at 100, which is 90 − 350 plus a full turn.
  EXPECT_EQ(scene.rings[2].sweepAngle, 20);
}

TEST(RebuildScene, UnknownColourIndexesCarryTheColourBeforeThemAcrossFaces) {
  ModelState model;
  model.Scale = 1;
  const auto line = [](std::int32_t color) {
    EntityRecord r = LineRecord(0, 0, 0, 1, 1, 0);
    r.Color = color;
    return r;
  };
  // Its colour 1 must not be carried either: the next face's first line still shows the colour
  // from before this record.
  EntityRecord odd = line(1);
  odd.Kind = static_cast<EntityKind>(2);  // from an edited model file: skipped
  Face(model, FaceId::Front).Entities = {line(0), line(-3), line(0), line(8), odd};
  // Index 256 is unknown and takes over the front face's colour, since the top face is handled
  // right after the front. Index 5 is known and replaces it.
  Face(model, FaceId::Top).Entities = {line(256), line(5)};
  Face(model, FaceId::Right).Entities = {ArcRecord(0, 0, 0, 1, 0, 90)};

  const Scene scene = Rebuilt(model);

  ASSERT_EQ(scene.lines.size(), 6u);
  EXPECT_EQ(scene.lines[0].color, (SceneColor{1, 1, 1}));  // nothing before it: white
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(scene.lines[i].color, (SceneColor{0.5f, 1, 0.5f})) << i;
  }
  EXPECT_EQ(scene.lines[5].color, (SceneColor{0.2f, 0.2f, 1}));
  EXPECT_EQ(scene.rings.at(0).emission, (SceneColor{0.2f, 0.2f, 1}));  // arc with colour 0
}

// One element on one face, and whether it should still show with clipping on.
struct ClipCase {
  FaceId face;
  EntityRecord record;
  bool visible;
};

// Extents 0..100 on u and 0..50 on v.
TEST(RebuildScene, ClippingHidesLinesOutsideTheirFaceButNeverRings) {
  // Each limit has half a unit of slack: 100.5 and −0.5 pass, 100.6 and −0.6 do not. One end
  // outside is enough to hide the line. On the right face u is Z and v is Y, so Z = 100 fits only
  // when measured against UMax.
  const ClipCase cases[] = {
      {FaceId::Front, LineRecord(0, 0, 0, 100.5, 0, 0), true},
      {FaceId::Front, LineRecord(0, 0, 0, 100.6, 0, 0), false},
      {FaceId::Top, LineRecord(0, 500, 0, 100, -500, 50.5), true},  // Y is not tested
      {FaceId::Top, LineRecord(0, 0, 50.6, 0, 0, 0), false},
      {FaceId::Right, LineRecord(500, 50, 100, -500, 0, 0), true},  // X is not tested
      {FaceId::Left, LineRecord(0, 0, -0.6, 0, 0, 0), false},
      {FaceId::Bottom, LineRecord(-0.5, 0, -0.5, 0, 0, 0), true},
      {FaceId::Back, CircleRecord(1000, 1000, 0, 5), true},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "face " << static_cast<int>(c.face) << " to "
                                      << c.record.X2 << "," << c.record.Y2 << "," << c.record.Z2);
    ModelState model;
    model.Scale = 1;
    model.ClipOutside = true;
    FaceSlot& face = Face(model, c.face);
    face.UMax = 100, face.VMax = 50;
    face.Entities = {c.record};
    const Scene clipped = Rebuilt(model);
    if (c.record.Kind == EntityKind::Line) {
      // A clipped line stays in the list and is only marked invisible, so the indexes of the other
      // lines do not shift.
      EXPECT_EQ(clipped.lines.at(0).visible, c.visible);
      // With clipping off the same line must show, which proves that the extents alone hid it.
      model.ClipOutside = false;
      EXPECT_TRUE(Rebuilt(model).lines.at(0).visible);
    } else {
      EXPECT_EQ(clipped.rings.size(), 1u);
    }
  }
}

TEST(RebuildScene, AFaceWithElementsIsNotDrawnWhileScaleIsZero) {
  // Coordinates are divided by Scale, so at zero they would not be finite. The whole face is left
  // out, marker included, and MarkerOf answers null as it does for an empty face.
  ModelState model;  // Scale 0: both reference points of the face coincided
  Face(model, FaceId::Front).Entities = {LineRecord(0, 0, 0, 1, 1, 1), CircleRecord(0, 0, 0, 1)};
  const Scene scene = Rebuilt(model);
  EXPECT_TRUE(scene.lines.empty() && scene.rings.empty() && scene.markers.empty());
  EXPECT_EQ(MarkerOf(scene, FaceId::Front), nullptr);
}

}  // namespace
}  // namespace kelvo
