// Writes 8-bit RGB pixels as a compressed PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kelvo {

// `rgb` holds width × height pixels, top row first, three bytes each. False when the file
// cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgb);

}  // namespace kelvo
