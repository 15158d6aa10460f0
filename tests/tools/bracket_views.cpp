// Writes each view of the demo's bracket as the host would export it after its window
// selection, and prints the arguments kelvo-model-from-views takes for them:
//   kelvo_bracket_views FOLDER   →   front FOLDER/front.dxf 0,0,0 120,80,0 top ...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/number_text.h"
#include "standin/pick_script.h"
#include "standin/r2000_export.h"
#include "standin/sample_bracket.h"
#include "standin/test_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kelvo_bracket_views FOLDER\n", stderr);
    return 2;
  }
  using namespace kelvo::testing;
  const ExportDrawing drawing = SampleBracketDrawing();
  std::string arguments;
  for (const ScriptedView& view : ReadPickScript(SamplePath("bracket-picks.txt"))) {
    ExportDrawing exported{drawing.layers, {}, false};
    for (const int i : ObjectsInside(drawing.entities, view)) {
      exported.entities.push_back(drawing.entities[static_cast<std::size_t>(i)]);
    }
    const std::filesystem::path file =
        std::filesystem::path(argv[1]) / (std::string(FaceWord(view.face)) + ".dxf");
    std::ofstream out(file, std::ios::binary);
    WriteR2000Export(out, exported);
    const auto point = [](const double (&p)[2]) {
      return kelvo::FormatShortest(p[0]) + "," + kelvo::FormatShortest(p[1]) + ",0";
    };
    arguments += std::string(FaceWord(view.face)) + " " + file.string() + " " + point(view.first) +
                 " " + point(view.second) + " ";
  }
  std::puts(arguments.c_str());
  return 0;
}
