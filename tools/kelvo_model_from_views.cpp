// kelvo-model-from-views OUT.csv FACE FILE.dxf P1 P2 [FACE FILE.dxf P1 P2]...
// Builds a model file from views exported by the host, without the host: each face (front,
// top, right, left, back or bottom) is read from its DXF file and placed from its two
// reference points ("x,y,z", picked in the order the acquisition's prompts ask for them)
// exactly as "図形取得" places it; then the model is saved. A bad file or point: the error on
// stderr, exit 1, nothing written.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "dxf/dxf_reader.h"
#include "dxf/read_notes_text.h"
#include "host/face_acquisition.h"
#include "io/model_file.h"
#include "model/failures.h"

namespace {

#ifdef _WIN32
using Argument = wchar_t*;
std::string Text(const wchar_t* argument) {
  const std::u8string utf8 = std::filesystem::path(argument).u8string();
  return std::string(utf8.begin(), utf8.end());
}
#else
using Argument = char*;
std::string Text(const char* argument) {
  return argument;
}
#endif

kelvo::FaceId FaceNamed(const std::string& name) {
  for (const kelvo::FaceRow& row : kelvo::kFaceRows) {
    if (name == row.name) return row.id;
  }
  throw kelvo::KelvoError("unknown face '" + name + "' (front, top, right, left, back or bottom)");
}

int Run(int argc, Argument* argv) {
  kelvo::ModelState model;
  kelvo::NoFeedback quiet;
  for (int i = 2; i + 3 < argc; i += 4) {
    const kelvo::FaceId face = FaceNamed(Text(argv[i]));
    const std::filesystem::path file(argv[i + 1]);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
      throw kelvo::FileError(kelvo::FileMessage(file, "を開けません"));
    }
    kelvo::DxfReadResult view;
    kelvo::ReadDxfFile(file, view);
    kelvo::TakeExportedFace(model, face, view, Text(argv[i + 2]), Text(argv[i + 3]), quiet);
    if (const std::optional<std::string> notes = kelvo::ReadNotesText(view.Notes)) {
      std::fprintf(stderr, "%s\n", notes->c_str());
    }
  }
  kelvo::SaveModel(model, std::filesystem::path(argv[1]));
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  if (argc < 6 || (argc - 2) % 4 != 0) {
    std::fputs(
        "usage: kelvo-model-from-views OUT.csv FACE FILE.dxf P1 P2 [FACE FILE.dxf P1 P2]...\n",
        stderr);
    return 2;
  }
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
