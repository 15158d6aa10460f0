// MoveFace and the eight origin positions, on faces whose u or v lies on the reversed Z.
#include "edit/face_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/face_axes.h"
#include "model/failures.h"
#include "standin/model_builders.h"

namespace kelvo {
namespace {

using namespace testing;

TEST(MoveFace, AddsTheAmountsToEveryPointButNotToRadiusOrAngles) {
  ModelState model;
  FaceSlot& front = Face(model, FaceId::Front);
  front.Entities = {LineRecord(1, 2, 0, 3, 4, 0), ArcRecord(5, 6, 0, 7, 30, 60)};
  front.OriginX = 9;

  MoveFace(model, FaceId::Front, "5", "0", "-1.5");

  EXPECT_EQ(First(front.Entities[0]), (Triple{6, 2, -1.5}));
  EXPECT_EQ(Second(front.Entities[0]), (Triple{8, 4, -1.5}));
  EXPECT_EQ(First(front.Entities[1]), (Triple{10, 6, -1.5}));
  EXPECT_EQ(Second(front.Entities[1]), (Triple{7, 30, 60}));
  EXPECT_EQ(front.OriginX, 9);  // the origin stays where it was
}

TEST(MoveFace, ABadAmountMovesNothingEvenAfterGoodOnes) {
  const char* texts[][3] = {{"X", "Y", "Z"}, {"5", "0", "Z"}, {"5", "", "0"}};
  for (const auto& t : texts) {
    ModelState model;
    Face(model, FaceId::Back).Entities = {LineRecord(1, 2, 3, 4, 5, 6)};
    EXPECT_THROW(MoveFace(model, FaceId::Back, t[0], t[1], t[2]), ConversionError);
    EXPECT_EQ(First(Face(model, FaceId::Back).Entities[0]), (Triple{1, 2, 3}));
  }
}

// The origin's model point after each of eight steps from a fresh acquisition.
std::vector<Triple> StepAround(FaceId id, double uMin, double uMax, double vMin, double vMax) {
  ModelState model;
  FaceSlot& face = Face(model, id);
  face.Entities = {LineRecord(0, 0, 0, 1, 1, 1)};
  face.UMin = uMin, face.UMax = uMax, face.VMin = vMin, face.VMax = vMax;
  face.OriginX = 7, face.OriginY = 7, face.OriginZ = -7;  // the fixed axis keeps its 7
  std::vector<Triple> points;
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(StepFaceOrigin(model, id));
    points.push_back({OriginOn(face, Axis::X), OriginOn(face, Axis::Y), OriginOn(face, Axis::Z)});
  }
  EXPECT_EQ(face.OriginIndex, 0);
  return points;
}

TEST(StepFaceOrigin, WalksTheBorderOfTheExtentsOnEveryFace) {
  EXPECT_EQ(StepAround(FaceId::Front, 0, 100, 0, 60), (std::vector<Triple>{{0, 30, 7},
                                                                           {0, 60, 7},
                                                                           {50, 60, 7},
                                                                           {100, 60, 7},
                                                                           {100, 30, 7},
                                                                           {100, 0, 7},
                                                                           {50, 0, 7},
                                                                           {0, 0, 7}}));
  EXPECT_EQ(StepAround(FaceId::Back, 0, 100, 0, 60)[3], (Triple{100, 60, 7}));
  // Right face: u on model Z, v on Y; X stays.
  const std::vector<Triple> right = StepAround(FaceId::Right, 0, 40, 0, 20);
  EXPECT_EQ(right[0], (Triple{7, 10, 0}));
  EXPECT_EQ(right[2], (Triple{7, 20, 20}));
  EXPECT_EQ(StepAround(FaceId::Left, 0, 40, 0, 20)[4], (Triple{7, 10, 40}));
  // Top and bottom: u on X, v on model Z; Y stays.
  EXPECT_EQ(StepAround(FaceId::Top, 0, 30, 0, 50)[1], (Triple{0, 7, 50}));
  EXPECT_EQ(StepAround(FaceId::Bottom, 0, 30, 0, 50)[3], (Triple{30, 7, 50}));
  // Middles are half the extent, not the mid point.
  EXPECT_EQ(StepAround(FaceId::Front, 10, 30, 0, 60)[2], (Triple{10, 60, 7}));
}

TEST(StepFaceOrigin, HoldsTheModelZReversed) {
  ModelState model;
  FaceSlot& right = Face(model, FaceId::Right);
  right.Entities = {LineRecord(0, 0, 0, 1, 1, 1)};
  right.UMax = 40, right.VMax = 20;
  for (int i = 0; i < 3; ++i) StepFaceOrigin(model, FaceId::Right);
  EXPECT_EQ(right.OriginZ, -20);
  EXPECT_EQ(right.OriginY, 20);
}

TEST(StepFaceOrigin, AnEmptyFaceKeepsItsIndexAndOrigin) {
  ModelState model;
  FaceSlot& top = Face(model, FaceId::Top);
  top.UMax = 10, top.VMax = 10, top.OriginIndex = 3, top.OriginX = 5;
  EXPECT_FALSE(StepFaceOrigin(model, FaceId::Top));
  EXPECT_EQ(top.OriginIndex, 3);
  EXPECT_EQ(top.OriginX, 5);
}

}  // namespace
}  // namespace kelvo
