// LineReader: chunked line splitting that keeps a partial line across chunk borders.
#include "dxf/line_reader.h"

#include <cstring>

#include "model/failures.h"

namespace kelvo {

LineReader::LineReader(std::string_view text)
    : pos_(text.data()), end_(text.data() + text.size()), atEnd_(true) {}

LineReader::LineReader(std::istream& stream, std::size_t chunkBytes)
    : stream_(&stream), chunkBytes_(chunkBytes == 0 ? 1 : chunkBytes) {}

bool LineReader::Next(std::string_view& line) {
  for (;;) {
    const char* p = pos_;
    while (p != end_ && *p != '\n' && *p != '\r') ++p;

    // A CR as the last byte read so far may be the first half of a CR LF.
    const bool breakIsComplete = p != end_ && (*p == '\n' || p + 1 != end_ || atEnd_);
    if (breakIsComplete) {
      line = std::string_view(pos_, static_cast<std::size_t>(p - pos_));
      pos_ = p + 1;
      if (*p == '\r' && pos_ != end_ && *pos_ == '\n') ++pos_;
      ++lineNumber_;
      return true;
    }
    if (atEnd_) {
      if (pos_ == end_) return false;
      line = std::string_view(pos_, static_cast<std::size_t>(end_ - pos_));
      pos_ = end_;
      ++lineNumber_;
      return true;
    }
    Refill();
  }
}

void LineReader::Refill() {
  const std::size_t keptOffset = buffer_.empty() ? 0 : static_cast<std::size_t>(pos_ - buffer_.data());
  const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
  if (buffer_.empty()) {
    buffer_.resize(chunkBytes_);
  } else if (kept == buffer_.size()) {
    buffer_.resize(buffer_.size() * 2);  // one line fills the whole buffer
  }
  if (kept != 0) std::memmove(buffer_.data(), buffer_.data() + keptOffset, kept);

  char* const fillStart = buffer_.data() + kept;
  stream_->read(fillStart, static_cast<std::streamsize>(buffer_.size() - kept));
  const auto got = static_cast<std::size_t>(stream_->gcount());
  if (stream_->bad()) throw FileError("ファイルを読み込めません");

  pos_ = buffer_.data();
  end_ = fillStart + got;
  atEnd_ = got == 0 || stream_->eof();
}

}  // namespace kelvo
