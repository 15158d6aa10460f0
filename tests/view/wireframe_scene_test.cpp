// The wireframe over the box of views: the views dimmed, edges in their colours, arcs lying on
// the view arcs they came from, stray elements marked.
#include "view/wireframe_scene.h"

#include <gtest/gtest.h>

#include "io/model_file.h"
#include "standin/model_builders.h"
#include "standin/test_files.h"
#include "view/scene_rebuild.h"

namespace kelvo {
namespace {

using namespace testing;

TEST(OverlayWireframe, DrawsTheEdgesOverTheDimmedViewsWithArcsOnTheirViewArcs) {
  ModelState model;
  LoadModel(model, SamplePath("bracket.csv"));
  EntityRecord stray = LineRecord(40, 20, 0, 70, 40, 0);
  std::vector<EntityRecord>& front = Face(model, FaceId::Front).Entities;
  stray.Layer = front.front().Layer;
  front.push_back(stray);
  const Wireframe wireframe = ReconstructWireframe(model);
  ASSERT_EQ(wireframe.unexplained.size(), 1u);

  Scene views;
  RebuildScene(model, views);
  Scene scene = views;
  OverlayWireframe(model, wireframe, scene);

  ASSERT_EQ(scene.lines.size(), views.lines.size() + 22);
  ASSERT_EQ(scene.rings.size(), views.rings.size() + 16);
  EXPECT_EQ(scene.markers.size(), views.markers.size());
  // The stray line is the front face's last line: marked, not dimmed.
  const SceneFaceRange& frontRange = scene.faces.front();
  ASSERT_EQ(frontRange.face, FaceId::Front);
  EXPECT_EQ(scene.lines[frontRange.firstLine + frontRange.lineCount - 1].color, kUnexplainedColor);
  EXPECT_FLOAT_EQ(scene.lines[frontRange.firstLine].color.red,
                  views.lines[frontRange.firstLine].color.red * kDimmedViews);
  for (std::size_t i = views.lines.size(); i < scene.lines.size(); ++i) {
    EXPECT_EQ(scene.lines[i].color, kCertainEdgeColor);
  }
  // The upright's rounded corners, at both its depths, run as the front view's arcs do.
  int matched = 0;
  for (std::size_t i = views.rings.size(); i < scene.rings.size(); ++i) {
    const SceneRing& wire = scene.rings[i];
    if (wire.sweepAngle == 360 || wire.plane != RingPlane::Upright) continue;
    for (std::uint32_t k = frontRange.firstRing; k < frontRange.firstRing + frontRange.ringCount;
         ++k) {
      const SceneRing& drawn = views.rings[k];
      matched += drawn.centre.x == wire.centre.x && drawn.centre.y == wire.centre.y &&
                 drawn.startAngle == wire.startAngle && drawn.sweepAngle == wire.sweepAngle;
    }
  }
  EXPECT_EQ(matched, 4);
}

}  // namespace
}  // namespace kelvo
