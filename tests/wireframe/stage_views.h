// Small hand-made views for the tests of the reconstruction's stages: lines and circles given in
// space, drawn into the view that looks along a direction, as the first stages leave them.
#pragma once

#include <array>
#include <memory>

#include "model/face_table.h"
#include "wireframe/view_drawing.h"
#include "wireframe/view_set.h"

namespace kelvo::wireframe::testing {

inline constexpr double kTolerance = 0.01;

class StageViews {
 public:
  StageViews() {
    for (const FaceRow& row : kFaceRows) {
      ViewDrawing& view = views_[static_cast<std::size_t>(row.axes.fixed)];
      view.axes = row.axes;
      view.hiddenLinesDrawn = true;  // every line drawn, seen or hidden
      faces_[static_cast<std::size_t>(row.axes.fixed)] = row.id;
    }
  }

  // A line of view `d`, between the projections of a and b.
  StageViews& Line(int d, const Point3& a, const Point3& b) {
    ViewDrawing& view = views_[d];
    view.segments.push_back({Project(view.axes, a), Project(view.axes, b), faces_[d], next_++, {}});
    return *this;
  }
  StageViews& Circle(int d, const Point3& centre, double radius) {
    ViewDrawing& view = views_[d];
    view.curves.push_back({Project(view.axes, centre), radius, 0, 360, true, faces_[d], next_++});
    return *this;
  }
  // The outline of the box [low, high] in each of `directions`.
  StageViews& Box(const Point3& low, const Point3& high, std::initializer_list<int> directions) {
    for (const int d : directions) {
      const ViewDrawing& view = views_[d];
      const auto u = static_cast<std::size_t>(view.axes.u);
      const auto v = static_cast<std::size_t>(view.axes.v);
      const auto corner = [&](bool highU, bool highV) {
        Point3 p = low;
        p[u] = highU ? high[u] : low[u];
        p[v] = highV ? high[v] : low[v];
        return p;
      };
      Line(d, corner(false, false), corner(true, false))
          .Line(d, corner(true, false), corner(true, true));
      Line(d, corner(true, true), corner(false, true))
          .Line(d, corner(false, true), corner(false, false));
    }
    return *this;
  }
  FaceId FaceOf(int d) const { return faces_[d]; }

  // The views as the reconstruction has them once collinear lines are merged.
  std::unique_ptr<ViewSet> Prepared() const {
    std::array<ViewDrawing, 3> views = views_;
    MergeCollinearSegments(views, kTolerance);
    return std::make_unique<ViewSet>(std::move(views), kTolerance);
  }

 private:
  std::array<ViewDrawing, 3> views_;
  std::array<FaceId, 3> faces_{};
  std::size_t next_ = 0;
};

}  // namespace kelvo::wireframe::testing
