// The spatial hash: every point within the distance asked, nearest first, however the points
// fall across cells.
#include "geometry/spatial_hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kelvo {
namespace {

TEST(PointHash, WithinFindsWhatAScanFindsNearestFirst) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-1, 1);
  PointHash3 hash(0.1);
  std::vector<Point3> points;
  for (int i = 0; i < 2000; ++i) {
    points.push_back({coordinate(random), coordinate(random), coordinate(random)});
    EXPECT_EQ(hash.Add(points.back()), i);
  }
  for (const double distance : {0.05, 0.1, 0.25}) {
    for (int q = 0; q < 50; ++q) {
      const Point3 p{coordinate(random), coordinate(random), coordinate(random)};
      std::vector<int> scan;
      for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (Distance(points[i], p) <= distance) scan.push_back(i);
      }
      std::stable_sort(scan.begin(), scan.end(), [&](int a, int b) {
        return Distance(points[a], p) < Distance(points[b], p);
      });
      EXPECT_EQ(hash.Within(p, distance), scan) << distance;
      EXPECT_EQ(hash.Nearest(p, distance),
                scan.empty() ? std::nullopt : std::optional<int>(scan.front()));
    }
  }
}

TEST(PointHash, MergeTakesTheNearestStoredPointAndOddCoordinatesStayHarmless) {
  PointHash2 hash(0.01);
  const int a = hash.Add({0, 0}), b = hash.Add({0.015, 0});
  EXPECT_EQ(hash.Merge({0.009, 0}, 0.01), b) << "nearer to b, though a is within reach";
  EXPECT_EQ(hash.Merge({-0.004, 0}, 0.01), a);
  EXPECT_EQ(hash.Merge({0.5, 0.5}, 0.01), 2);
  EXPECT_EQ(hash.Points().size(), 3u);
  // Far out and not a number: kept and found again by id, never a crash or a wrong merge.
  const int far = hash.Add({1e300, -1e300});
  EXPECT_EQ(hash.Nearest({1e300, -1e300}, 0.01), far);
  hash.Add({std::nan(""), 0});
  EXPECT_EQ(hash.Nearest({0, 0}, 0.001), a);
}

}  // namespace
}  // namespace kelvo
