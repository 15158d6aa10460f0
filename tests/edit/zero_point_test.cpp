// Zero point moves, the track bar sync and taking over the typed sizes.
#include "edit/zero_point.h"

#include <gtest/gtest.h>

#include "model/failures.h"
#include "standin/model_builders.h"

namespace kelvo {
namespace {

using namespace testing;

// Builds the model for the zero point tests: a line on the front and an arc on the right face, so
// that a move is seen to reach entities on different faces. ApplyZeroPoint shifts points by the
// difference between the stored alignment and the new step, then stores the step.
// SyncZeroPointBars reads those alignments back, and TakeSizeValues fills the sizes.
ModelState ModelWithLineAndArc() {
  ModelState model;
  Face(model, FaceId::Front).Entities = {LineRecord(0, 0, 0, 100, 60, 0)};
  Face(model, FaceId::Right).Entities = {ArcRecord(100, 30, 20, 5, 30, 60)};
  Face(model, FaceId::Right).OriginX = 100;
  return model;
}

TEST(ApplyZeroPoint, MovesHalfABoxPerStepAndComesBack) {
  ModelState model = ModelWithLineAndArc();
  model.SizeX = 100;
  // References into the model, which follow the moves because records are changed in place.
  const EntityRecord& line = Face(model, FaceId::Front).Entities[0];
  const EntityRecord& arc = Face(model, FaceId::Right).Entities[0];

  ApplyZeroPoint(model, Axis::X, 1);
  EXPECT_EQ(line.X1, -50);
  EXPECT_EQ(line.X2, 50);
  EXPECT_EQ(arc.X1, 50);
  EXPECT_EQ(model.ZeroAlignX, ZeroAlign::Centre);

  // Going from step 1 to 2 adds only another -50; the move is relative to the stored alignment.
  ApplyZeroPoint(model, Axis::X, 2);
  EXPECT_EQ(line.X1, -100);
  ApplyZeroPoint(model, Axis::X, 0);
  EXPECT_EQ(line.X1, 0);
  EXPECT_EQ(line.X2, 100);
  EXPECT_EQ(model.ZeroAlignX, ZeroAlign::LowSide);

  EXPECT_EQ(Second(arc), (Triple{5, 30, 60}));         // radius and angles never move
  EXPECT_EQ(Face(model, FaceId::Right).OriginX, 100);  // nor do the origins
  EXPECT_EQ(line.Y1, 0);
}

// Half of 60 is taken off Y2, 60 - 30 = 30, although the size is -60.
TEST(ApplyZeroPoint, UsesTheSizeWithoutItsSignAndIgnoresForeignAlignments) {
  ModelState model = ModelWithLineAndArc();
  model.SizeY = -60;
  ApplyZeroPoint(model, Axis::Y, 1);
  EXPECT_EQ(Face(model, FaceId::Front).Entities[0].Y2, 30);

  model.SizeZ = 40;
  model.ZeroAlignZ = ZeroAlign{5};  // from an edited model file
  // From an unknown alignment no distance can be derived, so the points stay at Z 20 but the step
  // is stored. The next move, from 2 to 1, then adds 20.
  ApplyZeroPoint(model, Axis::Z, 2);
  EXPECT_EQ(Face(model, FaceId::Right).Entities[0].Z1, 20);
  EXPECT_EQ(model.ZeroAlignZ, ZeroAlign::HighSide);
  ApplyZeroPoint(model, Axis::Z, 1);
  EXPECT_EQ(Face(model, FaceId::Right).Entities[0].Z1, 40);
}

TEST(SyncZeroPointBars, SetsOnlyBarsWithAValidAlignment) {
  ModelState model;
  model.ZeroAlignX = ZeroAlign::HighSide, model.ZeroAlignY = ZeroAlign{7},
  model.ZeroAlignZ = ZeroAlign::LowSide;
  // An empty optional means that the bar has no valid position to take.
  EXPECT_EQ(SyncZeroPointBars(model), (std::array<std::optional<int>, 3>{2, std::nullopt, 0}));
}

// The boxes are converted and stored one by one: 120 is in before "abc" throws, and Z is not
// reached.
TEST(TakeSizeValues, KeepsTheSizesConvertedBeforeABadBox) {
  ModelState model;
  model.SizeX = 1, model.SizeY = 2, model.SizeZ = 3;
  EXPECT_THROW(TakeSizeValues(model, {"120", "abc", "40"}), ConversionError);
  EXPECT_EQ((Triple{model.SizeX, model.SizeY, model.SizeZ}), (Triple{120, 2, 3}));
  TakeSizeValues(model, {" 1.5", "2e1", "-3"});
  EXPECT_EQ((Triple{model.SizeX, model.SizeY, model.SizeZ}), (Triple{1.5, 20, -3}));
}

}  // namespace
}  // namespace kelvo
