// Block references expanded: counted first, so that a reference that refers to itself or would
// make too much is refused before anything is placed, then placed item by item.
#include "dxf/block_table.h"

#include <algorithm>
#include <cmath>

#include "dxf/shape_records.h"
#include "geometry/angles.h"
#include "model/failures.h"

namespace kelvo {

std::string PrintableName(std::string_view name) {
  std::string text;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    std::size_t length = byte < 0x80         ? 1
                         : (byte >> 5) == 6  ? 2
                         : (byte >> 4) == 14 ? 3
                         : (byte >> 3) == 30 ? 4
                                             : 0;
    bool valid = length > 0 && i + length <= name.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (static_cast<unsigned char>(name[i + k]) >> 6) == 2;
    }
    if (valid && byte >= 0x20) {
      text.append(name.substr(i, length));
      i += length - 1;
    } else {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      text += "\\x";
      text += kDigits[byte >> 4];
      text += kDigits[byte & 0xF];
    }
  }
  return text;
}

namespace {

[[noreturn]] void Refuse(std::string_view name, std::string_view what) {
  throw DrawingError("図面のブロック「" + PrintableName(name) + "」" + std::string(what));
}

}  // namespace

std::optional<BlockReference> ReferenceOf(const RawEntity& insert) {
  const std::optional<PlaneMap> plane = ObjectPlaneMap(insert.extrusion);
  if (!plane) return std::nullopt;
  BlockReference reference;
  reference.name = insert.name;
  reference.attributes.layer = insert.layer;
  reference.attributes.color = insert.color;
  reference.attributes.colorRule = insert.colorRule;

  const double sx = insert.has41 ? insert.value41 : 1, sy = insert.has42 ? insert.value42 : 1;
  const double sz = insert.has43 ? insert.value43 : 1;
  const double turn = Radians(insert.value50);
  const PlaneMap scale{Affine2::Scale(sx, sy), sz, 0};
  const PlaneMap rotation{Affine2::Rotation(turn), 1, 0};
  const PlaneMap placed = Compose(*plane, Compose(Translation(insert.first), rotation));

  // An array (MINSERT, which the host also writes as an INSERT with counts): columns and rows,
  // spaced in the reference's turned frame.
  const std::int64_t columns = std::max<std::int64_t>(1, insert.flags);
  const std::int64_t rows = std::max<std::int64_t>(1, insert.count71);
  if (columns * rows > static_cast<std::int64_t>(kMaxPlacedElements)) {
    Refuse(insert.name, "の配列が大きすぎます");
  }
  for (std::int64_t row = 0; row < rows; ++row) {
    for (std::int64_t column = 0; column < columns; ++column) {
      const PlaneMap cell = Translation({static_cast<double>(column) * insert.value44,
                                         static_cast<double>(row) * insert.value45, 0});
      reference.maps.push_back(Compose(placed, Compose(cell, scale)));
    }
  }
  return reference;
}

std::size_t BlockTable::CountElements(const std::string& name, std::vector<std::string>& chain) {
  if (const auto known = counts_.find(name); known != counts_.end()) return known->second;
  if (std::find(chain.begin(), chain.end(), name) != chain.end())
    Refuse(name, "が自分自身を参照しています");
  if (chain.size() >= static_cast<std::size_t>(kMaxReferenceDepth)) {
    Refuse(name, "の参照の入れ子が深すぎます");
  }
  const auto found = blocks_.find(name);
  std::size_t count = 0;
  if (found != blocks_.end()) {
    chain.push_back(name);
    for (const auto& item : found->second.items) {
      if (std::holds_alternative<Shape>(item)) {
        ++count;
      } else {
        const BlockReference& inner = std::get<BlockReference>(item);
        const std::size_t each = CountElements(inner.name, chain);
        // Saturating: a count past the limit is refused anyway.
        const std::size_t cells = inner.maps.size();
        count += each == 0 ? 0
                           : std::min(kMaxPlacedElements + 1,
                                      cells * std::min(each, kMaxPlacedElements + 1));
      }
      count = std::min(count, kMaxPlacedElements + 1);
    }
    chain.pop_back();
  }
  counts_[name] = count;
  return count;
}

void BlockTable::Expand(const BlockReference& reference,
                        const std::function<int32_t(std::string_view)>& layerColor,
                        const std::function<void(const Shape&)>& place, DxfReadNotes& notes) {
  // Counted afresh for each reference: blocks may have grown since the last one (a file whose
  // sections interleave), and a stale count would let a loop through.
  counts_.clear();
  std::vector<std::string> chain;
  const std::size_t each = CountElements(reference.name, chain);
  const std::size_t adding = std::min(kMaxPlacedElements + 1, each * reference.maps.size());
  if (placed_ + adding > kMaxPlacedElements) Refuse(reference.name, "を展開すると要素が多すぎます");
  placed_ += adding;
  ExpandInto(reference, PlaneMap{}, reference.attributes, layerColor, place, notes, 0);
}

void BlockTable::ExpandInto(const BlockReference& reference, const PlaneMap& outer,
                            const Shape& attributes,
                            const std::function<int32_t(std::string_view)>& layerColor,
                            const std::function<void(const Shape&)>& place, DxfReadNotes& notes,
                            int depth) {
  // The count refuses what is too deep before anything is placed; this keeps the stack safe
  // whatever the count missed.
  if (depth > kMaxReferenceDepth) Refuse(reference.name, "の参照の入れ子が深すぎます");
  const auto found = blocks_.find(reference.name);
  if (found == blocks_.end() || found->second.external) {
    if (std::find(notes.missingBlocks.begin(), notes.missingBlocks.end(), reference.name) ==
        notes.missingBlocks.end()) {
      notes.missingBlocks.push_back(reference.name);
    }
    return;
  }
  const Block& block = found->second;
  // What "by block" means inside: the reference's colour, its layer's when it goes by layer.
  const std::int32_t blockColor =
      attributes.colorRule == ColorRule::ByLayer ? -layerColor(attributes.layer) : attributes.color;
  // An element's layer and colour once placed: layer "0" is the reference's; its colour is
  // then final.
  const auto inherit = [&](Shape& shape) {
    if (shape.layer == "0") shape.layer = attributes.layer;
    if (shape.colorRule == ColorRule::ByBlock) shape.color = blockColor;
    if (shape.colorRule == ColorRule::ByLayer) shape.color = -layerColor(shape.layer);
    shape.colorRule = ColorRule::Own;
  };
  for (const PlaneMap& cell : reference.maps) {
    const PlaneMap map = Compose(outer, Compose(cell, Translation(-block.base)));
    ++notes.references;
    notes.polylines += block.polylines;
    notes.outOfPlane += block.outOfPlane;
    for (const auto& [kind, count] : block.leftOut) CountKind(notes.leftOut, kind, count);
    for (const auto& item : block.items) {
      if (const Shape* shape = std::get_if<Shape>(&item)) {
        Shape placed = Placed(*shape, map);
        inherit(placed);
        place(placed);
      } else {
        const BlockReference& inner = std::get<BlockReference>(item);
        Shape innerAttributes = inner.attributes;
        inherit(innerAttributes);
        ExpandInto(inner, map, innerAttributes, layerColor, place, notes, depth + 1);
      }
    }
  }
}

}  // namespace kelvo
