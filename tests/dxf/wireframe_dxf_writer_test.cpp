// The wireframe DXF read back the way a host places it: every edge's ends where the model has
// them, with the host's Z up, and arcs running the model's way round.
#include "dxf/wireframe_dxf_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "io/model_file.h"
#include "standin/inserted_drawing.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using namespace testing;

std::array<double, 3> Host(const Point3& p) {
  return {p[0], p[2], p[1]};
}

void ExpectNear(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-9) << "coordinate " << i;
}

TEST(WriteWireframeDxf, TheHostPlacesEveryEdgeWhereTheModelHasIt) {
  ModelState model;
  LoadModel(model, SamplePath("bracket.csv"));
  Wireframe wireframe = ReconstructWireframe(model);
  wireframe.edges.front().certain = false;
  std::ostringstream out;
  ASSERT_TRUE(WriteWireframeDxf(wireframe, out));
  EXPECT_NE(out.str().find("  8\r\nKELVO-UNCERTAIN\r\n 62\r\n1\r\n"), std::string::npos);

  const std::vector<InsertedShape> shapes = ReadInsertedDrawing(out.str());
  ASSERT_EQ(shapes.size(), wireframe.edges.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const WireEdge& e = wireframe.edges[i];
    SCOPED_TRACE(i);
    if (e.shape == EdgeShape::Circle) {
      for (const auto& p : shapes[i].points) {
        const std::array<double, 3> c = Host(e.centre);
        EXPECT_NEAR(std::hypot(p[0] - c[0], p[1] - c[1], p[2] - c[2]), e.radius, 1e-9);
      }
      continue;
    }
    ExpectNear(shapes[i].points.front(), Host(e.from));
    ExpectNear(shapes[i].points.back(), Host(e.to));
    if (e.shape == EdgeShape::Arc) {
      // A quarter arc's middle lies on the side of its chord away from its centre.
      const auto& middle = shapes[i].points[shapes[i].points.size() / 2];
      const std::array<double, 3> c = Host(e.centre), a = Host(e.from), b = Host(e.to);
      double outward = 0;
      for (int k = 0; k < 3; ++k)
        outward += (middle[k] - (a[k] + b[k]) / 2) * ((a[k] + b[k]) / 2 - c[k]);
      EXPECT_GT(outward, 0);
    }
  }
}

TEST(WriteWireframeDxf, AnEmptyWireframeWritesTheSkeletonOnly) {
  std::ostringstream out;
  EXPECT_FALSE(WriteWireframeDxf(Wireframe{}, out));
  EXPECT_TRUE(ReadInsertedDrawing(out.str()).empty());
}

}  // namespace
}  // namespace kelvo
