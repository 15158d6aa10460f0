// The bracket's solid in the 3D view: triangles that enclose its volume and face out once taken
// back from scene to model coordinates, lit by normals that point the way their corners turn,
// and the edges one sees drawn over the dimmed views.
#include "view/solid_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "io/model_file.h"
#include "solid/solid_mesh.h"
#include "standin/test_files.h"
#include "view/scene_rebuild.h"
#include "view/wireframe_scene.h"

namespace kelvo {
namespace {

using namespace testing;

Point3 ModelPoint(const ScenePoint& p, double scale) {
  return {p.x * scale, p.y * scale, -p.z * scale};
}

double LinesLength(const std::vector<SceneLine>& lines, std::size_t first, double scale) {
  double length = 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    length += Distance(ModelPoint(lines[i].from, scale), ModelPoint(lines[i].to, scale));
  }
  return length;
}

double EdgeLength(const Solid& solid, const SolidEdge& edge) {
  const Point3& from = solid.vertices[static_cast<std::size_t>(edge.from)];
  const Point3& to = solid.vertices[static_cast<std::size_t>(edge.to)];
  if (!edge.arc) return Distance(from, to);
  const auto angle = [&](const Point3& p) {
    const Vector3 off = p - edge.centre;
    return std::atan2(off[static_cast<std::size_t>((edge.axis + 2) % 3)],
                      off[static_cast<std::size_t>((edge.axis + 1) % 3)]);
  };
  double sweep = angle(to) - angle(from);
  if (sweep <= 0) sweep += 2 * std::numbers::pi;
  return edge.radius * sweep;
}

double SeenEdgesLength(const Solid& solid) {
  return std::accumulate(
      solid.edges.begin(), solid.edges.end(), 0.0,
      [&](double sum, const SolidEdge& e) { return e.seen ? sum + EdgeLength(solid, e) : sum; });
}

class SolidSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadModel(model_, SamplePath("bracket.csv"));
    const SolidCandidates candidates = ReconstructSolids(model_);
    ASSERT_EQ(candidates.solids.size(), 1u);
    solid_ = candidates.solids.front();
    RebuildScene(model_, views_);
  }

  ModelState model_;
  Solid solid_;
  Scene views_;
};

TEST_F(SolidSceneTest, TheTrianglesEncloseTheSolidWithinTheChordErrorAndFaceOut) {
  Scene scene = views_;
  OverlaySolid(model_, solid_, scene);
  ASSERT_FALSE(scene.triangles.empty());

  const double scale = model_.Scale;
  std::vector<MeshTriangle> inModel;
  for (const SceneTriangle& t : scene.triangles) {
    // Mirrored back through the scene's reversed Z, the corners turn the other way again.
    inModel.push_back({ModelPoint(t.a, scale), ModelPoint(t.c, scale), ModelPoint(t.b, scale)});
    const Vector3 a{t.a.x, t.a.y, t.a.z}, b{t.b.x, t.b.y, t.b.z}, c{t.c.x, t.c.y, t.c.z};
    const Vector3 normal{t.normal.x, t.normal.y, t.normal.z};
    EXPECT_NEAR(Length(normal), 1, 1e-5);
    // Lit from the side the corners turn counter-clockwise on: the outside.
    EXPECT_GT(Dot(Unit(Cross(b - a, c - a)), normal), 0.99);
    EXPECT_EQ(t.color, kSolidFaceColor);
  }
  // Chords inside or outside a cylinder move its volume by at most the chord error times its
  // area; everything flat stays where it is.
  double curvedArea = 0;
  for (const SolidFace& face : solid_.faces) {
    if (face.surface.kind == SurfaceKind::Cylinder) curvedArea += face.area;
  }
  ASSERT_GT(curvedArea, 0);
  EXPECT_NEAR(MeshVolume(inModel), solid_.volume, kSolidChordScene * scale * curvedArea);
  EXPECT_NEAR(solid_.volume, 148321.9, 0.1);
}

TEST_F(SolidSceneTest, TheEdgesOneSeesAreDrawnOverTheDimmedViews) {
  Scene scene = views_;
  OverlaySolid(model_, solid_, scene);
  ASSERT_GT(scene.lines.size(), views_.lines.size());
  for (std::size_t i = 0; i < views_.lines.size(); ++i) {
    EXPECT_FLOAT_EQ(scene.lines[i].color.green, views_.lines[i].color.green * kDimmedViews);
  }
  for (std::size_t i = 0; i < views_.rings.size(); ++i) {
    EXPECT_FLOAT_EQ(scene.rings[i].emission.red, views_.rings[i].emission.red * kDimmedViews);
  }
  EXPECT_EQ(scene.rings.size(), views_.rings.size());
  EXPECT_EQ(scene.markers.size(), views_.markers.size());
  for (std::size_t i = views_.lines.size(); i < scene.lines.size(); ++i) {
    EXPECT_EQ(scene.lines[i].color, kSolidEdgeColor);
    EXPECT_TRUE(scene.lines[i].visible);
  }
  // Arcs as chords are shorter than the arcs, by little.
  const double drawn = LinesLength(scene.lines, views_.lines.size(), model_.Scale);
  const double seen = SeenEdgesLength(solid_);
  EXPECT_LE(drawn, seen + 1e-6 * seen);
  EXPECT_GT(drawn, seen * 0.999);

  // An edge between two faces of one surface is not drawn.
  Solid smooth = solid_;
  const auto arc = std::find_if(smooth.edges.begin(), smooth.edges.end(),
                                [](const SolidEdge& e) { return e.arc && e.seen; });
  ASSERT_NE(arc, smooth.edges.end());
  arc->seen = false;
  Scene without = views_;
  OverlaySolid(model_, smooth, without);
  EXPECT_LT(without.lines.size(), scene.lines.size());
  EXPECT_NEAR(LinesLength(without.lines, views_.lines.size(), model_.Scale),
              drawn - EdgeLength(solid_, *arc), seen * 1e-3);
}

TEST_F(SolidSceneTest, AModelWithoutScaleGetsNothing) {
  model_.Scale = 0;
  Scene scene;
  RebuildScene(model_, scene);
  OverlaySolid(model_, solid_, scene);
  EXPECT_TRUE(scene.triangles.empty());
  EXPECT_TRUE(scene.lines.empty());

  // A rebuild takes the triangles away again.
  model_.Scale = 30;
  OverlaySolid(model_, solid_, scene);
  ASSERT_FALSE(scene.triangles.empty());
  RebuildScene(model_, scene);
  EXPECT_TRUE(scene.triangles.empty());
}

}  // namespace
}  // namespace kelvo
