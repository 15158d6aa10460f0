// Model DXF writer: buffered text built with std::to_chars, no locale, no printf.
#include "dxf/model_dxf_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>

#include "model/face_axes.h"
#include "model/failures.h"

namespace kelvo {
namespace {

constexpr std::array<FaceId, 6> kDxfFaceOrder = {FaceId::Front,  FaceId::Top,  FaceId::Right,
                                                 FaceId::Bottom, FaceId::Left, FaceId::Back};
constexpr std::size_t kFlushBytes = 1 << 20;

constexpr std::string_view kSkeletonStart =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
constexpr std::string_view kSkeletonEnd =
    "  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nOBJECTS\r\n  0\r\nENDSEC\r\n"
    "  0\r\nEOF\r\n";

// Exact decimal rounding of the binary value, as std::to_chars does it, but through an integer
// where that is safe: v × 1000 is off by at most half an ulp, so unless its fraction lies
// within two ulps of one half, rounding it gives the same thousandths as the exact value.
// Near-ties and huge values take the slow, exact path. A value that shows as zero shows
// without a sign. `out` needs room for 400 characters.
char* WriteFixed3(char* out, double value) {
  constexpr double kFastLimit = 1e12;
  const double scaled = value * 1000.0;
  if (std::abs(value) < kFastLimit) {
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    const double band = std::abs(scaled) * 0x1p-51 + 0x1p-60;
    if (std::abs(fraction - 0.5) > band) {
      const long long thousandths = static_cast<long long>(fraction < 0.5 ? whole : whole + 1);
      if (thousandths < 0) *out++ = '-';
      const unsigned long long magnitude =
          thousandths < 0 ? 0ull - static_cast<unsigned long long>(thousandths)
                          : static_cast<unsigned long long>(thousandths);
      char digits[24];
      char* const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
      const auto count = static_cast<std::size_t>(end - digits);
      // At least one digit before the point: 5 thousandths is 0.005.
      const std::size_t padding = count < 4 ? 4 - count : 0;
      std::memset(out, '0', padding);
      std::memcpy(out + padding, digits, count);
      char* const last = out + padding + count;
      std::memmove(last - 2, last - 3, 3);
      last[-3] = '.';
      return last + 1;
    }
  }
  char* const end = std::to_chars(out, out + 400, value, std::chars_format::fixed, 3).ptr;
  if (*out == '-' && std::string_view(out + 1, end) == "0.000") {
    std::memmove(out, out + 1, 5);
    return end - 1;
  }
  return end;
}

void AppendFixed3(std::string& out, double value) {
  char text[400];  // 1E308 in fixed notation has 309 integer digits
  out.append(text, static_cast<std::size_t>(WriteFixed3(text, value) - text));
}

void AppendPair(std::string& out, std::string_view code, double value) {
  out += code;
  AppendFixed3(out, value);
  out += "\r\n";
}

void AppendLine(std::string& out, const EntityRecord& r) {
  out += "  0\r\nLINE\r\n  8\r\n";
  out += r.Layer;
  out += "\r\n";
  if (r.Color > 0) {
    char color[16];
    const char* const end = std::to_chars(color, color + sizeof color, r.Color).ptr;
    out += " 62\r\n";
    out.append(color, static_cast<std::size_t>(end - color));
    out += "\r\n";
  }
  AppendPair(out, " 10\r\n", r.X1);
  AppendPair(out, " 20\r\n", r.Z1);
  AppendPair(out, " 30\r\n", r.Y1);
  AppendPair(out, " 11\r\n", r.X2);
  AppendPair(out, " 21\r\n", r.Z2);
  AppendPair(out, " 31\r\n", r.Y2);
}

void Flush(std::ostream& out, std::string& pending) {
  out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
  if (!out) throw FileError("DXF ファイルに書き込めません");
  pending.clear();
}

}  // namespace

std::string FormatFixed3(double value) {
  std::string text;
  AppendFixed3(text, value);
  return text;
}

bool WriteModelDxf(const ModelState& model, std::ostream& out) {
  std::string pending(kSkeletonStart);
  pending.reserve(kFlushBytes + 1024);
  bool anyElement = false;
  for (const FaceId id : kDxfFaceOrder) {
    const FaceSlot& face = Face(model, id);
    anyElement = anyElement || !face.Entities.empty();
    for (const EntityRecord& r : face.Entities) {
      if (r.Kind != EntityKind::Line) continue;
      if (model.ClipOutside && IsOutsideExtents(id, face, r)) continue;
      AppendLine(pending, r);
      if (pending.size() >= kFlushBytes) Flush(out, pending);
    }
  }
  pending += kSkeletonEnd;
  Flush(out, pending);
  out.flush();
  if (!out) throw FileError("DXF ファイルに書き込めません");
  return anyElement;
}

bool WriteModelDxf(const ModelState& model, const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.is_open()) return false;
  try {
    return WriteModelDxf(model, file);
  } catch (const FileError&) {
    throw FileError(FileMessage(path, "に書き込めません"));
  }
}

}  // namespace kelvo
