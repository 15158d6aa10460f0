// Safe-save steps on POSIX: fsync and rename(2), which replaces the target atomically.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "io/file_replace.h"
#include "model/failures.h"

namespace kelvo {

void FlushFileToDisk(const std::filesystem::path& path) {
  const int file = ::open(path.c_str(), O_RDONLY);
  const bool flushed = file >= 0 && ::fsync(file) == 0;
  if (file >= 0) ::close(file);
  if (!flushed) throw FileError(FileMessage(path, "をディスクに書き込めません"));
}

void ReplaceFileWith(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) {
  if (std::rename(replacement.c_str(), target.c_str()) != 0) {
    throw FileError(FileMessage(target, "を置き換えられません"));
  }
  // Make the new directory entry durable too; a failure here loses nothing already saved.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const int directory = ::open(folder.c_str(), O_RDONLY);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

}  // namespace kelvo
