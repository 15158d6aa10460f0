// kelvo-wireframe MODEL.csv [--dxf OUT.dxf]: the object's 3D edges reconstructed from a saved
// model, printed one a line (see wireframe/wireframe_text.h); with --dxf also written as the
// file "立体挿入" has the host insert. An unreadable model: the error on stderr, exit 1.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "dxf/wireframe_dxf_writer.h"
#include "element_lines.h"
#include "io/model_file.h"
#include "model/failures.h"
#include "solid/solid.h"
#include "wireframe/wireframe_text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

int Run(const std::filesystem::path& modelFile, const std::filesystem::path* dxfFile) {
  kelvo::ModelState model;
  kelvo::LoadModel(model, modelFile);
  const kelvo::Wireframe wireframe = kelvo::ReconstructObjectEdges(model);
  const std::string text = kelvo::WireframeText(wireframe);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // What the window's log would say of the views, for whoever runs this by hand.
  for (const kelvo::FaceShift& shift : wireframe.shifts) {
    std::fprintf(stderr, "shifted: %s %c %g\n", kelvo::RowOf(shift.face).name,
                 "xyz"[static_cast<int>(shift.axis)], shift.amount);
  }
  PrintElements("unexplained", wireframe.unexplained);
  if (dxfFile != nullptr && !kelvo::WriteWireframeDxf(wireframe, *dxfFile)) {
    std::fprintf(stderr, "cannot write %s\n", kelvo::PathText(*dxfFile).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
#else
int main(int argc, char** argv) {
#endif
  if (argc != 2 && !(argc == 4 && std::filesystem::path(argv[2]) == "--dxf")) {
    std::fputs("usage: kelvo-wireframe MODEL.csv [--dxf OUT.dxf]\n", stderr);
    return 2;
  }
  try {
    const std::filesystem::path dxf = argc == 4 ? std::filesystem::path(argv[3]) : "";
    return Run(argv[1], argc == 4 ? &dxf : nullptr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
