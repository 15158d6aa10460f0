// The peer reader: Debian's dxflib collecting the same entities into vectors.
#pragma once

#include <filesystem>

#include "dxf/dxf_entity.h"

namespace kelvo::bench {

// Lines, circles and arcs outside block definitions, and the layers, as dxflib reads them.
DxfReadResult ReadWithDxflib(const std::filesystem::path& path);

}  // namespace kelvo::bench
