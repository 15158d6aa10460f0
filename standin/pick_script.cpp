// Pick scripts: parsing and window selection.
#include "standin/pick_script.h"

#include <algorithm>
#include <sstream>

#include "model/failures.h"
#include "model/number_text.h"
#include "standin/drawing_geometry.h"
#include "standin/test_files.h"

namespace kelvo::testing {
namespace {

// A box that only grows. It has no empty state, so it must start from a point of the object;
// starting from zeros would wrongly take in the origin.
struct Extents {
  double left, bottom, right, top;
  void Add(double x, double y) {
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
};

// An arc's extents: its end points and each axis point its sweep passes.
Extents ArcExtents(const DxfEntity& e) {
  const double from = StartDegrees(e), sweep = SweepDegrees(e);
  const DrawingPoint start = PointAtDegrees(e, from), end = PointAtDegrees(e, from + sweep);
  Extents box{start.x, start.y, start.x, start.y};
  box.Add(end.x, end.y);
  // Goes up to 630 degrees because a sweep may run past 360. An arc from 300 over 120 degrees ends
  // at 420 and passes only the axis at 360, so its box reaches the rightmost point of the circle.
  // An axis exactly at an end needs no test, since both ends are already in the box.
  for (int quarter = 0; quarter < 8; ++quarter) {
    const double axis = 90.0 * quarter;
    if (axis > from && axis < from + sweep) {
      const DrawingPoint p = PointAtDegrees(e, axis);
      box.Add(p.x, p.y);
    }
  }
  return box;
}

Extents ExtentsOf(const DxfEntity& e) {
  switch (e.Kind) {
    case EntityKind::Line: {
      Extents box{e.X1, e.Y1, e.X1, e.Y1};
      box.Add(e.X2, e.Y2);
      return box;
    }
    // X2 holds the radius of a circle, not a second point.
    case EntityKind::Circle: return {e.X1 - e.X2, e.Y1 - e.X2, e.X1 + e.X2, e.Y1 + e.X2};
    case EntityKind::Arc: return ArcExtents(e);
  }
  return {0, 0, 0, 0};
}

// The match is exact, including case. The error names only the word; ParsePickScript adds the line
// number.
FaceId FaceNamed(std::string_view word) {
  for (const FaceId face : kAllFaces) {
    if (word == FaceWord(face)) return face;
  }
  throw KelvoError("unknown face '" + std::string(word) + "'");
}

}  // namespace

const char* FaceWord(FaceId face) {
  return RowOf(face).name;
}

// Turns each line into one view, in script order. The first bad line ends the parse with an error,
// so a caller never gets part of a script.
std::vector<ScriptedView> ParsePickScript(std::string_view text) {
  std::vector<ScriptedView> views;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    // Blank lines and comments still count in `number`, so the line in an error message is the one
    // an editor shows.
    if (fields.empty() || fields.front().front() == '#') continue;
    try {
      if (fields.size() != 9) throw KelvoError("a face and eight numbers expected");
      ScriptedView view;
      view.face = FaceNamed(fields[0]);
      // The order of the fields after the face: two opposite window corners, then the first and
      // the second pick point, each as a pair of coordinates.
      double* const numbers[8] = {&view.window[0], &view.window[1], &view.window[2],
                                  &view.window[3], &view.first[0],  &view.first[1],
                                  &view.second[0], &view.second[1]};
      for (int i = 0; i < 8; ++i) *numbers[i] = ParseReal(fields[static_cast<std::size_t>(i) + 1]);
      views.push_back(view);
    } catch (const KelvoError& error) {
      throw KelvoError("pick script line " + std::to_string(number) + ": " + error.what());
    }
  }
  return views;
}

std::vector<ScriptedView> ReadPickScript(const std::filesystem::path& file) {
  return ParsePickScript(ReadFileBytes(file));
}

// Returns positions in `drawing`, in ascending order, of the objects wholly inside the window; one
// that merely crosses its edge is left out, one that touches it from inside is kept.
std::vector<int> ObjectsInside(const DxfEntities& drawing, const ScriptedView& view) {
  // The window's corners may come in either order: 10 10 0 0 selects the same as 0 0 10 10.
  const double left = std::min(view.window[0], view.window[2]);
  const double right = std::max(view.window[0], view.window[2]);
  const double bottom = std::min(view.window[1], view.window[3]);
  const double top = std::max(view.window[1], view.window[3]);
  std::vector<int> inside;
  for (std::size_t i = 0; i < drawing.size(); ++i) {
    const Extents box = ExtentsOf(drawing[i]);
    if (box.left >= left && box.right <= right && box.bottom >= bottom && box.top <= top) {
      inside.push_back(static_cast<int>(i));
    }
  }
  return inside;
}

// The selection comes first, then the two picks in script order. An empty window still gives a
// Select action, with no objects in it.
std::vector<UserAction> ActionsFor(const DxfEntities& drawing, const ScriptedView& view) {
  return {{UserAction::Select, ObjectsInside(drawing, view)},
          {UserAction::Pick, {}, view.first[0], view.first[1], 0},
          {UserAction::Pick, {}, view.second[0], view.second[1], 0}};
}

}  // namespace kelvo::testing
