// Reads the LINE, CIRCLE and ARC entities and the layer colours of a host DXF export.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string_view>

#include "dxf/dxf_entity.h"

namespace kelvo {

// Reads the file at `path` into `result` (emptied first) and returns the number of entities.
// A missing file reads as empty. A malformed group code, colour or number raises
// ConversionError, a SECTION with nothing after it ListIndexError, an unreadable file
// FileError; the messages name the line. On an error `result` keeps what was read until then.
std::size_t ReadDxfFile(const std::filesystem::path& path, DxfReadResult& result);
// The same reading from a stream or from text in memory.
std::size_t ReadDxfStream(std::istream& stream, DxfReadResult& result);
std::size_t ReadDxfText(std::string_view text, DxfReadResult& result);

// The colour of the first layer named exactly `name` (byte for byte), 0 when there is none.
std::int32_t LayerColor(const LayerTable& layers, std::string_view name);

}  // namespace kelvo
