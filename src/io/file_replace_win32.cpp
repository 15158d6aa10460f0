// Safe-save steps on Windows: FlushFileBuffers and MoveFileExW with replace and write-through.
#include <windows.h>

#include "io/file_replace.h"
#include "model/failures.h"

namespace kelvo {

// Flushes a written file to disk and moves it over its target, turning a failed system call into
// FileError.
void FlushFileToDisk(const std::filesystem::path& path) {
  // FlushFileBuffers needs a handle with write access, though nothing is written here.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool flushed = file != INVALID_HANDLE_VALUE && FlushFileBuffers(file) != 0;
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!flushed) throw FileError(FileMessage(path, "をディスクに書き込めません"));
}

void ReplaceFileWith(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) {
  // Write-through delays the return until the move is on disk. Without MOVEFILE_COPY_ALLOWED, a
  // target on another volume fails.
  if (MoveFileExW(replacement.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    throw FileError(FileMessage(target, "を置き換えられません"));
  }
}

}  // namespace kelvo
