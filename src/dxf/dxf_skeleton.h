// The fixed frame of the DXF files Kelvo writes for the host: empty header, tables, blocks and
// objects around the entities.
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

#include "model/failures.h"

namespace kelvo {

inline constexpr std::string_view kSkeletonStart =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
inline constexpr std::string_view kSkeletonEnd =
    "  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nOBJECTS\r\n  0\r\nENDSEC\r\n"
    "  0\r\nEOF\r\n";

// Writes a new file at `path` with `write(stream)`; false, with nothing written, when the file
// cannot be created. A write error raises FileError naming the file.
template <typename Write>
bool WriteNewDxfFile(const std::filesystem::path& path, Write&& write) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.is_open()) return false;
  try {
    return write(file);
  } catch (const FileError&) {
    throw FileError(FileMessage(path, "に書き込めません"));
  }
}

}  // namespace kelvo
