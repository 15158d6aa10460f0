// What the DXF reader produces: the view's elements in drawing coordinates and the layer table.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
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

// What a read took apart, drew by approximation and left out, for the log.
struct DxfReadNotes {
  std::size_t polylines = 0;     // polylines taken apart into lines and arcs
  std::size_t references = 0;    // block references placed (each cell of an array counts)
  std::size_t approximated = 0;  // ellipses and splines drawn as arcs and lines
  std::size_t outOfPlane = 0;    // entities not in a plane parallel to the drawing's
  // Entity types that add nothing (TEXT, DIMENSION, HATCH …), with how many of each.
  std::vector<std::pair<std::string, std::size_t>> leftOut;
  // Blocks referred to that have no content in the file (external references).
  std::vector<std::string> missingBlocks;
};

// Everything one read leaves behind; after a failed read, what was read up to the failure.
struct DxfReadResult {
  DxfEntities Entities;
  LayerTable Layers;
  DxfReadNotes Notes;
};

}  // namespace kelvo
