// ReadInsertedDrawing: group codes read pair by pair; curves through the arbitrary axis
// algorithm.
#include "standin/inserted_drawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>

#include "model/failures.h"
#include "model/number_text.h"
#include "standin/test_files.h"

namespace kelvo::testing {
namespace {

using Vector = std::array<double, 3>;

Vector Cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vector Unit(const Vector& a) {
  const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  return {a[0] / length, a[1] / length, a[2] / length};
}

// Builds a polyline from an entity's groups, with a fallback for each absent code. A LINE is taken
// directly in host coordinates and returns early; what follows treats the entity as an ARC or
// CIRCLE, so callers must filter the kinds first.
InsertedShape ShapeOf(const std::string& kind, const std::map<int, std::string>& groups) {
  const auto number = [&](int code, double fallback) {
    const auto found = groups.find(code);
    return found == groups.end() ? fallback : ParseReal(found->second);
  };
  InsertedShape shape;
  shape.color = static_cast<std::int32_t>(number(62, 7));
  if (kind == "LINE") {
    shape.points = {{number(10, 0), number(20, 0), number(30, 0)},
                    {number(11, 0), number(21, 0), number(31, 0)}};
    return shape;
  }
  shape.curve = true;
  // The extrusion direction, by default (0, 0, 1), is the normal of the curve's plane and the Z
  // axis of its object coordinate system.
  const Vector z = Unit({number(210, 0), number(220, 0), number(230, 1)});
  // Near the world Z axis, crossing with Z would give a vector too short to be a dependable X
  // axis, so world Y is used there. For a normal of (0, 0, -1) this gives x = (-1, 0, 0) and y =
  // (0, 1, 0), so a centre stored as (5, 2) lands at (-5, 2).
  const Vector x = std::abs(z[0]) < 1.0 / 64 && std::abs(z[1]) < 1.0 / 64
                       ? Unit(Cross({0, 1, 0}, z))
                       : Unit(Cross({0, 0, 1}, z));
  const Vector y = Cross(z, x);
  const double cx = number(10, 0), cy = number(20, 0), cz = number(30, 0), r = number(40, 0);
  const double start = kind == "ARC" ? number(50, 0) : 0;
  // The end angle must lie beyond the start for the steps to run counter-clockwise. An arc from
  // 350 to 10 becomes 350 to 370.
  double end = kind == "ARC" ? number(51, 360) : 360;
  while (end <= start) end += 360;
  // A sweep of 20 degrees gives 4 steps of 5. A circle gives 60 steps and 61 points, its last
  // point meeting its first to close the outline.
  const int steps = std::max(1, static_cast<int>(std::ceil((end - start) / 6)));
  for (int k = 0; k <= steps; ++k) {
    const double a = (start + (end - start) * k / steps) * std::numbers::pi / 180;
    // The point is first found in the curve's own plane, then turned into host coordinates by the
    // three axes; the centre's third coordinate is a height along the normal.
    const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
    shape.points.push_back({px * x[0] + py * y[0] + cz * z[0], px * x[1] + py * y[1] + cz * z[1],
                            px * x[2] + py * y[2] + cz * z[2]});
  }
  return shape;
}

// A 3DFACE's corners; the fourth defaults to the third, as in a triangle.
InsertedFace FaceCorners(const std::map<int, std::string>& groups) {
  const auto number = [&](int code, double fallback) {
    const auto found = groups.find(code);
    return found == groups.end() ? fallback : ParseReal(found->second);
  };
  InsertedFace corners;
  for (int k = 0; k < 3; ++k)
    corners[k] = {number(10 + k, 0), number(20 + k, 0), number(30 + k, 0)};
  // Each coordinate falls back on its own, so the third corner has to be filled in before this
  // line.
  corners[3] = {number(13, corners[2][0]), number(23, corners[2][1]), number(33, corners[2][2])};
  return corners;
}

// The sides of a 3DFACE its flags leave visible (bits 1, 2, 4, 8 hide sides 1 to 4).
void AddFaceSides(const std::map<int, std::string>& groups, std::vector<InsertedShape>& shapes) {
  const auto number = [&](int code, double fallback) {
    const auto found = groups.find(code);
    return found == groups.end() ? fallback : ParseReal(found->second);
  };
  const InsertedFace corners = FaceCorners(groups);
  const int invisible = static_cast<int>(number(70, 0));
  for (int k = 0; k < 4; ++k) {
    const Vector& from = corners[k];
    const Vector& to = corners[(k + 1) % 4];
    // Flags of 5 (1 + 4) leave out the first and third sides. In a triangle the third side has no
    // length and is skipped, while the fourth, from the repeated corner to the first, closes the
    // outline and follows bit 8.
    if ((invisible & (1 << k)) != 0 || from == to) continue;
    InsertedShape side;
    side.points = {from, to};
    side.color = static_cast<std::int32_t>(number(62, 7));
    side.faceSide = true;
    shapes.push_back(std::move(side));
  }
}

// Removes the padding of group codes and the carriage return that getline leaves on CRLF lines. A
// blank line gives an empty string.
std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  const auto last = line.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// Calls `entity(kind, groups)` for each entity of the text, its group codes and values.
template <typename Entity>
void ForEachEntity(std::string_view text, Entity entity) {
  std::istringstream lines{std::string(text)};
  std::string kind, codeLine, value;
  std::map<int, std::string> groups;
  while (std::getline(lines, codeLine) && std::getline(lines, value)) {
    const int code = static_cast<int>(ParseReal(Trimmed(codeLine)));
    value = Trimmed(value);
    if (code == 0) {
      // Code 0 starts the next entity, so the groups gathered so far belong to the previous one.
      // The first call comes before any entity is known and passes an empty kind, which the
      // callers pass over because it matches none of theirs.
      entity(kind, groups);
      groups.clear();
      kind = value;
    } else {
      // A code repeated within one entity keeps its last value.
      groups[code] = value;
    }
  }
  // No code 0 follows the last entity, so it is handed over here.
  entity(kind, groups);
}

}  // namespace

// Shapes come in file order, up to four for one 3DFACE. Sections are not told apart: a LINE inside
// a block definition counts like any other.
std::vector<InsertedShape> ReadInsertedDrawing(std::string_view text) {
  std::vector<InsertedShape> shapes;
  ForEachEntity(text, [&](const std::string& kind, const std::map<int, std::string>& groups) {
    if (kind == "LINE" || kind == "ARC" || kind == "CIRCLE")
      shapes.push_back(ShapeOf(kind, groups));
    if (kind == "3DFACE") AddFaceSides(groups, shapes);
  });
  return shapes;
}

std::vector<InsertedFace> ReadInsertedFaces(std::string_view text) {
  std::vector<InsertedFace> faces;
  ForEachEntity(text, [&](const std::string& kind, const std::map<int, std::string>& groups) {
    if (kind == "3DFACE") faces.push_back(FaceCorners(groups));
  });
  return faces;
}

std::vector<InsertedShape> ReadInsertedDrawingFile(const std::filesystem::path& file) {
  return ReadInsertedDrawing(ReadFileBytes(file));
}

}  // namespace kelvo::testing
