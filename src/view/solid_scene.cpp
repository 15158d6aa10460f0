// OverlaySolid: the solid's triangles and edges taken into scene coordinates.
#include "view/solid_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "solid/solid_mesh.h"
#include "view/scene_rebuild.h"
#include "view/wireframe_scene.h"

namespace kelvo {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// As many chords a full turn as the triangles' arcs may take at most, and at least enough that
// a small circle still reads as one.
constexpr int kFewestChordsPerTurn = 8;
constexpr int kMostChordsPerTurn = 256;

bool Finite(const Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The scene's direction for a model direction: the scene divides by Scale and reverses Z.
Vector3 SceneDirection(const Vector3& model, double scale) {
  return Unit(Vector3{model.x / scale, model.y / scale, -model.z / scale});
}

Vector3 AsVector(const ScenePoint& p) {
  return {p.x, p.y, p.z};
}

ScenePoint AsScenePoint(const Vector3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

void AddFaces(const Solid& solid, double scale, Scene& scene) {
  const std::vector<MeshTriangle> triangles =
      TriangulateSolid(solid, kSolidChordScene * std::abs(scale));
  scene.triangles.reserve(scene.triangles.size() + triangles.size());
  for (const MeshTriangle& t : triangles) {
    const Vector3 outward = Cross(t.b - t.a, t.c - t.a);
    if (!Finite(outward) || Length(outward) == 0) continue;  // no direction to light it by
    const Vector3 normal = SceneDirection(outward, scale);
    SceneTriangle& shown = scene.triangles.emplace_back();
    shown.a = ToScenePoint(t.a, scale);
    shown.b = ToScenePoint(t.b, scale);
    shown.c = ToScenePoint(t.c, scale);
    // Reversing Z mirrors the solid: the corners go round the other way unless put back.
    const Vector3 a = AsVector(shown.a);
    if (Dot(Cross(AsVector(shown.b) - a, AsVector(shown.c) - a), normal) < 0) {
      std::swap(shown.b, shown.c);
    }
    shown.normal = AsScenePoint(normal);
    shown.color = kSolidFaceColor;
  }
}

// An arc's chords: within the chord error of the arc, as the faces' are.
int ChordsOf(double radius, double sweep, double chord) {
  double perTurn = kMostChordsPerTurn;
  if (chord >= radius) {
    perTurn = kFewestChordsPerTurn;
  } else if (chord > 0) {
    const double step = 2 * std::acos(1 - chord / radius);  // a chord of this angle errs by `chord`
    if (step > 0) perTurn = kTwoPi / step;
  }
  perTurn = std::clamp(perTurn, double{kFewestChordsPerTurn}, double{kMostChordsPerTurn});
  return std::max(1, static_cast<int>(std::ceil(perTurn * sweep / kTwoPi - 1e-9)));
}

void AddArc(const Solid& solid, const SolidEdge& edge, double scale, Scene& scene) {
  if (edge.axis < 0 || edge.axis > 2 || !(edge.radius > 0) || !std::isfinite(edge.radius) ||
      !Finite(edge.centre)) {
    return;
  }
  // Counter-clockwise about +axis: from u towards v, with u × v = +axis.
  const Vector3 u = AxisVector(static_cast<std::size_t>((edge.axis + 1) % 3));
  const Vector3 v = AxisVector(static_cast<std::size_t>((edge.axis + 2) % 3));
  const Vector3 along = AxisVector(static_cast<std::size_t>(edge.axis));
  const Point3& from = solid.vertices[static_cast<std::size_t>(edge.from)];
  const Point3& to = solid.vertices[static_cast<std::size_t>(edge.to)];
  const auto angle = [&](const Point3& p) {
    const Vector3 off = p - edge.centre;
    return std::atan2(Dot(off, v), Dot(off, u));
  };
  const double start = angle(from);
  double sweep = angle(to) - start;
  if (sweep <= 0) sweep += kTwoPi;  // an arc from a point back to it is a whole circle
  const int chords = ChordsOf(edge.radius, sweep, kSolidChordScene * std::abs(scale));
  const double depth = Dot(from - edge.centre, along);
  Point3 previous = from;
  for (int i = 1; i <= chords; ++i) {
    const double at = start + sweep * i / chords;
    const Point3 next = i == chords ? to
                                    : edge.centre + (edge.radius * std::cos(at)) * u +
                                          (edge.radius * std::sin(at)) * v + depth * along;
    scene.lines.push_back(
        {ToScenePoint(previous, scale), ToScenePoint(next, scale), kSolidEdgeColor, true});
    previous = next;
  }
}

void AddEdges(const Solid& solid, double scale, Scene& scene) {
  const auto vertexCount = static_cast<int>(solid.vertices.size());
  for (const SolidEdge& edge : solid.edges) {
    if (!edge.seen) continue;
    if (edge.from < 0 || edge.from >= vertexCount || edge.to < 0 || edge.to >= vertexCount) {
      continue;
    }
    if (edge.arc) {
      AddArc(solid, edge, scale, scene);
      continue;
    }
    scene.lines.push_back({ToScenePoint(solid.vertices[static_cast<std::size_t>(edge.from)], scale),
                           ToScenePoint(solid.vertices[static_cast<std::size_t>(edge.to)], scale),
                           kSolidEdgeColor, true});
  }
}

}  // namespace

void OverlaySolid(const ModelState& model, const Solid& solid, Scene& scene) {
  if (model.Scale == 0 || !std::isfinite(model.Scale)) return;
  const auto dimmed = [](SceneColor c) {
    return SceneColor{c.red * kDimmedViews, c.green * kDimmedViews, c.blue * kDimmedViews};
  };
  for (SceneLine& line : scene.lines) line.color = dimmed(line.color);
  for (SceneRing& ring : scene.rings) ring.emission = dimmed(ring.emission);
  AddFaces(solid, model.Scale, scene);
  AddEdges(solid, model.Scale, scene);
}

}  // namespace kelvo
