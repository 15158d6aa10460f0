// Collecting each direction's view from its two faces.
#include "wireframe/view_drawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "model/arc_angles.h"

#include "model/face_axes.h"
#include "wireframe/wireframe.h"

namespace kelvo::wireframe {

std::array<ViewDrawing, 3> CollectViews(const ModelState& model, double tolerance) {
  std::array<ViewDrawing, 3> views;
  for (const FaceRow& row : kFaceRows) {
    ViewDrawing& view = views[static_cast<std::size_t>(row.axes.fixed)];
    view.axes = row.axes;
    const std::vector<EntityRecord>& entities = Face(model, row.id).Entities;
    for (std::size_t i = 0; i < entities.size(); ++i) {
      const EntityRecord& r = entities[i];
      const ConstPointRef first = FirstPoint(r);
      const Point2 centre{first[row.axes.u], first[row.axes.v]};
      if (!std::isfinite(centre.u) || !std::isfinite(centre.v)) continue;
      if (r.Kind == EntityKind::Line) {
        if (IsCentreLineLayer(r.Layer)) continue;
        const ConstPointRef second = SecondPoint(r);
        const Point2 end{second[row.axes.u], second[row.axes.v]};
        if (!std::isfinite(end.u) || !std::isfinite(end.v)) continue;
        if (std::hypot(end.u - centre.u, end.v - centre.v) < tolerance) continue;
        view.segments.push_back({centre, end, row.id, i});
      } else if (r.Kind == EntityKind::Circle || r.Kind == EntityKind::Arc) {
        if (!(r.X2 > tolerance) || !std::isfinite(r.X2)) continue;
        ViewCurve curve{centre, r.X2, 0, 360, r.Kind == EntityKind::Circle, row.id, i};
        if (!curve.full) {
          if (!std::isfinite(r.Y2) || !std::isfinite(r.Z2)) continue;
          curve.start = r.Y2, curve.end = r.Z2;
        }
        view.curves.push_back(curve);
      }
    }
  }
  return views;
}

void MergeCollinearSegments(std::array<ViewDrawing, 3>& views, double tolerance) {
  for (ViewDrawing& view : views) {
    // Lines grouped by their carrier: direction (as an angle in [0, π)) and distance from 0.
    std::map<std::pair<long long, long long>, std::vector<const ViewSegment*>> carriers;
    for (const ViewSegment& s : view.segments) {
      view.ends.push_back(s.a);
      view.ends.push_back(s.b);
      double angle = std::atan2(s.b.v - s.a.v, s.b.u - s.a.u);
      if (angle < 0) angle += std::numbers::pi;
      if (angle >= std::numbers::pi - 1e-9) angle = 0;
      const double offset = -std::sin(angle) * s.a.u + std::cos(angle) * s.a.v;
      carriers[{std::llround(angle * 1e7), std::llround(offset / tolerance)}].push_back(&s);
    }
    std::vector<ViewSegment> merged;
    for (const auto& [key, members] : carriers) {
      // Distances along the first member's own direction; the merged ends are drawn ends.
      const ViewSegment& first = *members.front();
      const double length0 = std::hypot(first.b.u - first.a.u, first.b.v - first.a.v);
      const Point2 direction{(first.b.u - first.a.u) / length0, (first.b.v - first.a.v) / length0};
      const auto along = [&](Point2 p) {
        return (p.u - first.a.u) * direction.u + (p.v - first.a.v) * direction.v;
      };
      struct Run {
        double from, to;
        Point2 low, high;
        const ViewSegment* segment;
      };
      std::vector<Run> runs;
      for (const ViewSegment* s : members) {
        const bool forward = along(s->a) <= along(s->b);
        runs.push_back({std::min(along(s->a), along(s->b)), std::max(along(s->a), along(s->b)),
                        forward ? s->a : s->b, forward ? s->b : s->a, s});
      }
      std::sort(runs.begin(), runs.end(),
                [](const Run& x, const Run& y) { return x.from < y.from; });
      std::size_t start = 0;
      while (start < runs.size()) {
        double to = runs[start].to;
        Point2 high = runs[start].high;
        std::size_t end = start + 1;
        for (; end < runs.size() && runs[end].from <= to + tolerance; ++end) {
          if (runs[end].to > to) to = runs[end].to, high = runs[end].high;
        }
        const double from = runs[start].from;
        ViewSegment segment{
            runs[start].low, high, runs[start].segment->face, runs[start].segment->index, {}};
        const double length = std::max(to - from, tolerance);
        for (std::size_t k = start; k < end; ++k) {
          segment.sources.push_back({runs[k].segment->face, runs[k].segment->index,
                                     (runs[k].from - from) / length, (runs[k].to - from) / length});
        }
        merged.push_back(std::move(segment));
        start = end;
      }
    }
    view.segments = std::move(merged);
  }
}

void RemoveDuplicateCurves(std::array<ViewDrawing, 3>& views, double tolerance) {
  for (ViewDrawing& view : views) {
    std::vector<ViewCurve> distinct;
    for (const ViewCurve& curve : view.curves) {
      const auto same = [&](const ViewCurve& c) {
        return std::hypot(c.centre.u - curve.centre.u, c.centre.v - curve.centre.v) <= tolerance &&
               std::abs(c.radius - curve.radius) <= tolerance && c.full == curve.full &&
               (c.full || (std::abs(NormalizedDegrees(c.start - curve.start)) < 1e-6 &&
                           std::abs(NormalizedDegrees(c.end - curve.end)) < 1e-6));
      };
      if (std::none_of(distinct.begin(), distinct.end(), same)) distinct.push_back(curve);
    }
    view.curves = std::move(distinct);
  }
}

}  // namespace kelvo::wireframe
