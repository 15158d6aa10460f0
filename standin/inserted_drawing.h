// What a host makes of a DXF file it inserts, as far as the demo shows it: LINEs, and ARCs and
// CIRCLEs in their object coordinate system, each as a 3D polyline in the host's coordinates,
// and the visible sides of 3DFACEs, each as a line of its own; and the 3DFACEs themselves.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace kelvo::testing {

struct InsertedShape {
  std::vector<std::array<double, 3>> points;  // a polyline; arcs in steps of at most 6°
  std::int32_t color = 7;                     // the entity's own, else 7
  bool curve = false;
  bool faceSide = false;  // a side of a 3DFACE not flagged invisible
};

// A 3DFACE's four corners; a triangle's fourth is its third.
using InsertedFace = std::array<std::array<double, 3>, 4>;

// Raises KelvoError for a file that is not pairs of group codes and values.
std::vector<InsertedShape> ReadInsertedDrawing(std::string_view text);
std::vector<InsertedShape> ReadInsertedDrawingFile(const std::filesystem::path& file);
// The 3DFACEs whatever their sides' flags: what hides the drawing behind them.
std::vector<InsertedFace> ReadInsertedFaces(std::string_view text);

}  // namespace kelvo::testing
