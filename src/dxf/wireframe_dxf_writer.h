// Writes the reconstructed wireframe as an ASCII DXF file for the host to insert: LINEs, and
// CIRCLEs and ARCs in their object coordinate system; with a solid, its faces after them.
#pragma once

#include <filesystem>
#include <ostream>

#include "solid/solid.h"
#include "wireframe/wireframe.h"

namespace kelvo {

// Layers of the written edges: those every fitting object has, and those it may not.
inline constexpr const char* kCertainEdgeLayer = "KELVO-EDGES";
inline constexpr const char* kUncertainEdgeLayer = "KELVO-UNCERTAIN";

// Model (X, Y, Z) goes out as (X, Z, Y), as in the model DXF: the host's Z is up. Returns
// whether there was an edge to write. A write error raises FileError.
bool WriteWireframeDxf(const Wireframe& wireframe, std::ostream& out);
// As above into a new file at `path`; false, with nothing written, when it cannot be created.
bool WriteWireframeDxf(const Wireframe& wireframe, const std::filesystem::path& path);

// The same edges, then, when `solid` is not null, its faces as 3DFACEs (solid_faces_dxf.h), so
// that the host's hidden-line drawing can hide what lies behind them. Returns whether there was
// an edge or a face to write.
bool WriteWireframeDxf(const Wireframe& wireframe, const Solid* solid, std::ostream& out);
bool WriteWireframeDxf(const Wireframe& wireframe, const Solid* solid,
                       const std::filesystem::path& path);

}  // namespace kelvo
