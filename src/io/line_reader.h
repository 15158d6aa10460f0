// Splits a byte stream into lines (CR LF, LF or CR) without holding the whole file in memory.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string_view>

namespace kelvo {

class LineReader {
 public:
  static constexpr std::size_t kDefaultChunkBytes = 1 << 20;

  // Lines of a text already in memory; the text must outlive the reader.
  explicit LineReader(std::string_view text);
  // Lines of a stream, read in chunks; a line longer than a chunk grows the buffer.
  explicit LineReader(std::istream& stream, std::size_t chunkBytes = kDefaultChunkBytes);

  // The next line without its break; false at the end. A break at the very end of the input
  // does not start another line. `line` stays valid until the next call. Raises FileError when
  // the stream fails.
  bool Next(std::string_view& line);

  // 1-based number of the line Next returned last.
  std::size_t LineNumber() const { return lineNumber_; }
  // Whether that line ended in a line break (the last line of a cut file does not).
  bool LineWasEnded() const { return lineEnded_; }

 private:
  void Refill();

  std::istream* stream_ = nullptr;
  std::size_t chunkBytes_ = kDefaultChunkBytes;
  // Not a vector: a megabyte zeroed on every read of a small file costs more than the read.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  bool atEnd_ = false;  // nothing more will come after end_
  std::size_t lineNumber_ = 0;
  bool lineEnded_ = false;
};

}  // namespace kelvo
