// The two file system steps of a safe save, one implementation per platform.
#pragma once

#include <filesystem>

namespace kelvo {

// Makes the bytes written to `path` durable; FileError when the system refuses.
void FlushFileToDisk(const std::filesystem::path& path);

// Puts `replacement` in the place of `target` in one step, replacing a `target` that exists;
// FileError when that cannot be done (both files are then as they were).
void ReplaceFileWith(const std::filesystem::path& replacement, const std::filesystem::path& target);

}  // namespace kelvo
