// Collecting each direction's view from its two faces.
#include "wireframe/view_drawing.h"

#include <algorithm>
#include <cmath>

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
