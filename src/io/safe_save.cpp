/*
 * Writes the bytes to a sibling named with .saving appended, flushes that to disk and swaps it in,
 * reporting a failed stream or a std::exception from these steps as false.
 */
#include "io/safe_save.h"

#include <exception>
#include <fstream>
#include <system_error>

#include "io/file_replace.h"

namespace kelvo {

bool SaveFileBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temporary = file;
  temporary += ".saving";
  std::error_code ignored;
  try {
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      if (!out) return false;
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Closing pushes out what is still buffered, so a write error may show only now; the check
      // has to follow it.
      out.close();
      if (!out) {
        std::filesystem::remove(temporary, ignored);
        return false;
      }
    }
    FlushFileToDisk(temporary);
    ReplaceFileWith(temporary, file);
    return true;
  } catch (const std::exception&) {
    std::filesystem::remove(temporary, ignored);
    return false;
  }
}

}  // namespace kelvo
