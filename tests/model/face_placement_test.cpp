// PlaceFace: axis mapping, pick direction, fixed plane coordinate, scale and failure safety.
#include "model/face_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/failures.h"

namespace kelvo {
namespace {

EntityRecord Line(double x1, double y1, double x2, double y2) {
  EntityRecord e;
  e.Kind = EntityKind::Line;
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  e.Z1 = 7, e.Z2 = 8;  // the drawing's Z is never used
  return e;
}

EntityRecord Arc(double cx, double cy, double radius, double start, double end) {
  EntityRecord e;
  e.Kind = EntityKind::Arc;
  e.X1 = cx, e.Y1 = cy, e.X2 = radius, e.Y2 = start, e.Z2 = end;
  return e;
}

using Point3 = std::array<double, 3>;

Point3 First(const EntityRecord& r) {
  return {r.X1, r.Y1, r.Z1};
}
Point3 Second(const EntityRecord& r) {
  return {r.X2, r.Y2, r.Z2};
}

struct PlacementCase {
  FaceId face;
  bool pickedBackwards;  // first corner at (100, 50), second at (0, 0)
  Point3 lineStart, lineEnd, arcCentre;
};

// Box 100 x 50 x 30, no pair acquired yet: front, bottom and left lie at 0, the others at the
// far side. The line runs (10,10)-(20,30), the arc's centre is (15,5).
TEST(PlaceFace, MapsTheViewOntoEachFaceForBothPickDirections) {
  const PlacementCase cases[] = {
      {FaceId::Front, false, {10, 10, 0}, {20, 30, 0}, {15, 5, 0}},
      {FaceId::Front, true, {90, 40, 0}, {80, 20, 0}, {85, 45, 0}},
      {FaceId::Top, false, {10, 50, 10}, {20, 50, 30}, {15, 50, 5}},
      {FaceId::Top, true, {90, 50, 40}, {80, 50, 20}, {85, 50, 45}},
      {FaceId::Right, false, {100, 10, 10}, {100, 30, 20}, {100, 5, 15}},
      {FaceId::Right, true, {100, 40, 90}, {100, 20, 80}, {100, 45, 85}},
      {FaceId::Left, false, {0, 10, 10}, {0, 30, 20}, {0, 5, 15}},
      {FaceId::Left, true, {0, 40, 90}, {0, 20, 80}, {0, 45, 85}},
      {FaceId::Back, false, {10, 10, 30}, {20, 30, 30}, {15, 5, 30}},
      {FaceId::Back, true, {90, 40, 30}, {80, 20, 30}, {85, 45, 30}},
      {FaceId::Bottom, false, {10, 0, 10}, {20, 0, 30}, {15, 0, 5}},
      {FaceId::Bottom, true, {90, 0, 40}, {80, 0, 20}, {85, 0, 45}},
  };
  const DrawnEntities entities = {Line(10, 10, 20, 30), Arc(15, 5, 5, 30, 120)};

  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "face " << static_cast<int>(c.face)
                                    << (c.pickedBackwards ? " backwards" : " forwards"));
    ModelState model;
    model.SizeX = 100, model.SizeY = 50, model.SizeZ = 30;
    const char* first = c.pickedBackwards ? "100,50,0" : "0,0,0";
    const char* second = c.pickedBackwards ? "0,0,0" : "100,50,0";

    PlaceFace(model, c.face, entities, first, second);

    const FaceSlot& face = Face(model, c.face);
    ASSERT_EQ(face.Entities.size(), 2u);
    EXPECT_EQ(First(face.Entities[0]), c.lineStart);
    EXPECT_EQ(Second(face.Entities[0]), c.lineEnd);
    EXPECT_EQ(First(face.Entities[1]), c.arcCentre);
    // Picked backwards the view is mirrored both ways: so is the arc, (180 + start, 180 + end).
    EXPECT_EQ(Second(face.Entities[1]),
              (c.pickedBackwards ? Point3{5, 210, 300} : Point3{5, 30, 120}));
    EXPECT_EQ(face.Entities[1].Kind, EntityKind::Arc);
    EXPECT_EQ((std::array{face.UMin, face.VMin, face.UMax, face.VMax}),
              (std::array<double, 4>{0, 0, 100, 50}));
    EXPECT_EQ(face.Width, 100);
    EXPECT_EQ(face.Height, 50);
    EXPECT_EQ(face.Size, 100);
    EXPECT_EQ(model.Scale, 25);
  }
}

struct FixedCase {
  FaceId face;
  double boxSize;
  std::int16_t pairOrder;
  bool oppositeFilled;
  double expected;
};

TEST(PlaceFace, PutsTheFaceOnItsSideOfTheBox) {
  const FixedCase cases[] = {
      {FaceId::Front, 30, 0, true, 0},     {FaceId::Front, 30, 1, true, 0},
      {FaceId::Front, 30, 2, true, 30},  // acquired after a filled back face
      {FaceId::Front, 30, 2, false, 0},    {FaceId::Front, 0, 2, true, 0},
      {FaceId::Front, -5, 2, true, -5},    {FaceId::Back, 30, 0, false, 30},
      {FaceId::Back, 0, 1, true, 0},       {FaceId::Back, -5, 1, true, -5},
      {FaceId::Back, -5, 2, true, 0},      {FaceId::Back, -5, 1, false, 0},
      {FaceId::Top, 50, 0, false, 50},     {FaceId::Top, -5, 2, false, -5},
      {FaceId::Top, -5, 1, false, 0},      {FaceId::Top, 0, 2, false, 0},
      {FaceId::Bottom, 50, 1, true, 0},    {FaceId::Bottom, -5, 0, false, -5},
      {FaceId::Right, 100, 0, false, 100}, {FaceId::Right, -5, 2, true, -5},
      {FaceId::Right, -5, 2, false, 0},    {FaceId::Right, -5, 1, true, 0},
      {FaceId::Left, 100, 2, true, 0},     {FaceId::Left, -5, 0, false, -5},
  };
  const DrawnEntities origin = {Line(0, 0, 0, 0)};

  for (const FixedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "face " << static_cast<int>(c.face) << " size " << c.boxSize
                                    << " order " << c.pairOrder);
    ModelState model;
    model.SizeX = model.SizeY = model.SizeZ = c.boxSize;
    PairOrderOf(model, c.face) = PairFirst{c.pairOrder};
    if (c.oppositeFilled) Face(model, OppositeFace(c.face)).Entities.resize(1);

    PlaceFace(model, c.face, origin, "0,0", "10,10");

    const EntityRecord& r = Face(model, c.face).Entities.at(0);
    const double fixed = PairOf(c.face) == FacePair::FrontBack   ? r.Z1
                         : PairOf(c.face) == FacePair::TopBottom ? r.Y1
                                                                 : r.X1;
    EXPECT_EQ(fixed, c.expected);
  }
}

TEST(PlaceFace, CircleKeepsRadiusAndZeroAnglesOnTheRightFace) {
  ModelState model;
  model.SizeX = 100;
  EntityRecord circle;
  circle.Kind = EntityKind::Circle;
  circle.X1 = 10, circle.Y1 = 20, circle.X2 = 5;
  circle.Color = -7;
  circle.Layer = "0";

  PlaceFace(model, FaceId::Right, DrawnEntities{circle}, "0,0", "40,50");

  const EntityRecord& r = Face(model, FaceId::Right).Entities.at(0);
  EXPECT_EQ(First(r), (Point3{100, 20, 10}));
  EXPECT_EQ(Second(r), (Point3{5, 0, 0}));
  EXPECT_EQ(r.Kind, EntityKind::Circle);
  EXPECT_EQ(r.Color, -7);
  EXPECT_EQ(r.Layer, "0");
}

TEST(PlaceFace, ScaleIsFixedOnlyByTheFirstSizedFace) {
  ModelState model;
  PlaceFace(model, FaceId::Front, {}, "5,5,0", "5,5,0");  // both corners the same
  const FaceSlot& front = Face(model, FaceId::Front);
  EXPECT_EQ(front.Size, 0);
  EXPECT_EQ(model.Scale, 0);
  EXPECT_EQ(front.UMax, 0);  // su = -1 for a zero difference; the extent stays 0

  PlaceFace(model, FaceId::Top, {}, "0,0", "0,80");  // width 0, height 80
  EXPECT_EQ(Face(model, FaceId::Top).Width, 0);
  EXPECT_EQ(Face(model, FaceId::Top).Size, 80);
  EXPECT_EQ(model.Scale, 20);

  PlaceFace(model, FaceId::Right, {}, "0,0", "400,10");
  EXPECT_EQ(model.Scale, 20);
}

TEST(PlaceFace, AcceptsBlanksAroundNumbersAndIgnoresTheThirdField) {
  ModelState model;
  const DrawnEntities line = {Line(12.5, 1, 13, 2)};
  PlaceFace(model, FaceId::Front, line, " 2.5 , 1 ,garbage", "102.5,51");
  const EntityRecord& r = Face(model, FaceId::Front).Entities.at(0);
  EXPECT_EQ(First(r), (Point3{10, 0, 0}));
  EXPECT_EQ(Face(model, FaceId::Front).UMax, 100);
}

TEST(PlaceFace, CutsLayerNamesToSixtyBytes) {
  ModelState model;
  EntityRecord line = Line(0, 0, 1, 1);
  line.Layer = std::string(70, 'L');
  PlaceFace(model, FaceId::Front, DrawnEntities{line}, "0,0", "1,1");
  EXPECT_EQ(Face(model, FaceId::Front).Entities.at(0).Layer, std::string(60, 'L'));
}

// A bad answer from the host must not destroy the face the user already acquired.
TEST(PlaceFace, ABadPointTextLeavesTheModelExactlyAsItWas) {
  const char* badPoints[][2] = {
      {"12.5", "100,50"},  {"", ""},         {"0,0", ""},        {"0,0", "12.5"},
      {"abc,1", "100,50"}, {"0,0", "1,abc"}, {"0,0", "1,2.5.5"}, {"1;2", "100,50"},
  };
  const DrawnEntities newLine = {Line(1, 1, 2, 2), Line(3, 3, 4, 4)};

  for (const auto& points : badPoints) {
    SCOPED_TRACE(testing::Message() << "'" << points[0] << "' '" << points[1] << "'");
    ModelState model;
    model.Scale = 0;
    const DrawnEntities acquired = {Line(10, 10, 20, 30)};
    PlaceFace(model, FaceId::Back, acquired, "0,0", "40,20");
    model.Scale = 0;  // so that a placement that went on would set it
    const FaceSlot before = Face(model, FaceId::Back);

    EXPECT_THROW(PlaceFace(model, FaceId::Back, newLine, points[0], points[1]), ConversionError);

    const FaceSlot& after = Face(model, FaceId::Back);
    ASSERT_EQ(after.Entities.size(), 1u);
    EXPECT_EQ(First(after.Entities[0]), First(before.Entities[0]));
    EXPECT_EQ(after.UMax, before.UMax);
    EXPECT_EQ(after.VMax, before.VMax);
    EXPECT_EQ(after.Size, before.Size);
    EXPECT_EQ(model.Scale, 0);
  }
}

TEST(PlaceFace, ConversionErrorNamesTheMissingField) {
  ModelState model;
  try {
    PlaceFace(model, FaceId::Front, {}, "12.5", "1,1");
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "'' は有効な浮動小数点値ではありません");
  }
}

}  // namespace
}  // namespace kelvo
