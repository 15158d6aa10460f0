// Candidate lines. Every candidate vertex is filed under each way the views can see it on a
// line: per view, the drawn segment it lies on, or, for the one view that may see the line end
// on, its vertex there. Vertices filed under the same choice lie on one 3D line.
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "wireframe/candidate_edges.h"

namespace kelvo::wireframe {
namespace {

// One way of seeing a line: the view that sees it end on (-1 none), then per present view the
// segment (or, for that view, the vertex) it lies on, or kHiddenThere.
using LineChoice = std::array<int, 4>;
// A view without hidden lines may show nothing of a line it hides from both sides. At most one
// view of a choice may: a line the drawing shows in one view only is not told from a plane.
constexpr int kHiddenThere = -2;

struct Filed {
  LineChoice choice;
  int vertex;
  bool operator<(const Filed& other) const {
    return choice != other.choice ? choice < other.choice : vertex < other.vertex;
  }
};

// Files vertex `i` under every combination of one carrier per view.
void FileVertex(const ViewSet& views, const Point3& p, int i, std::vector<Filed>& filed) {
  const std::vector<int>& present = views.Present();
  std::array<std::vector<int>, 3> carriers;
  std::array<int, 3> vertexIds{-1, -1, -1};
  std::array<bool, 3> mayHide{};
  for (const int d : present) {
    const Point2 q = views.In(d, p);
    carriers[d] = views.Graph(d).SegmentsThrough(q);
    if (const auto v = views.Graph(d).VertexAt(q)) vertexIds[d] = *v;
    mayHide[d] = views.MayHide(d, p);
    if (carriers[d].empty() && vertexIds[d] < 0 && !mayHide[d]) return;  // off some view
  }
  for (int endOn = -1; endOn < 3; ++endOn) {
    if (endOn >= 0 && (views.View(endOn).Empty() || vertexIds[endOn] < 0)) continue;
    std::vector<LineChoice> choices{{endOn, -1, -1, -1}};
    for (std::size_t k = 0; k < present.size(); ++k) {
      const int d = present[k];
      std::vector<LineChoice> next;
      for (LineChoice choice : choices) {
        if (d == endOn) {
          choice[k + 1] = vertexIds[d];
          next.push_back(choice);
          continue;
        }
        for (const int s : carriers[d]) {
          choice[k + 1] = s;
          next.push_back(choice);
        }
        if (mayHide[d] && std::ranges::count(choice, kHiddenThere) == 0) {
          choice[k + 1] = kHiddenThere;
          next.push_back(choice);
        }
      }
      choices.swap(next);
    }
    for (const LineChoice& choice : choices) filed.push_back({choice, i});
  }
}

class LineJoiner {
 public:
  LineJoiner(const std::vector<Point3>& points, const std::vector<std::int8_t>& cylinderAxis,
             const std::vector<std::pair<int, int>>& openings, double tolerance,
             std::vector<CandidateEdge>& edges)
      : points_(points), cylinderAxis_(cylinderAxis), tolerance_(tolerance), edges_(edges) {
    for (const CandidateEdge& e : edges) {
      if (!e.curve) joined_.insert(Key(e.a, e.b));  // the curves' stage added it
    }
    // The curves' stage cut these out, across a hole.
    for (const auto& [a, b] : openings) joined_.insert(Key(a, b));
  }

  // Joins the neighbours along the line through `members`; nothing if they are no line.
  void JoinNeighbours(const std::vector<int>& members) {
    // The line through the two points farthest apart; all must lie on it.
    const int first = members[0];
    int far = members[0];
    double farthest = 0;
    for (const int m : members) {
      const double d = Distance(points_[first], points_[m]);
      if (d > farthest) farthest = d, far = m;
    }
    if (farthest <= tolerance_) return;
    const Point3 direction = Unit(points_[far] - points_[first]);
    std::vector<std::pair<double, int>> along;
    for (const int m : members) {
      const Point3 offset = points_[m] - points_[first];
      const double t = Dot(offset, direction);
      if (Length(offset - t * direction) > tolerance_) return;  // a plane, not a line
      along.emplace_back(t, m);
    }
    std::sort(along.begin(), along.end());
    for (std::size_t k = 0; k + 1 < along.size(); ++k) Add(along[k].second, along[k + 1].second);
  }

 private:
  void Add(int a, int b) {
    if (a == b || OnCylinderOutline(a, b) || OnCylinderOutline(b, a)) return;
    if (!joined_.insert(Key(a, b)).second) return;
    edges_.push_back({a, b, std::nullopt});
  }

  static std::uint64_t Key(int a, int b) {
    return static_cast<std::uint64_t>(std::min(a, b)) << 32 |
           static_cast<std::uint32_t>(std::max(a, b));
  }

  // A line along a circle's axis from a point inside the circle's run runs over the cylinder:
  // where the views show a line there it is the cylinder's outline, not an edge.
  bool OnCylinderOutline(int from, int to) const {
    const int axis = cylinderAxis_[from];
    if (axis == kNoCylinder) return false;
    return std::abs(Unit(points_[to] - points_[from])[axis]) > kParallelCosine;
  }

  const std::vector<Point3>& points_;
  const std::vector<std::int8_t>& cylinderAxis_;
  double tolerance_;
  std::vector<CandidateEdge>& edges_;
  std::unordered_set<std::uint64_t> joined_;
};

}  // namespace

void FindLineEdges(const ViewSet& views, const std::vector<Point3>& points,
                   const Tolerances& tolerances, const std::vector<std::int8_t>& cylinderAxis,
                   const std::vector<std::pair<int, int>>& openings,
                   std::vector<CandidateEdge>& edges) {
  std::vector<Filed> filed;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) FileVertex(views, points[i], i, filed);
  std::sort(filed.begin(), filed.end());
  LineJoiner joiner(points, cylinderAxis, openings, tolerances.match, edges);
  std::vector<int> members;
  for (std::size_t start = 0; start < filed.size();) {
    std::size_t end = start;
    members.clear();
    for (; end < filed.size() && filed[end].choice == filed[start].choice; ++end) {
      if (members.empty() || members.back() != filed[end].vertex) {
        members.push_back(filed[end].vertex);
      }
    }
    if (members.size() >= 2) joiner.JoinNeighbours(members);
    start = end;
  }
}

}  // namespace kelvo::wireframe
