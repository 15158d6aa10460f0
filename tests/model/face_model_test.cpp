// The model's start-up state and face pairing.
#include "model/face_model.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(ResetModel, EmptiesEveryFaceAndZeroesEveryValue) {
  ModelState model;
  for (FaceSlot& face : model.Faces) {
    face.Entities.resize(3);
    face.Size = face.Width = face.Height = 5;
    face.UMin = face.VMin = face.UMax = face.VMax = 1;
    face.OriginIndex = 4;
    face.OriginX = face.OriginY = face.OriginZ = 2;
  }
  model.PairOrder = {PairFirst::FrontTopRight, PairFirst::BackBottomLeft, PairFirst::FrontTopRight};
  model.Scale = 40;
  model.SizeX = model.SizeY = model.SizeZ = 9;
  model.ZeroAlignX = model.ZeroAlignY = model.ZeroAlignZ = ZeroAlign::HighSide;
  model.ClipOutside = true;

  ResetModel(model);

  for (const FaceId id : kAllFaces) {
    const FaceSlot& face = Face(model, id);
    EXPECT_TRUE(face.Entities.empty());
    EXPECT_EQ(face.Size, 0);
    EXPECT_EQ(face.Width, 0);
    EXPECT_EQ(face.Height, 0);
    EXPECT_EQ(face.UMin + face.VMin + face.UMax + face.VMax, 0);
    EXPECT_EQ(face.OriginIndex, 0);
    EXPECT_EQ(face.OriginX + face.OriginY + face.OriginZ, 0);
  }
  EXPECT_EQ(model.PairOrder, (std::array<PairFirst, 3>{}));
  EXPECT_EQ(model.Scale, 0);
  EXPECT_EQ(model.SizeX + model.SizeY + model.SizeZ, 0);
  for (const ZeroAlign alignment : {model.ZeroAlignX, model.ZeroAlignY, model.ZeroAlignZ}) {
    EXPECT_EQ(alignment, ZeroAlign::LowSide);
  }
  EXPECT_FALSE(model.ClipOutside);
}

TEST(FacePairs, OppositesShareTheirPairOrder) {
  ModelState model;
  for (const FaceId id : kAllFaces) {
    EXPECT_EQ(OppositeFace(OppositeFace(id)), id);
    EXPECT_NE(OppositeFace(id), id);
    EXPECT_EQ(&PairOrderOf(model, id), &PairOrderOf(model, OppositeFace(id)));
  }
  EXPECT_EQ(&Face(model, FaceId::Front), &model.Faces[0]);
  EXPECT_EQ(&Face(model, FaceId::Bottom), &model.Faces[5]);
}

}  // namespace
}  // namespace kelvo
