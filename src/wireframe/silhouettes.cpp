// SilhouetteEnds.
#include "wireframe/silhouettes.h"

#include <array>
#include <cmath>

namespace kelvo::wireframe {

std::vector<SilhouetteEnd> SilhouetteEnds(const ViewSet& views, const CurvePiece& piece) {
  std::vector<SilhouetteEnd> ends;
  const double tolerance = views.Tolerance();
  const ViewDrawing& own = views.View(piece.view);
  const Point3 axis = AxisVector(static_cast<std::size_t>(piece.view));
  for (const int i : views.Present()) {
    if (i == piece.view) continue;
    const int shared = 3 - piece.view - i;
    const bool sharedIsU = CoordinateAlong(own.axes, shared) == 0;
    for (const double extreme : sharedIsU ? std::array{0.0, 180.0} : std::array{90.0, 270.0}) {
      const bool reaches =
          (extreme >= piece.from - kSameComputed && extreme <= piece.to + kSameComputed) ||
          (extreme == 0.0 && piece.to >= 360 - kSameComputed);
      if (!reaches) continue;
      const Point3 top =
          Lift(own.axes, PointOnCurve(own.curves[piece.curve], extreme), piece.depth);
      const Point2 q = views.In(i, top);
      const ViewDrawing& other = views.View(i);
      for (const int s : views.Graph(i).SegmentsThrough(q)) {
        const ViewSegment& seg = other.segments[s];
        const Point3 a = Lift(other.axes, seg.a, 0), b = Lift(other.axes, seg.b, 0);
        if (std::abs(Dot(Unit(b - a), axis)) <= kParallelCosine) continue;
        if (Distance(seg.a, q) <= tolerance) ends.push_back({i, s, 0});
        if (Distance(seg.b, q) <= tolerance) ends.push_back({i, s, 1});
      }
    }
  }
  return ends;
}

}  // namespace kelvo::wireframe
