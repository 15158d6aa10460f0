// The solid's faces as the host reads them back: the sides left visible are the seen edges of
// the solid, each once from either face, and none inside a face or along an edge nobody sees.
#include "dxf/solid_faces_dxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "dxf/wireframe_dxf_writer.h"
#include "standin/inserted_drawing.h"

namespace kelvo {
namespace {

using namespace testing;

using HostPointArray = std::array<double, 3>;
using Segment = std::pair<HostPointArray, HostPointArray>;  // ends in order

HostPointArray Host(const Point3& p) {
  return {p[0], p[2], p[1]};
}
Segment Undirected(HostPointArray a, HostPointArray b) {
  return a < b ? Segment{a, b} : Segment{b, a};
}

// A polyhedron from its faces' corners, each loop counter-clockwise seen from outside. The
// edge between the two corners `unseen` names, if any, has `seen` false.
Solid Polyhedron(std::vector<Point3> vertices, const std::vector<std::vector<int>>& loops,
                 std::pair<int, int> unseen) {
  Solid solid;
  solid.vertices = std::move(vertices);
  const std::pair<int, int> unseenKey = std::minmax(unseen.first, unseen.second);
  std::map<std::pair<int, int>, int> edgeOf;
  for (const std::vector<int>& loop : loops) {
    SolidFace face;
    Vector3 normal;  // Newell's: the loop's area vector
    std::vector<EdgeUse> uses;
    for (std::size_t k = 0; k < loop.size(); ++k) {
      const int from = loop[k], to = loop[(k + 1) % loop.size()];
      normal = normal + Cross(solid.vertices[from], solid.vertices[to]);
      const std::pair<int, int> key = std::minmax(from, to);
      auto [at, fresh] = edgeOf.emplace(key, static_cast<int>(solid.edges.size()));
      if (fresh) {
        SolidEdge edge;
        edge.from = from;
        edge.to = to;
        edge.seen = key != unseenKey;
        solid.edges.push_back(edge);
      }
      uses.push_back({at->second, solid.edges[at->second].from == from});
    }
    face.surface.normal = Unit(normal);
    face.surface.offset = Dot(face.surface.normal, solid.vertices[loop[0]]);
    face.loops.push_back(std::move(uses));
    solid.faces.push_back(std::move(face));
  }
  return solid;
}

// A 20 × 10 × 10 box whose top is two squares, split along x = 10 between corners 8 and 9.
Solid SplitBox(std::pair<int, int> unseen) {
  return Polyhedron({{0, 0, 0},
                     {20, 0, 0},
                     {20, 10, 0},
                     {0, 10, 0},
                     {0, 0, 10},
                     {20, 0, 10},
                     {20, 10, 10},
                     {0, 10, 10},
                     {10, 0, 10},
                     {10, 10, 10}},
                    {{0, 3, 2, 1},
                     {4, 8, 9, 7},
                     {8, 5, 6, 9},
                     {0, 1, 5, 8, 4},
                     {2, 3, 7, 9, 6},
                     {3, 0, 4, 7},
                     {1, 2, 6, 5}},
                    unseen);
}

struct SplitCase {
  const char* name;
  std::pair<int, int> unseen;
  int visibleEdges;
};

// The split between the two halves of the top, on one plane, is the edge nobody draws; seen,
// it shows like any other. An unseen edge on the box's rim hides one of its sides.
const SplitCase kSplitCases[] = {
    {"the split unseen", {8, 9}, 14},
    {"the split seen", {-1, -1}, 15},
    {"a rim edge unseen", {0, 1}, 14},
};

TEST(PutSolidFaces, TheVisibleSidesAreTheSeenEdgesFromBothFaces) {
  for (const SplitCase& row : kSplitCases) {
    SCOPED_TRACE(row.name);
    const Solid solid = SplitBox(row.unseen);
    std::ostringstream out;
    ASSERT_TRUE(WriteWireframeDxf(Wireframe{}, &solid, out));
    EXPECT_NE(out.str().find("3DFACE\r\n  8\r\nKELVO-FACES\r\n"), std::string::npos);

    std::map<Segment, int> shown;
    for (const InsertedShape& shape : ReadInsertedDrawing(out.str())) {
      ASSERT_TRUE(shape.faceSide);
      ASSERT_EQ(shape.points.size(), 2u);
      ++shown[Undirected(shape.points[0], shape.points[1])];
    }
    std::map<Segment, int> expected;
    for (const SolidEdge& edge : solid.edges) {
      if (edge.seen)
        expected[Undirected(Host(solid.vertices[edge.from]), Host(solid.vertices[edge.to]))] = 2;
    }
    EXPECT_EQ(expected.size(), static_cast<std::size_t>(row.visibleEdges));
    EXPECT_EQ(shown, expected);
  }
}

}  // namespace
}  // namespace kelvo
