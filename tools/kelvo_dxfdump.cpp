// kelvo-dxfdump FILE: prints what the DXF reader makes of a file, one element per line, with
// polylines, block references and curves taken apart as the acquisition takes them.
//   count N
//   K X1 Y1 Z1 X2 Y2 Z2 C LAYERHEX     (reals in shortest round-trip form, layer bytes as hex)
// What was taken apart and left out goes to stderr, as the acquisition's log says it.
// On a read error: the entities read so far, the message on stderr, exit status 1.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "dxf/dxf_reader.h"
#include "dxf/read_notes_text.h"
#include "model/number_text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::string LayerHex(const std::string& layer) {
  if (layer.empty()) return "-";
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : layer) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

void Print(const kelvo::DxfEntities& entities) {
  std::string out = "count " + std::to_string(entities.size()) + "\n";
  for (const kelvo::DxfEntity& e : entities) {
    out += std::to_string(static_cast<int>(e.Kind));
    for (const double value : {e.X1, e.Y1, e.Z1, e.X2, e.Y2, e.Z2})
      out += " " + kelvo::FormatShortest(value);
    out += " " + std::to_string(e.Color) + " " + LayerHex(e.Layer) + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}

int Dump(const std::filesystem::path& path) {
  kelvo::DxfReadResult result;
  try {
    kelvo::ReadDxfFile(path, result);
  } catch (const std::exception& error) {
    Print(result.Entities);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  Print(result.Entities);
  if (const std::optional<std::string> notes = kelvo::ReadNotesText(result.Notes)) {
    std::fprintf(stderr, "%s\n", notes->c_str());
  }
  return 0;
}

constexpr const char* kUsage = "usage: kelvo-dxfdump FILE\n";

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // the same bytes as on Linux, no CR LF translation
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return Dump(std::filesystem::path(argv[1]));
}
#else
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return Dump(std::filesystem::path(argv[1]));
}
#endif
