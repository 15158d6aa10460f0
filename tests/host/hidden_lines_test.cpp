// The stand-in host's hidden-line drawing of inserted faces.
#include "standin/hidden_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvo::testing {
namespace {

using Point = std::array<double, 3>;

std::string FaceText(const std::array<Point, 4>& corners) {
  std::string text = "0\n3DFACE\n8\nKELVO-FACES\n";
  for (int k = 0; k < 4; ++k) {
    for (int axis = 0; axis < 3; ++axis) {
      text += std::to_string(10 * (axis + 1) + k) + "\n" + std::to_string(corners[k][axis]) + "\n";
    }
  }
  return text + "70\n0\n";
}

double Length(const std::vector<InsertedShape>& pieces) {
  double length = 0;
  for (const InsertedShape& piece : pieces) {
    for (std::size_t k = 1; k < piece.points.size(); ++k) {
      const Point &a = piece.points[k - 1], &b = piece.points[k];
      length += std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    }
  }
  return length;
}

// A unit cube seen from the corner (1, 0, 1) outwards: the three edges at the far corner
// (0, 1, 0) are hidden over their whole length, the nine others seen whole.
TEST(VisiblePieces, ACubeHidesTheEdgesAtItsFarCorner) {
  const auto face = [](int axis, double at) {
    std::array<Point, 4> corners;
    const double square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      corners[k][axis] = at;
      corners[k][(axis + 1) % 3] = square[k][0];
      corners[k][(axis + 2) % 3] = square[k][1];
    }
    return FaceText(corners);
  };
  std::string cube;
  for (int axis = 0; axis < 3; ++axis) cube += face(axis, 0) + face(axis, 1);
  cube += "0\nEOF\n";
  const std::vector<InsertedFace> faces = ReadInsertedFaces(cube);
  ASSERT_EQ(faces.size(), 6u);

  const Point viewer{1, -1, 1}, far{0, 1, 0};
  const std::vector<InsertedShape> sides = ReadInsertedDrawing(cube);
  ASSERT_EQ(sides.size(), 24u);  // each edge from both its faces
  for (const InsertedShape& side : sides) {
    const bool atFar = side.points.front() == far || side.points.back() == far;
    const std::vector<InsertedShape> pieces = VisiblePieces({side}, faces, viewer, 0.01, 1e-6);
    EXPECT_NEAR(Length(pieces), atFar ? 0 : 1, 1e-9);
    for (const InsertedShape& piece : pieces) EXPECT_TRUE(piece.faceSide);
  }
}

// A line passing behind a face is cut where the face covers it.
TEST(VisiblePieces, ALineBehindAFaceIsCutWhereTheFaceCoversIt) {
  const std::vector<InsertedFace> square = {{Point{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
  InsertedShape line;
  line.points = {{-1, 1, 0.5}, {2, 1, 0.5}};  // behind the square, seen from -y
  const std::vector<InsertedShape> pieces = VisiblePieces({line}, square, {0, -1, 0}, 0.01, 1e-6);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].points.back()[0], 0, 0.01);
  EXPECT_NEAR(pieces[1].points.front()[0], 1, 0.01);
  EXPECT_NEAR(Length(pieces), 2, 0.02);
}

}  // namespace
}  // namespace kelvo::testing
