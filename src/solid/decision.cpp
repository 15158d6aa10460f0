#include "solid/decision.h"

#include <algorithm>
#include <array>
#include <queue>

namespace kelvo::solid {

namespace {

int CellBefore(const Cells& cells, const std::vector<FaceAtEdge>& around, std::size_t k) {
  return CellAfter(cells, around[(k + around.size() - 1) % around.size()]);
}

// The cells round an edge, each once.
std::vector<int> CellsRound(const Cells& cells, int edge) {
  std::vector<int> round;
  for (const FaceAtEdge& at : cells.around[edge]) {
    const int cell = CellAfter(cells, at);
    if (cell != kOutside && std::find(round.begin(), round.end(), cell) == round.end())
      round.push_back(cell);
  }
  return round;
}

// Cells in the order the search takes them: largest first, then neighbours across edges.
std::vector<int> SearchOrder(const EdgeNet& net, const Cells& cells) {
  std::vector<std::vector<int>> neighbours(cells.count);
  for (std::size_t e = 0; e < net.edges.size(); ++e) {
    const std::vector<int> round = CellsRound(cells, static_cast<int>(e));
    for (const int a : round)
      for (const int b : round)
        if (a != b) neighbours[a].push_back(b);
  }
  std::vector<int> order;
  std::vector<bool> placed(cells.count, false);
  std::vector<int> bySize(cells.count);
  for (int c = 0; c < cells.count; ++c) bySize[c] = c;
  std::sort(bySize.begin(), bySize.end(),
            [&](int a, int b) { return cells.volume[a] > cells.volume[b]; });
  for (const int seed : bySize) {
    if (placed[seed]) continue;
    std::queue<int> next;
    next.push(seed);
    placed[seed] = true;
    while (!next.empty()) {
      const int cell = next.front();
      next.pop();
      order.push_back(cell);
      for (const int n : neighbours[cell])
        if (!placed[n]) placed[n] = true, next.push(n);
    }
  }
  return order;
}

class Search {
 public:
  Search(const EdgeNet& net, const FaceSet& faces, const Cells& cells,
         const std::function<bool(const CellChoice&)>& fits)
      : faces_(faces), cells_(cells), fits_(fits), order_(SearchOrder(net, cells)) {
    // Each certain edge is judged when the last of its cells is chosen.
    std::vector<int> rank(cells.count);
    for (std::size_t i = 0; i < order_.size(); ++i) rank[order_[i]] = static_cast<int>(i);
    judgedAt_.resize(order_.size() + 1);
    for (std::size_t e = 0; e < net.edges.size(); ++e) {
      if (!net.edges[e].certain) continue;
      const std::vector<int> round = CellsRound(cells, static_cast<int>(e));
      int last = -1;
      for (const int cell : round) last = std::max(last, rank[cell]);
      judgedAt_[last + 1].push_back(static_cast<int>(e));
    }
    partial_.assign(cells.count, -1);
  }

  Decision Run() {
    // Edges with no cell but the outside round them can never be edges.
    for (const int e : judgedAt_[0]) {
      if (!Holds(e)) return decision_;
    }
    Step(0);
    return decision_;
  }

 private:
  bool Holds(int edge) const { return IsSolidEdge(faces_, cells_, partial_, edge); }

  void Step(std::size_t depth) {
    if (decision_.cut || static_cast<int>(decision_.choices.size()) >= kMostSolids) return;
    if (++steps_ > kMostSearchSteps) {
      decision_.cut = true;
      return;
    }
    if (depth == order_.size()) {
      if (std::find(partial_.begin(), partial_.end(), 1) != partial_.end() && fits_(partial_))
        decision_.choices.push_back(partial_);
      return;
    }
    const int cell = order_[depth];
    for (const signed char value : {static_cast<signed char>(1), static_cast<signed char>(0)}) {
      partial_[cell] = value;
      bool holds = true;
      for (const int e : judgedAt_[depth + 1]) {
        if (!Holds(e)) {
          holds = false;
          break;
        }
      }
      if (holds) Step(depth + 1);
    }
    partial_[cell] = -1;
  }

  const FaceSet& faces_;
  const Cells& cells_;
  const std::function<bool(const CellChoice&)>& fits_;
  std::vector<int> order_;
  std::vector<std::vector<int>> judgedAt_;  // by search depth
  CellChoice partial_;
  Decision decision_;
  long steps_ = 0;
};

}  // namespace

bool IsSolidEdge(const FaceSet& faces, const Cells& cells, const CellChoice& choice, int edge) {
  const std::vector<FaceAtEdge>& around = cells.around[edge];
  int bounding = 0;
  std::array<int, 2> surfaces{-1, -1};
  for (std::size_t k = 0; k < around.size(); ++k) {
    if (IsSolid(choice, CellBefore(cells, around, k)) ==
        IsSolid(choice, CellAfter(cells, around[k])))
      continue;
    if (bounding < 2) surfaces[bounding] = faces.faces[around[k].face].surface;
    ++bounding;
  }
  return bounding > 2 || (bounding == 2 && surfaces[0] != surfaces[1]);
}

Decision DecideCells(const EdgeNet& net, const FaceSet& faces, const Cells& cells,
                     const std::function<bool(const CellChoice&)>& fits) {
  return Search(net, faces, cells, fits).Run();
}

}  // namespace kelvo::solid
