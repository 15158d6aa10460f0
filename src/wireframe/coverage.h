// What part of the views each edge explains, and how many edges explain each stretch of every
// drawn element. Elements have dense ids: per view its segments, its curves' quadrant pieces,
// then the two ends of each segment (a cylinder's outline needs a circle at each end).
#pragma once

#include <span>
#include <vector>

#include "wireframe/pruning.h"
#include "wireframe/view_set.h"

namespace kelvo::wireframe {

class ElementIds {
 public:
  ElementIds() = default;
  explicit ElementIds(const ViewSet& views);
  int Segment(int view, int segment) const { return segmentBase_[view] + segment; }
  int CurvePiece(int view, int curve, int piece) const { return pieceBase_[view][curve] + piece; }
  int SegmentEnd(int view, int segment, int end) const {
    return endBase_[view] + 2 * segment + end;
  }
  int Count() const { return count_; }

 private:
  std::array<int, 3> segmentBase_{}, endBase_{};
  std::array<std::vector<int>, 3> pieceBase_;
  int count_ = 0;
};

// A stretch [t0, t1] of an element that an edge's projection covers (curve pieces and segment
// ends are covered whole: [0, 1]).
struct Cover {
  int element;
  double t0, t1;
};

// The breaks between the element's elementary stretches, and how many edges cover each.
struct Stretches {
  std::vector<double> breaks;
  std::vector<int> count;
};

struct Coverage {
  // Edge e covers coverList[coverStart[e] .. coverStart[e + 1]).
  std::vector<int> coverStart;
  std::vector<Cover> coverList;
  std::vector<Stretches> stretches;  // by element id; no breaks: nothing covers it
  // By element id: the share of the element's length the match tolerance is, below which a
  // stretch left uncovered is rounding. Curve pieces and segment ends count as 1 long.
  std::vector<double> slack;

  std::span<const Cover> CoversOf(int edge) const {
    return {coverList.data() + coverStart[edge],
            static_cast<std::size_t>(coverStart[edge + 1] - coverStart[edge])};
  }
};

Coverage FindCoverage(const ViewSet& views, const ElementIds& ids,
                      const std::vector<Point3>& vertices, const std::vector<CandidateEdge>& edges);

// The stretches of `elements` elements and their counts, from the covers in `coverList`.
void CountStretches(Coverage& coverage, int elements);

// Adds `delta` to the count of every stretch the cover spans; false if one falls to zero.
bool CountCover(Coverage& coverage, const Cover& cover, int delta);

// Whether part of the stretch [t0, t1] of an element, longer than `slack`, is covered by no edge.
bool Uncovered(const Coverage& coverage, int element, double t0, double t1, double slack);
inline bool Uncovered(const Coverage& coverage, const Cover& cover) {
  return Uncovered(coverage, cover.element, cover.t0, cover.t1, coverage.slack[cover.element]);
}

}  // namespace kelvo::wireframe
