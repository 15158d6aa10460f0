// LineReader: chunked line splitting that keeps a partial line across chunk borders.
#include "io/line_reader.h"

#include <algorithm>
#include <cstring>

#include "model/failures.h"

namespace kelvo {
namespace {

constexpr std::size_t kFirstChunkBytes = 64 << 10;

}  // namespace

LineReader::LineReader(std::string_view text)
    : pos_(text.data()), end_(text.data() + text.size()), atEnd_(true) {}

LineReader::LineReader(std::istream& stream, std::size_t chunkBytes, std::size_t knownLength)
    : stream_(&stream), chunkBytes_(chunkBytes == 0 ? 1 : chunkBytes), knownLength_(knownLength) {}

bool LineReader::NextAtBufferEnd(std::string_view& line) {
  for (;;) {
    const char* const p = FindLineBreak(pos_, end_);

    // A CR as the last byte read so far may be the first half of a CR LF.
    const bool breakIsComplete = p != end_ && (*p == '\n' || p + 1 != end_ || atEnd_);
    if (breakIsComplete) {
      line = std::string_view(pos_, static_cast<std::size_t>(p - pos_));
      pos_ = p + 1;
      if (*p == '\r' && pos_ != end_ && *pos_ == '\n') ++pos_;
      ++lineNumber_;
      lineEnded_ = true;
      return true;
    }
    if (atEnd_) {
      if (pos_ == end_) return false;
      line = std::string_view(pos_, static_cast<std::size_t>(end_ - pos_));
      pos_ = end_;
      ++lineNumber_;
      lineEnded_ = false;
      return true;
    }
    Refill();
  }
}

void LineReader::Refill() {
  const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
  if (capacity_ < chunkBytes_ || kept == capacity_) {
    // Small files are read with a small buffer: it doubles with every read up to the chunk
    // size, and beyond that only when one line fills it. The partial line is kept.
    const std::size_t capacity =
        capacity_ == 0 ? std::min(std::max(kFirstChunkBytes, knownLength_ + 1), chunkBytes_)
                       : capacity_ * 2;
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (kept != 0) std::memcpy(larger.get(), pos_, kept);
    buffer_ = std::move(larger);
    capacity_ = capacity;
  } else if (kept != 0) {
    std::memmove(buffer_.get(), pos_, kept);
  }

  char* const fillStart = buffer_.get() + kept;
  stream_->read(fillStart, static_cast<std::streamsize>(capacity_ - kept));
  const auto got = static_cast<std::size_t>(stream_->gcount());
  if (stream_->bad()) throw FileError("ファイルを読み込めません");

  pos_ = buffer_.get();
  end_ = fillStart + got;
  atEnd_ = got == 0 || stream_->eof();
}

}  // namespace kelvo
