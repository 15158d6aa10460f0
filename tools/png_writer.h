// Writes 8-bit RGB pixels as a PNG file (uncompressed deflate: no library needed).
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
