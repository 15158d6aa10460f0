#include "solid/cells.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelvo::solid {

namespace {

// Each face's uses of each edge, and the faces without an edge no other face meets.
std::vector<bool> KeepClosedFaces(const EdgeNet& net, const FaceSet& faces) {
  std::vector<bool> kept(faces.faces.size(), true);
  std::vector<int> meeting(net.edges.size(), 0);
  for (const Face& face : faces.faces)
    for (const auto& loop : face.loops)
      for (const EdgeUse& use : loop) ++meeting[use.edge];
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t f = 0; f < faces.faces.size(); ++f) {
      if (!kept[f]) continue;
      bool open = false;
      for (const auto& loop : faces.faces[f].loops)
        for (const EdgeUse& use : loop) open = open || meeting[use.edge] < 2;
      if (!open) continue;
      kept[f] = false, changed = true;
      for (const auto& loop : faces.faces[f].loops)
        for (const EdgeUse& use : loop) --meeting[use.edge];
    }
  }
  return kept;
}

}  // namespace

Cells FindCells(const EdgeNet& net, const FaceSet& faces) {
  Cells cells;
  const int faceCount = static_cast<int>(faces.faces.size());
  cells.faceKept = KeepClosedFaces(net, faces);
  cells.around.resize(net.edges.size());
  for (int f = 0; f < faceCount; ++f) {
    if (!cells.faceKept[f]) continue;
    for (const auto& loop : faces.faces[f].loops)
      for (const EdgeUse& use : loop) cells.around[use.edge].push_back({f, use.forward});
  }

  // Face sides 2f (the normal's side) and 2f + 1, joined into shells across each edge.
  std::vector<int> shell(2 * faceCount);
  std::iota(shell.begin(), shell.end(), 0);
  auto find = [&](int s) {
    while (shell[s] != s) s = shell[s] = shell[shell[s]];
    return s;
  };
  for (std::size_t e = 0; e < net.edges.size(); ++e) {
    std::vector<FaceAtEdge>& around = cells.around[e];
    if (around.empty()) continue;
    const NetEdge& edge = net.edges[e];
    const Point3 middle = Middle(net, edge);
    const Vector3 along = DirectionAtMiddle(net, edge);
    int least = 0;
    for (int i = 1; i < 3; ++i)
      if (std::abs(along[i]) < std::abs(along[least])) least = i;
    const Vector3 e1 = Unit(Cross(along, AxisVector(least)));
    const Vector3 e2 = Cross(along, e1);
    std::vector<double> angle(around.size());
    for (std::size_t k = 0; k < around.size(); ++k) {
      const Surface& surface = faces.surfaces[faces.faces[around[k].face].surface];
      const Vector3 walk = around[k].forward ? along : -along;
      const Vector3 into = Cross(NormalAt(surface, middle), walk);
      const Vector3 step = StepInto(surface, middle, into, net.tolerance) - middle;
      angle[k] = std::atan2(Dot(step, e2), Dot(step, e1));
    }
    std::vector<std::size_t> order(around.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return angle[a] < angle[b]; });
    std::vector<FaceAtEdge> sorted;
    for (const std::size_t k : order) sorted.push_back(around[k]);
    around = std::move(sorted);
    for (std::size_t k = 0; k < around.size(); ++k) {
      const FaceAtEdge& a = around[k];
      const FaceAtEdge& b = around[(k + 1) % around.size()];
      // The side of a that looks towards b, and the side of b that looks back.
      const int sideA = 2 * a.face + (a.forward ? 0 : 1);
      const int sideB = 2 * b.face + (b.forward ? 1 : 0);
      shell[find(sideA)] = find(sideB);
    }
  }

  // The volume each shell encloses, from the moments of the sides that bound it: a side looks
  // into its cell, so the cell's outward normal is the other way.
  std::vector<double> enclosed(2 * faceCount, 0);
  for (int f = 0; f < faceCount; ++f) {
    if (!cells.faceKept[f]) continue;
    const double moment = faces.faces[f].moment / 3;
    enclosed[find(2 * f)] -= moment;
    enclosed[find(2 * f + 1)] += moment;
  }
  // A shell that encloses volume bounds a cell; the others face the space outside.
  std::vector<int> cellOf(2 * faceCount, kOutside);
  for (int s = 0; s < 2 * faceCount; ++s) {
    if (!cells.faceKept[s / 2] || find(s) != s || enclosed[s] <= 0) continue;
    cellOf[s] = cells.count++;
    cells.volume.push_back(enclosed[s]);
  }
  cells.front.assign(faceCount, kOutside);
  cells.back.assign(faceCount, kOutside);
  for (int f = 0; f < faceCount; ++f) {
    if (!cells.faceKept[f]) continue;
    cells.front[f] = cellOf[find(2 * f)];
    cells.back[f] = cellOf[find(2 * f + 1)];
  }
  return cells;
}

}  // namespace kelvo::solid
