// Any bytes as a model file, reconstructed: whatever loads must give a wireframe without a
// crash, with finite edges whose ends are real points, and a DXF that writes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "dxf/wireframe_dxf_writer.h"
#include "fuzzed_model.h"
#include "wireframe/wireframe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<kelvo::ModelState> model = LoadFuzzedModel(data, size);
  if (!model) return 0;
  const kelvo::Wireframe wireframe = kelvo::ReconstructWireframe(*model);
  for (const kelvo::WireEdge& e : wireframe.edges) {
    for (const double value : {e.from[0], e.from[1], e.from[2], e.to[0], e.to[1], e.to[2]}) {
      if (!std::isfinite(value)) __builtin_trap();
    }
  }
  std::ostringstream dxf;
  kelvo::WriteWireframeDxf(wireframe, dxf);
  return 0;
}
