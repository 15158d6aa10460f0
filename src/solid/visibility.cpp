#include "solid/visibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "model/face_axes.h"
#include "model/face_table.h"
#include "wireframe/view_drawing.h"
#include "wireframe/view_graph.h"

namespace kelvo::solid {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Box {
  Point3 low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
  void Add(const Point3& p, double reach) {
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], p[i] - reach);
      high[i] = std::max(high[i], p[i] + reach);
    }
  }
};

// Rays along the axes through the boundary of one choice's solid.
class Rays {
 public:
  Rays(const EdgeNet& net, const FaceSet& faces, const Cells& cells, const CellChoice& choice)
      : net_(net), faces_(faces) {
    for (std::size_t f = 0; f < faces.faces.size(); ++f) {
      if (!cells.faceKept[f]) continue;
      if (IsSolid(choice, cells.front[f]) == IsSolid(choice, cells.back[f])) continue;
      Box box;
      for (const auto& loop : faces.faces[f].loops) {
        for (const EdgeUse& use : loop) {
          const NetEdge& e = net.edges[use.edge];
          box.Add(net.vertices[e.from], net.tolerance);
          if (e.arc) box.Add(e.centre, e.radius + net.tolerance);
        }
      }
      boundary_.push_back({static_cast<int>(f), box});
      for (int i = 0; i < 3; ++i) {
        extent_.low[i] = std::min(extent_.low[i], box.low[i]);
        extent_.high[i] = std::max(extent_.high[i], box.high[i]);
      }
    }
  }

  // Whether the boundary lies between `p` and the far end of the axis `axis` on side `side`.
  bool Hidden(const Point3& p, int axis, double side) const {
    const Vector3 ray = side * AxisVector(axis);
    const double start = net_.tolerance;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (const int b : Across(axis, p)) {
      const auto& [f, box] = boundary_[b];
      if (p[u] < box.low[u] || p[u] > box.high[u] || p[v] < box.low[v] || p[v] > box.high[v])
        continue;
      if ((side > 0 ? box.high[axis] : -box.low[axis]) < side * p[axis] + start) continue;
      const Face& face = faces_.faces[f];
      const Surface& surface = faces_.surfaces[face.surface];
      if (surface.kind == SurfaceKind::Plane) {
        const double across = Dot(surface.normal, ray);
        if (std::abs(across) < 1e-12) continue;
        const double s = (surface.offset - Dot(surface.normal, p)) / across;
        if (s > start && InsidePlaneFace(net_, surface, face, p + s * ray)) return true;
      } else if (surface.axis != axis && HitsCylinder(face, surface, p, ray, start)) {
        return true;
      }
    }
    return false;
  }

 private:
  // The faces whose boxes a line along `axis` through `p` may meet: a grid across each axis of
  // the faces' boxes, made when first asked for.
  static constexpr int kGrid = 64;
  const std::vector<int>& Across(int axis, const Point3& p) const {
    std::vector<std::vector<int>>& grid = grids_[axis];
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const auto cell = [&](double value, int along) {
      const double span = extent_.high[along] - extent_.low[along];
      if (!(span > 0)) return 0;
      const int at = static_cast<int>((value - extent_.low[along]) / span * kGrid);
      return std::clamp(at, 0, kGrid - 1);
    };
    if (grid.empty()) {
      grid.resize(kGrid * kGrid);
      for (std::size_t b = 0; b < boundary_.size(); ++b) {
        const Box& box = boundary_[b].box;
        for (int i = cell(box.low[u], u); i <= cell(box.high[u], u); ++i)
          for (int j = cell(box.low[v], v); j <= cell(box.high[v], v); ++j)
            grid[i * kGrid + j].push_back(static_cast<int>(b));
      }
    }
    return grid[cell(p[u], u) * kGrid + cell(p[v], v)];
  }

  static bool HitsCylinder(const Face& face, const Surface& c, const Point3& p, const Vector3& ray,
                           double start) {
    const Vector3 u = ArcU(c.axis), w = ArcV(c.axis);
    const double px = Dot(p - c.centre, u), py = Dot(p - c.centre, w);
    const double rx = Dot(ray, u), ry = Dot(ray, w);
    const double half = px * rx + py * ry;
    const double disc = half * half - (px * px + py * py - c.radius * c.radius);
    if (disc <= 0) return false;
    for (const double s : {-half - std::sqrt(disc), -half + std::sqrt(disc)}) {
      if (s <= start) continue;
      const Point3 x = p + s * ray;
      const double angle = AngleAbout(c.centre, c.axis, x);
      for (const Patch& patch : face.patches) {
        const bool within = (angle >= patch.angle0 && angle <= patch.angle1) ||
                            (angle + kTwoPi >= patch.angle0 && angle + kTwoPi <= patch.angle1);
        if (within && x[c.axis] >= patch.depth0 && x[c.axis] <= patch.depth1) return true;
      }
    }
    return false;
  }

  struct Bounding {
    int face;
    Box box;
  };
  const EdgeNet& net_;
  const FaceSet& faces_;
  std::vector<Bounding> boundary_;
  Box extent_;
  mutable std::array<std::vector<std::vector<int>>, 3> grids_;
};

// A drawn element: its view and what it is there.
struct Element {
  int view = -1;
  int segment = -1, curve = -1;
};

}  // namespace

std::vector<SightMismatches> SeenOrHiddenMismatches(
    const ModelState& model, const wireframe::ViewSet& views, const wireframe::ElementIds& ids,
    const wireframe::Coverage& coverage, const std::vector<Outline>& outlines, const EdgeNet& net,
    const FaceSet& faces, const Cells& cells, const Sources& sourceSet,
    const std::vector<CellChoice>& choices, const std::vector<std::vector<char>>& has) {
  std::vector<SightMismatches> mismatches(choices.size());
  if (choices.size() < 2) return mismatches;
  const int sources = sourceSet.Count();
  const int edges = sources - static_cast<int>(outlines.size());
  // Where each source is, and whether the choices disagree on it.
  std::vector<Point3> middle(sources);
  std::vector<bool> disputed(sources, false);
  for (int s = 0; s < sources; ++s) {
    if (s >= edges) {
      middle[s] = outlines[s - edges].middle;
    } else if (!sourceSet.pieces[s].empty()) {
      middle[s] = Middle(net, net.edges[sourceSet.pieces[s].front()]);
    }
    for (std::size_t k = 1; k < choices.size(); ++k)
      if (has[k][s] != has[0][s]) disputed[s] = true;
  }
  // The elements the disputed sources cover, and every source over each.
  std::vector<std::vector<int>> over(ids.Count());
  std::vector<bool> looked(ids.Count(), false);
  for (int s = 0; s < sources; ++s)
    if (disputed[s])
      for (const wireframe::Cover& cover : coverage.CoversOf(s)) looked[cover.element] = true;
  for (int s = 0; s < sources; ++s)
    for (const wireframe::Cover& cover : coverage.CoversOf(s))
      if (looked[cover.element]) over[cover.element].push_back(s);
  std::vector<Element> element(ids.Count());
  for (const int d : views.Present()) {
    const wireframe::ViewDrawing& view = views.View(d);
    for (int s = 0; s < static_cast<int>(view.segments.size()); ++s)
      element[ids.Segment(d, s)] = {d, s, -1};
    for (int c = 0; c < static_cast<int>(view.curves.size()); ++c)
      for (int k = 0; k < static_cast<int>(wireframe::QuadrantPieces(view.curves[c]).size()); ++k)
        element[ids.CurvePiece(d, c, k)] = {d, -1, c};
  }
  auto hiddenLayer = [&](FaceId face, std::size_t index) {
    const std::vector<EntityRecord>& entities = kelvo::Face(model, face).Entities;
    return index < entities.size() && wireframe::IsHiddenLineLayer(entities[index].Layer);
  };
  // Per element and face that draws it: whether it draws it as a seen line. The views keep one
  // of the two faces' copies of a curve; the other face's is looked up in its own elements.
  auto drawnSeen = [&](const Element& e, FaceId face) -> std::optional<bool> {
    const wireframe::ViewDrawing& view = views.View(e.view);
    std::optional<bool> seen;
    if (e.segment >= 0) {
      for (const wireframe::ElementSource& source : view.segments[e.segment].sources)
        if (source.face == face) seen = seen.value_or(false) || !hiddenLayer(face, source.index);
      return seen;
    }
    const wireframe::ViewCurve& curve = view.curves[e.curve];
    if (curve.face == face) return !hiddenLayer(face, curve.index);
    const FaceAxes axes = RowOf(face).axes;
    const std::vector<EntityRecord>& entities = kelvo::Face(model, face).Entities;
    for (std::size_t i = 0; i < entities.size(); ++i) {
      const EntityRecord& r = entities[i];
      if (r.Kind != EntityKind::Circle && r.Kind != EntityKind::Arc) continue;
      if ((r.Kind == EntityKind::Circle) != curve.full) continue;
      const ConstPointRef centre = FirstPoint(r);
      const Point2 c{centre[axes.u], centre[axes.v]};
      if (Distance(c, curve.centre) > views.Tolerance() ||
          std::abs(r.X2 - curve.radius) > views.Tolerance())
        continue;
      seen = seen.value_or(false) || !hiddenLayer(face, i);
    }
    return seen;
  };
  struct Drawn {
    int element;
    FaceId face;
    bool seen;
  };
  std::vector<Drawn> drawn;
  for (int el = 0; el < ids.Count(); ++el) {
    if (!looked[el] || element[el].view < 0) continue;
    for (const FaceRow& row : kFaceRows) {
      if (static_cast<int>(row.axes.fixed) != element[el].view) continue;
      if (const std::optional<bool> seen = drawnSeen(element[el], row.id))
        drawn.push_back({el, row.id, *seen});
    }
  }
  // The faces that draw a view, and the sides they see the disputed candidate edges from
  // across: a line seen end on shows as a point.
  std::vector<FaceId> drawing;
  for (const FaceRow& row : kFaceRows)
    if (std::ranges::find(views.Present(), static_cast<int>(row.axes.fixed)) !=
            views.Present().end() &&
        !kelvo::Face(model, row.id).Entities.empty())
      drawing.push_back(row.id);
  const auto endOn = [&](int s, int axis) {
    const NetEdge& piece = net.edges[sourceSet.pieces[s].front()];
    return !piece.arc &&
           std::abs(Unit(net.vertices[piece.to] - net.vertices[piece.from])[axis]) > 1 - 1e-9;
  };
  const auto drawnBy = [&](int s, FaceId face) {
    for (const wireframe::Cover& cover : coverage.CoversOf(s))
      if (element[cover.element].view == static_cast<int>(RowOf(face).axes.fixed) &&
          drawnSeen(element[cover.element], face))
        return true;
    return false;
  };
  for (std::size_t k = 0; k < choices.size(); ++k) {
    const Rays rays(net, faces, cells, choices[k]);
    for (const Drawn& d : drawn) {
      const int view = element[d.element].view;
      bool seen = false;
      for (const int s : over[d.element])
        seen = seen || (has[k][s] && !rays.Hidden(middle[s], view, wireframe::SideOf(d.face)));
      if (seen != d.seen) ++mismatches[k].otherLayer;
    }
    for (int s = 0; s < edges; ++s) {
      if (!disputed[s] || !has[k][s]) continue;
      for (const FaceId face : drawing) {
        const int axis = static_cast<int>(RowOf(face).axes.fixed);
        if (endOn(s, axis) || rays.Hidden(middle[s], axis, wireframe::SideOf(face))) continue;
        if (!drawnBy(s, face)) ++mismatches[k].undrawn;
      }
    }
  }
  return mismatches;
}

}  // namespace kelvo::solid
