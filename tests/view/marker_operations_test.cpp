// Marker size, nudge and origin step acting on the scene's markers until the next rebuild.
#include "view/marker_operations.h"

#include <gtest/gtest.h>

#include "edit/face_moves.h"
#include "model/failures.h"
#include "standin/model_builders.h"
#include "view/scene_rebuild.h"

namespace kelvo {
namespace {

using namespace testing;

struct Fixture {
  Fixture() {
    model.Scale = 10;
    FaceSlot& right = Face(model, FaceId::Right);
    right.Entities = {LineRecord(0, 0, 0, 0, 10, 10)};
    right.UMax = 40, right.VMax = 20;
    right.OriginX = 100;
    RebuildScene(model, scene);
  }
  const SceneMarker& RightMarker() {
    const SceneMarker* marker = MarkerOf(scene, FaceId::Right);
    EXPECT_NE(marker, nullptr);
    return *marker;
  }
  ModelState model;
  Scene scene;
};

TEST(SetMarkerSize, ResizesTheMarkerOfAFilledFaceOnly) {
  Fixture f;
  SetMarkerSize(f.model, f.scene, FaceId::Right, 10);
  EXPECT_FLOAT_EQ(f.RightMarker().radius, 1.01f);
  SetMarkerSize(f.model, f.scene, FaceId::Left, 10);  // empty: no marker to resize
  EXPECT_EQ(f.scene.markers.size(), 1u);

  RebuildScene(f.model, f.scene);
  EXPECT_EQ(f.RightMarker().radius, 0.01f);
}

TEST(NudgeOriginMarker, MovesTheMarkerInSceneUnitsAndNothingElse) {
  Fixture f;
  const ScenePoint start = f.RightMarker().centre;
  NudgeOriginMarker(f.model, f.scene, FaceId::Right, "1", "-2", "0.5");
  EXPECT_EQ(f.RightMarker().centre, (ScenePoint{start.x + 1, start.y - 2, start.z + 0.5f}));
  EXPECT_EQ(Face(f.model, FaceId::Right).OriginX, 100);

  EXPECT_THROW(NudgeOriginMarker(f.model, f.scene, FaceId::Right, "1", "1", "Z"), ConversionError);
  EXPECT_EQ(f.RightMarker().centre, (ScenePoint{start.x + 1, start.y - 2, start.z + 0.5f}));

  RebuildScene(f.model, f.scene);
  EXPECT_EQ(f.RightMarker().centre, start);
}

// The origin step's handler: the model's step, then the marker's.
bool StepOriginAndMarker(ModelState& model, Scene& scene, FaceId id) {
  if (!StepFaceOrigin(model, id)) return false;
  PlaceMarkerAtOrigin(model, scene, id);
  return true;
}

TEST(PlaceMarkerAtOrigin, PutsTheMarkerAtTheNewOriginsScenePoint) {
  Fixture f;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(StepOriginAndMarker(f.model, f.scene, FaceId::Right));
  // Third position on the right face: model Z = 20, Y = 20, held as OriginZ = -20.
  EXPECT_EQ(f.RightMarker().centre, (ScenePoint{10, 2, -2}));

  Scene noScene;
  ModelState withoutRebuild = f.model;  // its marker index points past an empty scene
  EXPECT_TRUE(StepOriginAndMarker(withoutRebuild, noScene, FaceId::Right));
  EXPECT_FALSE(StepOriginAndMarker(f.model, f.scene, FaceId::Top));
}

}  // namespace
}  // namespace kelvo
