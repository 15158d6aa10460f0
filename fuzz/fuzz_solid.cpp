// Any bytes as a model file, taken to solids: whatever loads must give solids without a crash
// or a hang, each a closed boundary of finite points with a finite, positive volume.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzzed_model.h"
#include "solid/solid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<kelvo::ModelState> model = LoadFuzzedModel(data, size);
  if (!model) return 0;
  const kelvo::SolidCandidates candidates = kelvo::ReconstructSolids(*model);
  for (const kelvo::Solid& solid : candidates.solids) {
    if (!std::isfinite(solid.volume) || solid.volume <= 0) __builtin_trap();
    for (const kelvo::Point3& p : solid.vertices)
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) __builtin_trap();
    // Every edge walked once each way by the faces' loops.
    std::vector<int> walks(2 * solid.edges.size(), 0);
    for (const kelvo::SolidFace& face : solid.faces)
      for (const auto& loop : face.loops)
        for (const kelvo::EdgeUse& use : loop) ++walks[2 * use.edge + (use.forward ? 0 : 1)];
    for (const int n : walks)
      if (n != 1) __builtin_trap();
  }
  return 0;
}
