// Scene rebuild benchmark: RebuildScene of a 1,000,000-element model beside a floor loop that
// reads every record once and writes one output record per element.
//   kelvo_bench_scene [--elements N] [--rounds R]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "standin/model_generator.h"
#include "view/scene_rebuild.h"

namespace {

using kelvo::ModelState;

// The least a rebuild must do: one pass, one scene-sized record out per element.
struct FloorRecord {
  float x1, y1, z1, x2, y2, z2;
  float red, green, blue;
  int kind;
};

void FloorPass(const ModelState& model, std::vector<FloorRecord>& out) {
  out.clear();
  const auto scale = static_cast<float>(model.Scale);
  for (const kelvo::FaceSlot& face : model.Faces) {
    for (const kelvo::EntityRecord& r : face.Entities) {
      out.push_back({static_cast<float>(r.X1) / scale, static_cast<float>(r.Y1) / scale,
                     static_cast<float>(r.Z1) / scale, static_cast<float>(r.X2) / scale,
                     static_cast<float>(r.Y2) / scale, static_cast<float>(r.Z2) / scale,
                     static_cast<float>(r.Color), 0, 0, static_cast<int>(r.Kind)});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t elements = 1000000;
  int rounds = 7;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--elements") elements = std::stoul(argv[i + 1]);
    if (option == "--rounds") rounds = std::stoi(argv[i + 1]);
  }
  ModelState model = kelvo::testing::GeneratedModel(elements);
  model.ClipOutside = true;  // the rebuild's full work: every line is tested

  kelvo::Scene scene;
  std::vector<FloorRecord> floor;
  // A fresh scene and output each round: the first rebuild after a load allocates too.
  const std::vector<double> medians = kelvo::bench::Race({[&] {
                                                            scene = kelvo::Scene{};
                                                            kelvo::RebuildScene(model, scene);
                                                          },
                                                          [&] {
                                                            floor = std::vector<FloorRecord>{};
                                                            FloorPass(model, floor);
                                                          }},
                                                         rounds);
  const double rebuildTime = medians[0], floorTime = medians[1];
  std::printf("model: %zu elements; scene: %zu lines (%zu hidden), %zu rings, %zu markers\n",
              elements, scene.lines.size(),
              static_cast<std::size_t>(
                  std::count_if(scene.lines.begin(), scene.lines.end(),
                                [](const kelvo::SceneLine& line) { return !line.visible; })),
              scene.rings.size(), scene.markers.size());
  std::printf("medians of %d rounds:\n", rounds);
  std::printf("  RebuildScene  %8.1f ms\n", rebuildTime * 1e3);
  std::printf("  floor         %8.1f ms  (%zu records)\n", floorTime * 1e3, floor.size());
  std::printf("scene-rebuild ratio to floor: %.2f\n", rebuildTime / floorTime);
  return 0;
}
