#include "solid/outline_covers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kelvo::solid {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Whether a patch's angles reach `angle` (either end included).
bool Reaches(const Patch& patch, double angle, double slack) {
  for (const double turn : {0.0, kTwoPi}) {
    const double a = angle + turn;
    if (a >= patch.angle0 - slack && a <= patch.angle1 + slack) return true;
  }
  return false;
}

// The depth ranges of a face at one angle, runs of touching patches joined.
std::vector<std::pair<double, double>> DepthsAt(const Face& face, double angle, double slack) {
  std::vector<std::pair<double, double>> ranges;
  for (const Patch& patch : face.patches)
    if (Reaches(patch, angle, slack)) ranges.emplace_back(patch.depth0, patch.depth1);
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<double, double>> joined;
  for (const auto& range : ranges) {
    if (!joined.empty() && range.first <= joined.back().second + 1e-9)
      joined.back().second = std::max(joined.back().second, range.second);
    else
      joined.push_back(range);
  }
  return joined;
}

}  // namespace

wireframe::Coverage CoverageWithOutlines(const wireframe::ViewSet& views,
                                         const wireframe::CertainEdges& certain,
                                         const FaceSet& faces, std::vector<Outline>& outlines) {
  wireframe::Coverage coverage = certain.coverage;
  std::vector<Point3> points;
  std::vector<wireframe::CandidateEdge> lines;
  std::vector<int> lineView;
  for (std::size_t f = 0; f < faces.faces.size(); ++f) {
    const Face& face = faces.faces[f];
    const Surface& surface = faces.surfaces[face.surface];
    if (surface.kind != SurfaceKind::Cylinder) continue;
    const int a = surface.axis;
    for (const int d : views.Present()) {
      if (d == a) continue;
      // Lines of sight along d graze the cylinder where its normal is across both.
      const Vector3 across = Cross(AxisVector(a), AxisVector(d));
      for (const double side : {1.0, -1.0}) {
        const Point3 rim = surface.centre + (side * surface.radius) * across;
        const double angle = AngleAbout(surface.centre, a, rim);
        for (const auto& [t0, t1] : DepthsAt(face, angle, 1e-9)) {
          Point3 p0 = rim, p1 = rim;
          p0[a] = t0, p1[a] = t1;
          const int first = static_cast<int>(points.size());
          points.push_back(p0);
          points.push_back(p1);
          lines.push_back({first, first + 1, std::nullopt, false});
          lineView.push_back(d);
          outlines.push_back({static_cast<int>(f), 0.5 * (p0 + p1)});
        }
      }
    }
  }
  if (lines.empty()) return coverage;
  const wireframe::Coverage grazing = wireframe::FindCoverage(views, certain.ids, points, lines);
  // Only in the view it grazes is the line an outline; elsewhere it lies on the face.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int d = lineView[k];
    const int low = certain.ids.Segment(d, 0);
    const int high = low + static_cast<int>(views.View(d).segments.size());
    for (const wireframe::Cover& cover : grazing.CoversOf(static_cast<int>(k))) {
      if (cover.element < low || cover.element >= high) continue;
      coverage.coverList.push_back(cover);
    }
    coverage.coverStart.push_back(static_cast<int>(coverage.coverList.size()));
  }
  wireframe::CountStretches(coverage, certain.ids.Count());
  return coverage;
}

}  // namespace kelvo::solid
