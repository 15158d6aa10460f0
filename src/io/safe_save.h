// A file written whole or not at all: beside the target first, made durable, then moved into
// its place, so a failed save leaves any older file as it was.
#pragma once

#include <filesystem>
#include <string_view>

namespace kelvo {

// Whether `bytes` now stand as `file`; false, with nothing left behind, when they cannot.
bool SaveFileBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kelvo
