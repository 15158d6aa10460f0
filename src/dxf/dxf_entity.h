// What the DXF reader produces: the view's elements in drawing coordinates and the layer table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/face_model.h"

namespace kelvo {

// An entity as read from the host's export: the same record as a face element, but in the
// drawing's own coordinates.
using DxfEntity = EntityRecord;
using DxfEntities = DrawnEntities;

inline constexpr std::size_t kMaxLayerEntryNameBytes = 100;

struct LayerEntry {
  std::string Name;        // cut to kMaxLayerEntryNameBytes
  std::int32_t Color = 0;  // as the file gives it; negative marks a layer switched off
};
using LayerTable = std::vector<LayerEntry>;

// Everything one read leaves behind; after a failed read, what was read up to the failure.
struct DxfReadResult {
  DxfEntities Entities;
  LayerTable Layers;
};

}  // namespace kelvo
