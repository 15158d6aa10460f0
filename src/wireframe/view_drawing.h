// The views as the reconstruction sees them: per direction, the elements of both faces that
// look along it, in the pair's shared (u, v) coordinates.
#pragma once

#include <cstdint>

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "geometry/point2.h"
#include "geometry/vector3.h"
#include "model/face_model.h"

namespace kelvo::wireframe {

// A drawn element, and the stretch [t0, t1] of its merged segment it draws.
struct ElementSource {
  FaceId face;
  std::size_t index;  // in the face's Entities
  double t0 = 0, t1 = 1;
};

struct ViewSegment {
  Point2 a, b;
  FaceId face;
  std::size_t index;  // in the face's Entities
  // After MergeCollinearSegments: every element the segment is drawn by.
  std::vector<ElementSource> sources;
};

// Which end of its axis a face's view looks from: -1 the low end, +1 the high end.
int SideOf(FaceId face);
// The two ends as bits: 1 the low end, 2 the high end.
inline std::uint8_t EndBit(int side) {
  return side < 0 ? 1 : 2;
}

// A circle, or an arc counter-clockwise from `start` to `end` degrees in (u, v).
struct ViewCurve {
  Point2 centre;
  double radius = 0;
  double start = 0, end = 360;
  bool full = true;
  FaceId face;
  std::size_t index;
  std::uint8_t drawnFrom = 0;  // the ends whose faces draw it (EndBit), copies taken together
};

struct ViewDrawing {
  FaceAxes axes{};  // axes.fixed is the direction the view looks along
  std::vector<ViewSegment> segments;
  std::vector<ViewCurve> curves;
  std::vector<Point2> ends;  // where the drawn lines ended before they were merged
  // Whether either face draws hidden lines (on a hidden-line layer). Where it does not, what
  // the view hides from both sides is missing from it, not absent from the object.
  bool hiddenLinesDrawn = false;
  std::uint8_t drawnFrom = 0;  // the ends whose faces draw anything (EndBit)
  bool Empty() const { return segments.empty() && curves.empty(); }
};

// Whether a layer (its raw bytes, Shift-JIS or UTF-8 or ASCII) is named for centre lines:
// 中心線, CENTER, CENTRE and the like.
bool IsCentreLineLayer(std::string_view layer);

// Whether a layer is named for hidden lines: 隠れ線, かくれ線, 破線, HIDDEN, DASHED and the like.
bool IsHiddenLineLayer(std::string_view layer);

// The three views, indexed by the axis they look along. Lines on centre-line layers, lines
// shorter than `tolerance` and curves with no radius are left out.
std::array<ViewDrawing, 3> CollectViews(const ModelState& model, double tolerance);

// One segment for every run of collinear lines that overlap or touch: the faces of a pair,
// visible and hidden lines and a line drawn in pieces all draw the same thing. Their ends stay
// known as vertices.
void MergeCollinearSegments(std::array<ViewDrawing, 3>& views, double tolerance);

// The faces of a pair show the same circle from both sides: each is kept once.
void RemoveDuplicateCurves(std::array<ViewDrawing, 3>& views, double tolerance);

inline Point2 Project(const FaceAxes& axes, const Point3& p) {
  return {p[static_cast<int>(axes.u)], p[static_cast<int>(axes.v)]};
}

}  // namespace kelvo::wireframe
