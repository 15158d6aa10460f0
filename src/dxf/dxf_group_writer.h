// Group codes and values of the DXF files Kelvo writes for the host, gathered in memory and
// written in one go, so that a failed write is seen once, at the end.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "geometry/vector3.h"
#include "model/failures.h"
#include "model/number_text.h"

namespace kelvo {

class DxfGroupWriter {
 public:
  explicit DxfGroupWriter(std::ostream& out) : out_(out) {}

  void Code(int code, std::string_view value) {
    char group[8];
    std::snprintf(group, sizeof group, "%3d", code);
    text_ += group;
    text_ += "\r\n";
    text_ += value;
    text_ += "\r\n";
  }
  // Shortest round-trip form, so that a reader gets the very double back; never "-0".
  void Number(int code, double value) { Code(code, FormatShortest(value == 0 ? 0.0 : value)); }
  void Point(int code, const Point3& p) {
    Number(code, p[0]), Number(code + 10, p[1]), Number(code + 20, p[2]);
  }
  void Raw(std::string_view text) { text_ += text; }
  // A write error raises FileError.
  void Finish() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    out_.flush();
    if (!out_) throw FileError("DXF ファイルに書き込めません");
  }

 private:
  std::ostream& out_;
  std::string text_;
};

// The host's (X, Y, Z) of a model point: the host's Z is up.
inline Point3 HostPoint(const Point3& model) {
  return {model[0], model[2], model[1]};
}

}  // namespace kelvo
