// Any bytes as a host DXF export: the reader ends in a result or a KelvoError, never worse.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dxf/dxf_reader.h"
#include "model/failures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelvo::DxfReadResult result;
  try {
    kelvo::ReadDxfText(std::string_view(reinterpret_cast<const char*>(data), size), result);
  } catch (const kelvo::KelvoError&) {
  }
  for (const kelvo::DxfEntity& e : result.Entities) {
    if (e.Layer.size() > kelvo::kMaxLayerBytes) __builtin_trap();
  }
  return 0;
}
