// Splits a byte stream into lines (CR LF, LF or CR) without holding the whole file in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kelvo {

// First CR or LF in [p, end), or end. Sixteen bytes at a time where SSE2 is there (every
// x86-64): a DXF file is mostly short lines, and this scan is the reader's inner loop.
inline const char* FindLineBreak(const char* p, const char* const end) {
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
    const int mask = _mm_movemask_epi8(breaks);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  while (p != end && *p != '\n' && *p != '\r') ++p;
  return p;
}

class LineReader {
 public:
  static constexpr std::size_t kDefaultChunkBytes = 1 << 20;

  // Lines of a text already in memory; the text must outlive the reader.
  explicit LineReader(std::string_view text);
  // Lines of a stream, read in chunks; a line longer than a chunk grows the buffer. With the
  // stream's length known, the first buffer is made big enough at once instead of growing to
  // it: each step of growth is fresh memory the system must clear.
  explicit LineReader(std::istream& stream, std::size_t chunkBytes = kDefaultChunkBytes,
                      std::size_t knownLength = 0);

  // The next line without its break; false at the end. A break at the very end of the input
  // does not start another line. `line` stays valid until the next call. Raises FileError when
  // the stream fails.
  bool Next(std::string_view& line) {
    // Inline for the common case, a break with at least one byte after it in the buffer: the
    // caller's loop then runs without a call per line.
    const char* const p = FindLineBreak(pos_, end_);
    if (end_ - p < 2) return NextAtBufferEnd(line);
    line = std::string_view(pos_, static_cast<std::size_t>(p - pos_));
    pos_ = p + 1 + (*p == '\r' && p[1] == '\n');
    ++lineNumber_;
    lineEnded_ = true;
    return true;
  }

  // A line of blanks and one to four digits, as a DXF group code: read at once, without a
  // separate scan. False, with nothing consumed, for any other line or near the buffer's end;
  // Next then takes the line.
  bool NextSmallNumber(std::int32_t& value) {
    const char* p = pos_;
    while (p != end_ && *p == ' ') ++p;
    const char* const digits = p;
    std::int32_t number = 0;
    for (unsigned digit; p != end_ && p - digits < 4 &&
                         (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9;
         ++p) {
      number = number * 10 + static_cast<std::int32_t>(digit);
    }
    if (p == digits || end_ - p < 2 || (*p != '\r' && *p != '\n')) return false;
    pos_ = p + 1 + (*p == '\r' && p[1] == '\n');
    ++lineNumber_;
    lineEnded_ = true;
    value = number;
    return true;
  }

  // 1-based number of the line Next returned last.
  std::size_t LineNumber() const { return lineNumber_; }
  // Whether that line ended in a line break (the last line of a cut file does not).
  bool LineWasEnded() const { return lineEnded_; }

 private:
  bool NextAtBufferEnd(std::string_view& line);
  void Refill();

  std::istream* stream_ = nullptr;
  std::size_t chunkBytes_ = kDefaultChunkBytes;
  std::size_t knownLength_ = 0;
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
