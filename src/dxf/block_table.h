// The blocks of the BLOCKS section, and block references placed as the elements they stand for:
// by the block's base point, the reference's point, scales, rotation, array and plane; layer
// "0" and colour BYBLOCK taken from the reference, BYLAYER from the layer they end on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "dxf/drawn_shapes.h"
#include "dxf/dxf_entity.h"

namespace kelvo {

// References deeper than this, or making more elements than this in one read, end the read.
inline constexpr int kMaxReferenceDepth = 32;
inline constexpr std::size_t kMaxPlacedElements = 5'000'000;

// A block name for a message or the log: as it is when it is ASCII or UTF-8, other bytes (a
// Shift-JIS name) as \xNN.
std::string PrintableName(std::string_view name);

// A reference as read: the block's name, its maps (one per cell of an array) and attributes.
struct BlockReference {
  std::string name;
  std::vector<PlaneMap> maps;
  Shape attributes;  // layer, colour and colour rule; no geometry
};

// The maps of an INSERT or MINSERT: none when its plane is not parallel to the drawing's.
std::optional<BlockReference> ReferenceOf(const RawEntity& insert);

struct Block {
  Point3 base{};
  bool external = false;  // an external reference: its content is not in the file
  std::vector<std::variant<Shape, BlockReference>> items;
  std::vector<std::pair<std::string, std::size_t>> leftOut;
  std::size_t outOfPlane = 0, polylines = 0;
};

class BlockTable {
 public:
  Block& Define(const std::string& name) { return blocks_[name]; }

  // Calls `place` with every shape the reference stands for, placed in the drawing, with its
  // final layer and colour; adds to `notes`. A block that refers to itself, a chain deeper than
  // kMaxReferenceDepth or more than kMaxPlacedElements elements in all raise DrawingError,
  // naming the block, before anything is placed.
  void Expand(const BlockReference& reference,
              const std::function<int32_t(std::string_view)>& layerColor,
              const std::function<void(const Shape&)>& place, DxfReadNotes& notes);

 private:
  std::size_t CountElements(const std::string& name, std::vector<std::string>& chain);
  void ExpandInto(const BlockReference& reference, const PlaneMap& outer,
                  const Shape& outerAttributes,
                  const std::function<int32_t(std::string_view)>& layerColor,
                  const std::function<void(const Shape&)>& place, DxfReadNotes& notes, int depth);

  std::unordered_map<std::string, Block> blocks_;
  std::unordered_map<std::string, std::size_t> counts_;  // elements a block stands for
  std::size_t placed_ = 0;
};

}  // namespace kelvo
