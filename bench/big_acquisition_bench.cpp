// A face acquisition of a very large view through the in-process stand-in host: the time of
// the host's export, of Kelvo's read, placement and scene rebuild, and the memory it took.
//   kelvo_bench_big_acquisition [--entities N] [--work DIR]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>

#include "bench/process_memory.h"
#include "host/face_acquisition.h"
#include "standin/r2000_export.h"
#include "standin/scripted_environment.h"
#include "view/scene_rebuild.h"

namespace {

// The window's side: a real scene rebuild, and the time until it is done.
class RebuildingFeedback : public kelvo::testing::RecordedFeedback {
 public:
  explicit RebuildingFeedback(const kelvo::ModelState& model)
      : RecordedFeedback(model), model_(model) {}
  void RebuildScene() override { kelvo::RebuildScene(model_, scene); }
  kelvo::Scene scene;

 private:
  const kelvo::ModelState& model_;
};

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 1000000;
  std::filesystem::path work = std::filesystem::temp_directory_path();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--entities") count = std::stoul(argv[i + 1]);
    if (option == "--work") work = argv[i + 1];
  }
  kelvo::testing::ExportDrawing drawing = kelvo::testing::GeneratedDrawing(count);
  kelvo::testing::FakeDesktop desktop;
  kelvo::testing::StandInHost host(desktop);
  std::vector<int> everything(count);
  std::iota(everything.begin(), everything.end(), 0);
  host.SetDrawing(drawing.layers, std::move(drawing.entities));
  host.Script({{kelvo::testing::UserAction::Select, everything},
               {kelvo::testing::UserAction::Pick, {}, -500, -500, 0},
               {kelvo::testing::UserAction::Pick, {}, 500, 500, 0}});

  kelvo::HostLink link(desktop);
  kelvo::ModelState model;
  kelvo::testing::ScriptedEnvironment environment(&host, work);
  RebuildingFeedback feedback(model);
  const long before = kelvo::bench::StatusKiB("VmRSS");
  const auto start = std::chrono::steady_clock::now();
  const bool placed = kelvo::AcquireFace(model, kelvo::FaceId::Front, link, environment, feedback);
  const auto end = std::chrono::steady_clock::now();
  const std::filesystem::path exported = work / kelvo::TimeStampedFileName(environment.now);
  const double exportMiB =
      std::filesystem::exists(exported)
          ? static_cast<double>(std::filesystem::file_size(exported)) / 1048576.0
          : 0;
  std::filesystem::remove(exported);
  if (!placed) {
    std::fprintf(stderr, "the acquisition did not place the face\n");
    return 1;
  }
  const auto seconds = [](auto duration) {
    return std::chrono::duration<double>(duration).count();
  };
  std::printf(
      "acquired %zu entities (export %.0f MiB): %zu face elements, %zu scene lines, %zu rings\n",
      count, exportMiB, kelvo::Face(model, kelvo::FaceId::Front).Entities.size(),
      feedback.scene.lines.size(), feedback.scene.rings.size());
  std::printf("  whole run (host export included): %.2f s\n", seconds(end - start));
  std::printf("  waits polled: %d, messages pumped between them: %d\n",
              static_cast<int>(environment.elapsed / kelvo::kPollInterval),
              environment.messagePumps);
  std::printf("  peak memory above the start: %.0f MiB\n",
              static_cast<double>(kelvo::bench::StatusKiB("VmHWM") - before) / 1024.0);
  return 0;
}
