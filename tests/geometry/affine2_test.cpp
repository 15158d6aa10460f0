// Affine maps: composition, mirrors and similarity.
#include "geometry/affine2.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kelvo {
namespace {

// Checks Affine2 with three fixed maps: a shear with translation, a turn with translation and a
// mirror. They are combined by Compose and probed through points, vectors, determinants and
// IsSimilarity.
const Affine2 kShear{1, 0.5, 0, 1, 3, -2};
const Affine2 kTurnAndMove = Compose(Affine2::Translation({4, -1}), Affine2::Rotation(0.7));
const Affine2 kMirror = Affine2::Scale(1, -1);

TEST(Affine2, ComposeAppliesTheInnerMapFirst) {
  const Point2 p{1.5, -0.25};
  // The first two pairs use the same maps in both orders. These maps do not commute, so a Compose
  // with its arguments exchanged would fail.
  for (const auto& [outer, inner] : {std::pair{kShear, kTurnAndMove},
                                     std::pair{kTurnAndMove, kShear}, std::pair{kMirror, kShear}}) {
    const Point2 twice = outer.ApplyToPoint(inner.ApplyToPoint(p));
    const Point2 once = Compose(outer, inner).ApplyToPoint(p);
    EXPECT_NEAR(once.u, twice.u, 1e-12);
    EXPECT_NEAR(once.v, twice.v, 1e-12);
    // Vectors are differences of points: no translation.
    const Point2 w{0.3, 0.8};
    const Point2 moved = Compose(outer, inner).ApplyToVector(w);
    // The translation cancels in the difference of two mapped points.
    const Point2 expected = Compose(outer, inner).ApplyToPoint(p + w) - once;
    EXPECT_NEAR(moved.u, expected.u, 1e-12);
    EXPECT_NEAR(moved.v, expected.v, 1e-12);
    EXPECT_NEAR(Compose(outer, inner).Determinant(), outer.Determinant() * inner.Determinant(),
                1e-12);
  }
}

TEST(Affine2, DeterminantIsNegativeExactlyForMirrors) {
  EXPECT_NEAR(kTurnAndMove.Determinant(), 1, 1e-15);
  EXPECT_LT(kMirror.Determinant(), 0);
  EXPECT_LT(Compose(kTurnAndMove, kMirror).Determinant(), 0);
  // Two mirrors restore the orientation, so the sign is positive again.
  EXPECT_GT(Compose(kMirror, kMirror).Determinant(), 0);
}

// The matrix columns must have equal length and be perpendicular. With 1, 0.6, 0, 0.8 the columns
// (1, 0) and (0.6, 0.8) both have length 1, but their dot product is 0.6. The zero matrix meets
// both conditions and still has to be refused.
TEST(Affine2, SimilarityIsUniformScaleAndTurnPerhapsMirrored) {
  const struct {
    const char* name;
    Affine2 map;
    bool similar;
  } cases[] = {
      {"turn and move", kTurnAndMove, true},
      {"scaled turn", Compose(Affine2::Scale(3, 3), Affine2::Rotation(2)), true},
      {"mirrored turn", Compose(kMirror, kTurnAndMove), true},
      {"within tolerance", Affine2::Scale(1, 1 + 1e-10), true},
      {"non-uniform", Affine2::Scale(2, 1), false},
      {"just beyond tolerance", Affine2::Scale(1, 1 + 1e-7), false},
      {"shear", kShear, false},
      {"equal columns, not perpendicular", Affine2{1, 0.6, 0, 0.8, 0, 0}, false},
      {"collapse", Affine2{0, 0, 0, 0, 1, 1}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.map.IsSimilarity(1e-9), c.similar) << c.name;
}

}  // namespace
}  // namespace kelvo
