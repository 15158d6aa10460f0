// Flips and rotation about the face origin, on every face and with the reversed OriginZ.
#include "edit/face_flips.h"

#include <gtest/gtest.h>

#include "model/failures.h"
#include "standin/model_builders.h"

namespace kelvo {
namespace {

using namespace testing;

// Checks FlipFaceVertical, FlipFaceHorizontal and RotateFace by filling one face with records,
// setting its origin and comparing the records afterwards. Which model axes take part depends on
// the face: X and Y on front and back, X and Z on top and bottom, Z and Y on right and left. The
// origin is the fixed point of each operation and is itself left alone; since OriginZ is held
// reversed, the model Z of the centre is -OriginZ.
struct FlipCase {
  FaceId face;
  bool vertical;
  Triple origin;  // OriginX, OriginY, OriginZ as held (Z reversed)
  Triple start, end;
  Triple expectedStart, expectedEnd;
};

// A mirrored coordinate is twice the origin minus the old value. Front horizontal with OriginX 10
// takes X 1 to 20 - 1 = 19. Top vertical with OriginZ -20 mirrors about model Z 20, so Z 10 goes
// to 40 - 10 = 30; using the held sign would give -50.
TEST(FlipFace, MirrorsTheNamedAxisAboutTheOrigin) {
  const FlipCase cases[] = {
      // front: vertical mirrors Y, horizontal mirrors X
      {FaceId::Front, true, {0, 0, 0}, {1, 2, 3}, {4, 5, 3}, {1, -2, 3}, {4, -5, 3}},
      {FaceId::Front, false, {10, 0, 0}, {1, 2, 3}, {4, 5, 3}, {19, 2, 3}, {16, 5, 3}},
      {FaceId::Back, true, {0, 5, 0}, {1, 2, 30}, {4, 8, 30}, {1, 8, 30}, {4, 2, 30}},
      // top and bottom: vertical mirrors Z about the origin's model Z = -OriginZ
      {FaceId::Top, true, {0, 0, -20}, {1, 50, 10}, {2, 50, 35}, {1, 50, 30}, {2, 50, 5}},
      {FaceId::Top, false, {3, 0, -20}, {1, 50, 10}, {2, 50, 35}, {5, 50, 10}, {4, 50, 35}},
      {FaceId::Bottom, true, {0, 0, -5}, {1, 0, 0}, {1, 0, 8}, {1, 0, 10}, {1, 0, 2}},
      // right and left: horizontal mirrors Z, vertical mirrors Y
      {FaceId::Right, false, {0, 0, -50}, {100, 1, 10}, {100, 2, 30}, {100, 1, 90}, {100, 2, 70}},
      {FaceId::Right, true, {0, 4, -50}, {100, 1, 10}, {100, 2, 30}, {100, 7, 10}, {100, 6, 30}},
      {FaceId::Left, false, {0, 0, -1}, {0, 1, 3}, {0, 2, -4}, {0, 1, -1}, {0, 2, 6}},
  };
  for (const FlipCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "face " << static_cast<int>(c.face)
                                      << (c.vertical ? " vertical" : " horizontal"));
    ModelState model;
    FaceSlot& face = Face(model, c.face);
    face.OriginX = c.origin[0], face.OriginY = c.origin[1], face.OriginZ = c.origin[2];
    face.Entities = {LineRecord(c.start[0], c.start[1], c.start[2], c.end[0], c.end[1], c.end[2])};

    // The flag selects the function under test; the two share the same setup and checks.
    c.vertical ? FlipFaceVertical(model, c.face) : FlipFaceHorizontal(model, c.face);

    EXPECT_EQ(First(face.Entities[0]), c.expectedStart);
    EXPECT_EQ(Second(face.Entities[0]), c.expectedEnd);
    EXPECT_EQ((Triple{face.OriginX, face.OriginY, face.OriginZ}), c.origin);
  }
}

// Mirroring reverses the sense of an arc, so its start and end swap roles to keep it running
// counter-clockwise with the same 90 degree sweep.
TEST(FlipFace, CirclesKeepTheirAnglesArcsMirrorThemAndTwoFlipsRestore) {
  ModelState model;
  FaceSlot& front = Face(model, FaceId::Front);
  front.OriginX = 2;
  front.Entities = {CircleRecord(5, 6, 0, 3), ArcRecord(7, 8, 0, 4, 30, 120)};

  FlipFaceHorizontal(model, FaceId::Front);
  // The centre is mirrored about OriginX 2: 2 * 2 - 5 = -1.
  EXPECT_EQ(First(front.Entities[0]), (Triple{-1, 6, 0}));
  // Both angles of a full circle stay 0; the arc rule would have made them 180.
  EXPECT_EQ(Second(front.Entities[0]), (Triple{3, 0, 0}));
  EXPECT_EQ(Second(front.Entities[1]), (Triple{4, 60, 150}));  // (180 − end, 180 − start)

  FlipFaceVertical(model, FaceId::Front);
  EXPECT_EQ(First(front.Entities[1]), (Triple{-3, -8, 0}));
  // From 60 and 150 the mirror gives -150 and -60, brought into the range from 0 to 360 by adding
  // 360.
  EXPECT_EQ(Second(front.Entities[1]), (Triple{4, 210, 300}));  // (−end, −start)

  // The flips are undone in reverse order. The angles go from 210 and 300 back to 60 and 150, then
  // to 30 and 120, all whole numbers, so exact comparison holds.
  FlipFaceVertical(model, FaceId::Front);
  FlipFaceHorizontal(model, FaceId::Front);
  EXPECT_EQ(First(front.Entities[1]), (Triple{7, 8, 0}));
  EXPECT_EQ(Second(front.Entities[1]), (Triple{4, 30, 120}));
}

struct RotateCase {
  FaceId face;
  // The angle as text; the row with " 180 " shows that blanks around the number are accepted.
  const char* angle;
  Triple origin;  // as held
  Triple point;
  Triple expected;
};

// The offset from the origin is turned and added back. For Top by 90 the centre is X 5, Z 5, the
// point X 15, Z 5 has the offset (10, 0), which becomes (0, 10) and lands at X 5, Z 15. For Left
// the first axis is Z: 25 - 20 = 5 along Z becomes 5 along Y, giving Y 2 + 5 = 7 and Z 20.
TEST(RotateFace, TurnsCounterClockwiseInTheFacePlaneAboutItsOrigin) {
  const RotateCase cases[] = {
      {FaceId::Front, "90", {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
      {FaceId::Front, "-90", {0, 0, 0}, {10, 0, 0}, {0, -10, 0}},
      {FaceId::Back, " 180 ", {5, 5, 0}, {10, 5, 30}, {0, 5, 30}},
      // top: from +X towards +Z about the origin's model point (5, 0, 5)
      {FaceId::Top, "90", {5, 0, -5}, {15, 50, 5}, {5, 50, 15}},
      {FaceId::Bottom, "90", {0, 0, -10}, {1, 0, 10}, {0, 0, 11}},
      // right and left: from +Z towards +Y
      {FaceId::Right, "90", {0, 0, 0}, {100, 0, 10}, {100, 10, 0}},
      {FaceId::Left, "90", {0, 2, -20}, {0, 2, 25}, {0, 7, 20}},
      {FaceId::Front, "45", {0, 0, 0}, {1, 0, 0}, {0.70710678118654752, 0.70710678118654752, 0}},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "face " << static_cast<int>(c.face) << " by " << c.angle);
    ModelState model;
    FaceSlot& face = Face(model, c.face);
    face.OriginX = c.origin[0], face.OriginY = c.origin[1], face.OriginZ = c.origin[2];
    // Both ends are the same point, so one expected triple checks both halves of the record.
    face.Entities = {
        LineRecord(c.point[0], c.point[1], c.point[2], c.point[0], c.point[1], c.point[2])};

    RotateFace(model, c.face, c.angle);

    for (const Triple& point : {First(face.Entities[0]), Second(face.Entities[0])}) {
      // Not exact, because the cosine of 90 degrees is not exactly 0 in double arithmetic.
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(point[i], c.expected[i], 1e-12) << "axis " << i;
    }
  }
}

TEST(RotateFace, UsesOnlyTheSelectedFacesOriginAndTurnsArcAngles) {
  ModelState model;
  Face(model, FaceId::Front).OriginX = 1000;  // must play no part
  FaceSlot& right = Face(model, FaceId::Right);
  right.Entities = {ArcRecord(100, 0, 10, 4, 30, 120)};

  RotateFace(model, FaceId::Right, "90");

  EXPECT_NEAR(right.Entities[0].Y1, 10, 1e-12);
  EXPECT_NEAR(right.Entities[0].Z1, 0, 1e-12);
  // The angle is added to both arc angles in degrees, 30 + 90 and 120 + 90, while the radius stays
  // 4.
  EXPECT_EQ(Second(right.Entities[0]), (Triple{4, 120, 210}));
}

// The whole text must be a number: "90度" is refused and not read as 90. The conversion has to come
// before the first record is changed.
TEST(RotateFace, ANonNumericAngleChangesNothing) {
  for (const char* angle : {"度", "", "90度"}) {
    ModelState model;
    Face(model, FaceId::Front).Entities = {LineRecord(1, 2, 0, 3, 4, 0)};
    EXPECT_THROW(RotateFace(model, FaceId::Front, angle), ConversionError) << angle;
    EXPECT_EQ(First(Face(model, FaceId::Front).Entities[0]), (Triple{1, 2, 0}));
  }
}

}  // namespace
}  // namespace kelvo
