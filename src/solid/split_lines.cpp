#include "solid/split_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "geometry/spatial_hash.h"
#include "wireframe/coverage.h"

namespace kelvo::solid {

namespace {

// The vertices on lines parallel to each axis, so that a line finds those it passes over
// without looking at all of them. Lines in no axis direction look at all of them: they are few.
class VerticesByAxisLine {
 public:
  VerticesByAxisLine(const std::vector<Point3>& vertices, double cell)
      : vertices_(vertices), cell_(cell) {
    for (int axis = 0; axis < 3; ++axis)
      for (std::size_t id = 0; id < vertices.size(); ++id)
        lines_[Key(axis, Cell(vertices[id], axis, 1), Cell(vertices[id], axis, 2))].push_back(
            static_cast<int>(id));
  }

  // The vertices strictly between a line's ends and within `tolerance` of it, from `from` on.
  std::vector<int> Inside(int from, int to, double tolerance) const {
    const Point3& a = vertices_[from];
    const Vector3 span = vertices_[to] - a;
    const double length = Length(span);
    if (length <= 2 * tolerance) return {};
    const Vector3 along = (1 / length) * span;
    std::vector<std::pair<double, int>> found;
    auto consider = [&](int id) {
      if (id == from || id == to) return;
      const Vector3 off = vertices_[id] - a;
      const double at = Dot(off, along);
      if (at <= tolerance || at >= length - tolerance) return;
      if (Length(off - at * along) > tolerance) return;
      found.emplace_back(at, id);
    };
    int axis = -1;
    for (int i = 0; i < 3; ++i)
      if (std::abs(span[(i + 1) % 3]) <= tolerance && std::abs(span[(i + 2) % 3]) <= tolerance)
        axis = i;
    if (axis < 0) {
      for (std::size_t id = 0; id < vertices_.size(); ++id) consider(static_cast<int>(id));
    } else {
      const std::int64_t u = Cell(a, axis, 1), v = Cell(a, axis, 2);
      for (std::int64_t du = -1; du <= 1; ++du)
        for (std::int64_t dv = -1; dv <= 1; ++dv) {
          const auto it = lines_.find(Key(axis, u + du, v + dv));
          if (it == lines_.end()) continue;
          for (const int id : it->second) consider(id);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<int> ids;
    for (const auto& [at, id] : found) ids.push_back(id);
    return ids;
  }

 private:
  std::int64_t Cell(const Point3& p, int axis, int turn) const {
    return CellIndex(p[(axis + turn) % 3], cell_);
  }
  static std::uint64_t Key(int axis, std::int64_t u, std::int64_t v) {
    const std::int64_t cell[] = {axis, u, v};
    return CellKey(cell, 3);
  }

  const std::vector<Point3>& vertices_;
  double cell_;
  std::unordered_map<std::uint64_t, std::vector<int>> lines_;
};

}  // namespace

wireframe::CertainEdges SplitLinesAtVertices(const wireframe::ViewSet& views,
                                             wireframe::CertainEdges certain, double tolerance) {
  const VerticesByAxisLine onLines(certain.vertices, 8 * tolerance);
  std::vector<wireframe::CandidateEdge> pieces;
  bool cut = false;
  for (const wireframe::CandidateEdge& edge : certain.edges) {
    if (edge.curve) {
      pieces.push_back(edge);
      continue;
    }
    wireframe::CandidateEdge piece = edge;
    for (const int inside : onLines.Inside(edge.a, edge.b, tolerance)) {
      piece.b = inside;
      pieces.push_back(piece);
      piece.a = inside;
      cut = true;
    }
    piece.b = edge.b;
    pieces.push_back(piece);
  }
  if (!cut) return certain;
  certain.edges = std::move(pieces);
  certain.coverage = wireframe::FindCoverage(views, certain.ids, certain.vertices, certain.edges);
  return certain;
}

}  // namespace kelvo::solid
