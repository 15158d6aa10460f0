// The match tolerance follows the model's size beyond the everyday band, and a model drawn at
// another scale gives the same edges at that scale.
#include "wireframe/tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "io/model_file.h"
#include "standin/test_files.h"
#include "wireframe/wireframe.h"

namespace kelvo::wireframe {
namespace {

TEST(MatchToleranceForSize, EverydaySizesKeepTheDefaultAndOthersScaleWithTheSize) {
  const struct {
    double size, tolerance;
  } cases[] = {
      {0.1, 1e-4},
      {1, 1e-3},
      {10, 0.01},
      {55, 0.01},
      {1000, 0.01},
      {1e4, 0.1},
      {1e5, 1},
      {0, kEverydayMatch},
      {-3, kEverydayMatch},
      {std::numeric_limits<double>::infinity(), kEverydayMatch},
      {std::numeric_limits<double>::quiet_NaN(), kEverydayMatch},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(MatchToleranceForSize(c.size), c.tolerance, c.tolerance * 1e-12) << c.size;
  }
}

ModelState Scaled(const ModelState& model, double factor) {
  ModelState scaled = model;
  for (FaceSlot& face : scaled.Faces) {
    for (EntityRecord& r : face.Entities) {
      r.X1 *= factor, r.Y1 *= factor, r.Z1 *= factor;
      if (r.Kind == EntityKind::Line) {
        r.X2 *= factor, r.Y2 *= factor, r.Z2 *= factor;
      } else {
        r.X2 *= factor;  // the radius; the angles stay
      }
    }
  }
  return scaled;
}

TEST(ReconstructWireframe, TheBracketDrawnAtAHundredthOrAHundredTimesGivesItsEdgesScaled) {
  ModelState bracket;
  LoadModel(bracket, kelvo::testing::SamplePath("bracket.csv"));
  const Wireframe original = ReconstructWireframe(bracket);
  ASSERT_FALSE(original.edges.empty());
  for (const double factor : {0.01, 100.0}) {
    const Wireframe scaled = ReconstructWireframe(Scaled(bracket, factor));
    ASSERT_EQ(scaled.edges.size(), original.edges.size()) << factor;
    EXPECT_EQ(scaled.unexplained.size(), original.unexplained.size()) << factor;
    // Each edge of the scaled model is an edge of the original, scaled.
    for (const WireEdge& e : scaled.edges) {
      const auto same = [&](const WireEdge& o) {
        const double slack = 1e-9 * factor * 1000;
        const auto near = [&](const Point3& p, const Point3& q) {
          return Distance(p, factor * q) <= slack;
        };
        const bool ends = (near(e.from, o.from) && near(e.to, o.to)) ||
                          (o.shape == EdgeShape::Line && near(e.from, o.to) && near(e.to, o.from));
        return e.shape == o.shape && e.certain == o.certain && ends && near(e.centre, o.centre) &&
               std::abs(e.radius - factor * o.radius) <= slack;
      };
      EXPECT_TRUE(std::any_of(original.edges.begin(), original.edges.end(), same)) << factor;
    }
  }
}

}  // namespace
}  // namespace kelvo::wireframe
