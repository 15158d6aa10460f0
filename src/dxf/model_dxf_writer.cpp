// Model DXF writer: buffered text built with std::to_chars, no locale, no printf.
#include "dxf/model_dxf_writer.h"

#include <array>
#include <charconv>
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

void AppendFixed3(std::string& out, double value) {
  char text[400];  // 1E308 in fixed notation has 309 integer digits
  char* const end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
  const char* start = text;
  // A value that shows as zero shows without a sign.
  if (*start == '-' && std::string_view(start + 1, end) == "0.000") ++start;
  out.append(start, static_cast<std::size_t>(end - start));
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
