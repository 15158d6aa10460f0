// Points found again by where they lie: a hash of cells (squares or cubes) of one size, so that
// a lookup looks at the few cells around a point, never at every point.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/point2.h"
#include "geometry/vector3.h"

namespace kelvo {

// The cell of `value` in cells of `size`, saturating far out: a coordinate too large for any
// drawing shares its cell rather than overflow; NaN falls in cell 0.
std::int64_t CellIndex(double value, double size);

// One key for a cell's indexes. Different cells may share a key: each point keeps its cell, and
// a lookup takes only the points of the cells it visits.
std::uint64_t CellKey(const std::int64_t* cell, std::size_t dimensions);

template <typename Point, std::size_t Dimensions>
class PointHash {
 public:
  // `cellSize` is best about the distance most lookups ask for.
  explicit PointHash(double cellSize) : cellSize_(cellSize) {}

  // Stores `p` and returns its id; ids count up from 0.
  int Add(const Point& p) {
    const int id = static_cast<int>(points_.size());
    points_.push_back(p);
    Cell cell;
    for (std::size_t i = 0; i < Dimensions; ++i) cell[i] = CellIndex(p[i], cellSize_);
    cells_[CellKey(cell.data(), Dimensions)].push_back({cell, id});
    return id;
  }

  // The ids of the stored points within `distance` of `p`, nearest first.
  std::vector<int> Within(const Point& p, double distance) const {
    std::vector<std::pair<double, int>> found;
    ForEachNear(p, distance, [&](int id, double d) { found.emplace_back(d, id); });
    std::sort(found.begin(), found.end());
    std::vector<int> ids;
    ids.reserve(found.size());
    for (const auto& [d, id] : found) ids.push_back(id);
    return ids;
  }

  // The stored point nearest to `p` within `distance`.
  std::optional<int> Nearest(const Point& p, double distance) const {
    std::optional<int> best;
    double bestDistance = 0;
    ForEachNear(p, distance, [&](int id, double d) {
      if (!best || d < bestDistance || (d == bestDistance && id < *best))
        best = id, bestDistance = d;
    });
    return best;
  }

  // The stored point nearest to `p` within `distance`, or `p` newly stored: points merged.
  int Merge(const Point& p, double distance) {
    if (const std::optional<int> found = Nearest(p, distance)) return *found;
    return Add(p);
  }

  const std::vector<Point>& Points() const { return points_; }

 private:
  template <typename Visit>
  void ForEachNear(const Point& p, double distance, Visit&& visit) const {
    const auto reach = static_cast<std::int64_t>(std::ceil(distance / cellSize_));
    Cell low, cell;
    for (std::size_t i = 0; i < Dimensions; ++i) {
      low[i] = CellIndex(p[i], cellSize_) - reach;
      cell[i] = low[i];
    }
    // Every cell of the box around p's cell, as an odometer over the dimensions.
    while (true) {
      const auto found = cells_.find(CellKey(cell.data(), Dimensions));
      if (found != cells_.end()) {
        for (const Entry& entry : found->second) {
          if (entry.cell != cell) continue;
          const double d = Distance(points_[entry.id], p);
          if (d <= distance) visit(entry.id, d);
        }
      }
      std::size_t i = 0;
      for (; i < Dimensions; ++i) {
        if (++cell[i] <= low[i] + 2 * reach) break;
        cell[i] = low[i];
      }
      if (i == Dimensions) break;
    }
  }

  using Cell = std::array<std::int64_t, Dimensions>;
  struct Entry {
    Cell cell;
    int id;
  };

  double cellSize_;
  std::vector<Point> points_;
  std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
};

using PointHash2 = PointHash<Point2, 2>;
using PointHash3 = PointHash<Point3, 3>;

}  // namespace kelvo
