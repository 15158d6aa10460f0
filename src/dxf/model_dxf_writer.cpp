// Model DXF writer: buffered text built with std::to_chars, no locale, no printf.
#include "dxf/model_dxf_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "dxf/dxf_skeleton.h"
#include "model/face_axes.h"
#include "model/failures.h"

namespace kelvo {
namespace {

constexpr std::size_t kFlushBytes = 1 << 20;

// Exact decimal rounding of the binary value, as std::to_chars does it, but through an integer
// where that is safe: v × 1000 is off by at most half an ulp, so unless its fraction lies
// within two ulps of one half, rounding it gives the same thousandths as the exact value.
// Near-ties and huge values take the slow, exact path. A value that shows as zero shows
// without a sign. `out` needs room for kMaxFixed3Chars.
constexpr std::size_t kMaxFixed3Chars = 400;  // 1E308 has 309 integer digits

char* WriteFixed3(char* out, double value) {
  constexpr double kFastLimit = 1e12;
  const double scaled = std::abs(value) * 1000.0;
  if (scaled < kFastLimit * 1000.0) {
    const auto truncated = static_cast<unsigned long long>(scaled);
    const double fraction = scaled - static_cast<double>(truncated);
    const double band = scaled * 0x1p-51 + 0x1p-60;
    if (std::abs(fraction - 0.5) > band) {
      const unsigned long long thousandths = truncated + (fraction > 0.5 ? 1 : 0);
      if (value < 0 && thousandths != 0) *out++ = '-';
      unsigned long long integer = thousandths / 1000;
      const auto decimals = static_cast<unsigned>(thousandths % 1000);
      int integerDigits = 1;
      for (unsigned long long rest = integer; rest >= 10; rest /= 10) ++integerDigits;
      char* const point = out + integerDigits;
      char* digit = point;
      do {
        *--digit = static_cast<char>('0' + integer % 10);
        integer /= 10;
      } while (integer != 0);
      point[0] = '.';
      point[1] = static_cast<char>('0' + decimals / 100);
      point[2] = static_cast<char>('0' + decimals / 10 % 10);
      point[3] = static_cast<char>('0' + decimals % 10);
      return point + 4;
    }
  }
  char* const end =
      std::to_chars(out, out + kMaxFixed3Chars, value, std::chars_format::fixed, 3).ptr;
  if (*out == '-' && std::string_view(out + 1, end) == "0.000") {
    std::memmove(out, out + 1, 5);
    return end - 1;
  }
  return end;
}

void AppendFixed3(std::string& out, double value) {
  char text[kMaxFixed3Chars];
  out.append(text, static_cast<std::size_t>(WriteFixed3(text, value) - text));
}

// Output assembled in a large buffer with plain copies; a big model has hundreds of thousands
// of lines and this loop is all the writer does.
class DxfOutput {
 public:
  explicit DxfOutput(std::ostream& out) : out_(out), buffer_(kFlushBytes) {}

  // Room for one more LINE with the given layer, every coordinate at its longest.
  void MakeRoomForLine(std::size_t layerBytes) {
    constexpr std::size_t kLongestLine = 64 + 6 * (8 + kMaxFixed3Chars);
    if (buffer_.size() - used_ < kLongestLine + layerBytes) Flush();
    if (buffer_.size() < kLongestLine + layerBytes) buffer_.resize(kLongestLine + layerBytes);
  }
  // Constant texts inside a line: MakeRoomForLine made the room, and the copy inlines.
  template <std::size_t N>
  void PutLiteral(const char (&text)[N]) {
    std::memcpy(buffer_.data() + used_, text, N - 1);
    used_ += N - 1;
  }
  void Put(std::string_view text) {
    if (buffer_.size() - used_ < text.size()) Flush();
    if (buffer_.size() < text.size()) buffer_.resize(text.size());
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void PutInteger(int value) {
    char* const start = buffer_.data() + used_;
    used_ += static_cast<std::size_t>(std::to_chars(start, start + 16, value).ptr - start);
  }
  void PutFixed3(double value) {
    char* const start = buffer_.data() + used_;
    used_ += static_cast<std::size_t>(WriteFixed3(start, value) - start);
  }
  void Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    if (!out_) throw FileError("DXF ファイルに書き込めません");
    used_ = 0;
  }

 private:
  std::ostream& out_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

void PutLine(DxfOutput& out, const EntityRecord& r) {
  out.MakeRoomForLine(r.Layer.size());
  out.PutLiteral("  0\r\nLINE\r\n  8\r\n");
  out.Put(r.Layer);
  if (r.Color > 0) {
    out.PutLiteral("\r\n 62\r\n");
    out.PutInteger(r.Color);
  }
  // Model (X, Y, Z) goes out as (X, Z, Y): the host's Z axis is up.
  out.PutLiteral("\r\n 10\r\n");
  out.PutFixed3(r.X1);
  out.PutLiteral("\r\n 20\r\n");
  out.PutFixed3(r.Z1);
  out.PutLiteral("\r\n 30\r\n");
  out.PutFixed3(r.Y1);
  out.PutLiteral("\r\n 11\r\n");
  out.PutFixed3(r.X2);
  out.PutLiteral("\r\n 21\r\n");
  out.PutFixed3(r.Z2);
  out.PutLiteral("\r\n 31\r\n");
  out.PutFixed3(r.Y2);
  out.PutLiteral("\r\n");
}

}  // namespace

std::string FormatFixed3(double value) {
  std::string text;
  AppendFixed3(text, value);
  return text;
}

bool WriteModelDxf(const ModelState& model, std::ostream& out) {
  DxfOutput dxf(out);
  dxf.Put(kSkeletonStart);
  bool anyElement = false;
  for (const FaceId id : kDrawFaceOrder) {
    const FaceSlot& face = Face(model, id);
    anyElement = anyElement || !face.Entities.empty();
    for (const EntityRecord& r : face.Entities) {
      if (r.Kind != EntityKind::Line) continue;
      if (model.ClipOutside && IsOutsideExtents(id, face, r)) continue;
      PutLine(dxf, r);
    }
  }
  dxf.Put(kSkeletonEnd);
  dxf.Flush();
  out.flush();
  if (!out) throw FileError("DXF ファイルに書き込めません");
  return anyElement;
}

bool WriteModelDxf(const ModelState& model, const std::filesystem::path& path) {
  return WriteNewDxfFile(path, [&](std::ostream& out) { return WriteModelDxf(model, out); });
}

}  // namespace kelvo
