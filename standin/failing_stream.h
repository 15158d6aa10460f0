// An output stream that takes a given number of bytes and then fails, like a full disk.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace kelvo::testing {

class FailingBuffer : public std::streambuf {
 public:
  FailingBuffer(std::streambuf& target, std::size_t bytesAccepted)
      : target_(target), left_(bytesAccepted) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (left_ == 0) return traits_type::eof();
    --left_;
    return target_.sputc(traits_type::to_char_type(c));
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const auto accepted = std::min<std::streamsize>(count, static_cast<std::streamsize>(left_));
    left_ -= static_cast<std::size_t>(accepted);
    return target_.sputn(text, accepted);
  }
  int sync() override { return target_.pubsync(); }

 private:
  std::streambuf& target_;
  std::size_t left_;
};

// Owns the file or string it writes into and the failing buffer in front of it.
template <typename Target>
class FailingStream : public std::ostream {
 public:
  template <typename... Args>
  explicit FailingStream(std::size_t bytesAccepted, Args&&... targetArgs)
      : std::ostream(nullptr),
        target_(std::forward<Args>(targetArgs)...),
        buffer_(*target_.rdbuf(), bytesAccepted) {
    rdbuf(&buffer_);
  }
  Target& target() { return target_; }

 private:
  Target target_;
  FailingBuffer buffer_;
};

}  // namespace kelvo::testing
