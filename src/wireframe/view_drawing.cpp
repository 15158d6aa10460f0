// Collecting each direction's view from its two faces.
#include "wireframe/view_drawing.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "model/arc_angles.h"

#include "model/face_axes.h"
#include "wireframe/tolerances.h"

namespace kelvo::wireframe {

namespace {

// Whether the layer's name, ASCII letters in upper case, holds one of `parts` or is one of
// `whole`.
bool LayerNamed(std::string_view layer, std::initializer_list<std::string_view> parts,
                std::initializer_list<std::string_view> whole) {
  std::string upper(layer);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  for (const std::string_view part : parts) {
    if (upper.find(part) != std::string::npos) return true;
  }
  for (const std::string_view name : whole) {
    if (upper == name) return true;
  }
  return false;
}

}  // namespace

bool IsCentreLineLayer(std::string_view layer) {
  return LayerNamed(layer,
                    {"CENTER", "CENTRE",
                     "\x92\x86\x90\x53",           // 中心 in Shift-JIS
                     "\xe4\xb8\xad\xe5\xbf\x83"},  // 中心 in UTF-8
                    {"CL", "C_L"});
}

bool IsHiddenLineLayer(std::string_view layer) {
  return LayerNamed(
      layer,
      {"HIDDEN", "DASHED", "KAKURE", "\x89\x42\x82\xea", "\xe9\x9a\xa0\xe3\x82\x8c",  // 隠れ
       "\x82\xa9\x82\xad\x82\xea",                       // かくれ in Shift-JIS
       "\xe3\x81\x8b\xe3\x81\x8f\xe3\x82\x8c",           // かくれ in UTF-8
       "\x94\x6a\x90\xfc", "\xe7\xa0\xb4\xe7\xb7\x9a",   // 破線
       "\x89\x42\x90\xfc", "\xe9\x9a\xa0\xe7\xb7\x9a"},  // 隠線
      {});
}

int SideOf(FaceId face) {
  const FixedPlane plane = RowOf(face).plane;
  return plane == FixedPlane::Near || plane == FixedPlane::NearUnlessJoin ? -1 : 1;
}

std::array<ViewDrawing, 3> CollectViews(const ModelState& model, double tolerance) {
  std::array<ViewDrawing, 3> views;
  for (const FaceRow& row : kFaceRows) {
    ViewDrawing& view = views[static_cast<std::size_t>(row.axes.fixed)];
    view.axes = row.axes;
    const std::vector<EntityRecord>& entities = Face(model, row.id).Entities;
    for (std::size_t i = 0; i < entities.size(); ++i) {
      const EntityRecord& r = entities[i];
      if (IsHiddenLineLayer(r.Layer)) view.hiddenLinesDrawn = true;
      const ConstPointRef first = FirstPoint(r);
      const Point2 centre{first[row.axes.u], first[row.axes.v]};
      if (!std::isfinite(centre.u) || !std::isfinite(centre.v)) continue;
      if (r.Kind == EntityKind::Line) {
        if (IsCentreLineLayer(r.Layer)) continue;
        const ConstPointRef second = SecondPoint(r);
        const Point2 end{second[row.axes.u], second[row.axes.v]};
        if (!std::isfinite(end.u) || !std::isfinite(end.v)) continue;
        if (Distance(end, centre) < tolerance) continue;
        view.segments.push_back({centre, end, row.id, i});
        view.drawnFrom |= EndBit(SideOf(row.id));
      } else if (r.Kind == EntityKind::Circle || r.Kind == EntityKind::Arc) {
        if (!(r.X2 > tolerance) || !std::isfinite(r.X2)) continue;
        ViewCurve curve{centre, r.X2, 0, 360, r.Kind == EntityKind::Circle, row.id, i};
        curve.drawnFrom = EndBit(SideOf(row.id));
        view.drawnFrom |= curve.drawnFrom;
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
    struct Carried {
      long long angle, offset;
      const ViewSegment* segment;
    };
    std::vector<Carried> carried;
    for (const ViewSegment& s : view.segments) {
      view.ends.push_back(s.a);
      view.ends.push_back(s.b);
      double angle = std::atan2(s.b.v - s.a.v, s.b.u - s.a.u);
      if (angle < 0) angle += std::numbers::pi;
      if (angle >= std::numbers::pi - kSameComputed) angle = 0;
      const double offset = -std::sin(angle) * s.a.u + std::cos(angle) * s.a.v;
      carried.push_back(
          {std::llround(angle * kCarrierAngleSteps), std::llround(offset / tolerance), &s});
    }
    std::stable_sort(carried.begin(), carried.end(), [](const Carried& x, const Carried& y) {
      return x.angle != y.angle ? x.angle < y.angle : x.offset < y.offset;
    });
    std::vector<ViewSegment> merged;
    std::vector<const ViewSegment*> members;
    for (std::size_t next = 0; next < carried.size();) {
      members.clear();
      const Carried& key = carried[next];
      for (; next < carried.size() && carried[next].angle == key.angle &&
             carried[next].offset == key.offset;
           ++next) {
        members.push_back(carried[next].segment);
      }
      // Distances along the first member's own direction; the merged ends are drawn ends.
      const ViewSegment& first = *members.front();
      const Point2 direction = (1 / Distance(first.a, first.b)) * (first.b - first.a);
      const auto along = [&](Point2 p) { return Dot(p - first.a, direction); };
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
        return Distance(c.centre, curve.centre) <= tolerance &&
               std::abs(c.radius - curve.radius) <= tolerance && c.full == curve.full &&
               (c.full || (std::abs(NormalizedDegrees(c.start - curve.start)) < kSameDrawnDegrees &&
                           std::abs(NormalizedDegrees(c.end - curve.end)) < kSameDrawnDegrees));
      };
      const auto copy = std::find_if(distinct.begin(), distinct.end(), same);
      if (copy == distinct.end()) {
        distinct.push_back(curve);
      } else {
        copy->drawnFrom |= curve.drawnFrom;
      }
    }
    view.curves = std::move(distinct);
  }
}

}  // namespace kelvo::wireframe
