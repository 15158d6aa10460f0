// The DXF pair walk: sections, the layer table, blocks, and the entities the faces are drawn
// with. LINE, CIRCLE and ARC of the ENTITIES section go straight into records; everything else
// is gathered, taken apart into shapes and placed.
#include "dxf/dxf_reader.h"

#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "dxf/block_table.h"
#include "dxf/drawn_shapes.h"
#include "dxf/layer_index.h"
#include "dxf/raw_entity_pairs.h"
#include "dxf/shape_records.h"

#include "io/line_reader.h"
#include "model/failures.h"
#include "model/number_text.h"

namespace kelvo {
namespace {

constexpr std::string_view kSectionCutShort =
    "SECTION の後でファイルが終わっています (リスト インデックスが範囲を超えています)";

enum class Section { None, Header, Classes, Tables, Blocks, Entities, Objects };

Section SectionNamed(std::string_view name) {
  if (name == "HEADER") return Section::Header;
  if (name == "CLASSES") return Section::Classes;
  if (name == "TABLES") return Section::Tables;
  if (name == "BLOCKS") return Section::Blocks;
  if (name == "ENTITIES") return Section::Entities;
  if (name == "OBJECTS") return Section::Objects;
  return Section::None;
}

std::optional<EntityKind> EntityKindNamed(std::string_view name) {
  if (name == "LINE") return EntityKind::Line;
  if (name == "CIRCLE") return EntityKind::Circle;
  if (name == "ARC") return EntityKind::Arc;
  return std::nullopt;
}

// Minus a layer colour, wrapping like 32-bit hardware for the one value that has no negative.
std::int32_t Negated(std::int32_t color) {
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(color));
}

struct Pair {
  std::int32_t code = 0;
  std::string_view value;  // valid until the next pair is read
};

class PairWalk {
 public:
  PairWalk(LineReader& lines, DxfReadResult& result) : lines_(lines), result_(result) {}

  void Run() {
    Pair pair;
    if (!ReadPair(pair)) return FinishCut();
    for (;;) {
      if (pair.code == 0) {
        CloseOpenItems(pair.value);
        if (pair.value == "SECTION") {
          const std::size_t sectionLine = lines_.LineNumber();
          Pair next;
          if (!ReadPair(next)) {
            throw ListIndexError(AtLine(sectionLine, kSectionCutShort));
          }
          section_ = next.code == 2 ? SectionNamed(next.value) : Section::None;
          pair = next;  // walked like any other pair
          continue;
        }
        if (pair.value == "ENDSEC") {
          if (section_ == Section::Entities) return Finish();
          section_ = Section::None;
        } else if (section_ == Section::Tables && pair.value == "LAYER") {
          result_.Layers.emplace_back();
          layerOpen_ = true;
        } else if (section_ == Section::Blocks) {
          OpenInBlocks(pair.value);
        } else if (section_ == Section::Entities) {
          OpenEntity(pair.value);
        }
      } else if (layerOpen_) {
        TakeLayerPair(pair);
      } else if (entity_ != nullptr) {
        TakeEntityPair(pair);
      } else if (raw_) {
        TakeRawPair(*raw_, pair);
      } else if (blockHeader_) {
        TakeBlockHeaderPair(pair);
      }
      if (!ReadPair(pair)) return FinishCut();
    }
  }

 private:
  // False when fewer than two lines are left; a last unpaired line is never converted.
  bool ReadPair(Pair& pair) {
    if (lines_.NextSmallNumber(pair.code)) return lines_.Next(pair.value);
    std::string_view codeText;
    if (!lines_.Next(codeText)) return false;
    const std::optional<std::int32_t> code = TryParseInteger(codeText);
    const std::size_t codeLine = lines_.LineNumber();
    if (!code) {
      const std::string rejected(codeText);  // the view dies with the next line
      if (!lines_.Next(pair.value)) return false;
      throw ConversionError(AtLine(codeLine, InvalidIntegerMessage(rejected)));
    }
    if (!lines_.Next(pair.value)) return false;
    pair.code = *code;
    return true;
  }

  // The entities end: what is still open is complete and is drawn.
  void Finish() {
    CloseOpenItems({});
    if (polyline_) FinishRaw(std::exchange(polyline_, std::nullopt).value());
  }

  // The file ends before its entities do: an entity taken apart is drawn only when whole, so a
  // cut one adds nothing (a line, circle or arc keeps what it read, as it always has).
  void FinishCut() {
    raw_.reset();
    polyline_.reset();
    CloseOpenItems({});
  }

  // A pair with code 0 closes what is open; `next` is the entity or item it starts.
  void CloseOpenItems(std::string_view next) {
    if (layerOpen_) layerIndex_.Add(result_.Layers.back());
    layerOpen_ = false;
    if (entity_ != nullptr) CloseRecord();
    entity_ = nullptr;
    if (blockHeader_) {
      Block& block = blocks_.Define(blockName_);
      block = Block{};
      block.base = blockBase_;
      block.external = (blockFlags_ & 4) != 0;
      block_ = &block;
      blockHeader_ = false;
    }
    if (raw_) {
      RawEntity raw = std::move(*raw_);
      raw_.reset();
      if (raw.type == RawType::Polyline) {
        polyline_ = std::move(raw);  // its vertices follow
      } else if (raw.type == RawType::Vertex) {
        // A spline frame's control point (16) is not drawn; the fitted vertices are.
        if (polyline_ && (raw.flags & 16) == 0) {
          polyline_->vertices.push_back({{raw.first.x, raw.first.y}, raw.value42});
        }
      } else {
        FinishRaw(std::move(raw));
      }
    }
    // A polyline ends at its SEQEND, or at whatever else comes instead.
    if (polyline_ && next != "VERTEX") FinishRaw(std::exchange(polyline_, std::nullopt).value());
  }

  void OpenInBlocks(std::string_view typeName) {
    if (typeName == "BLOCK") {
      blockHeader_ = true;
      blockName_.clear();
      blockBase_ = {};
      blockFlags_ = 0;
    } else if (typeName == "ENDBLK") {
      block_ = nullptr;
    } else if (block_ != nullptr) {
      OpenRaw(typeName);
    }
  }

  void OpenEntity(std::string_view typeName) {
    const std::optional<EntityKind> kind = EntityKindNamed(typeName);
    if (kind) {
      entity_ = &result_.Entities.emplace_back();
      entity_->Kind = *kind;
      extrusion_ = {0, 0, 1};
      return;
    }
    OpenRaw(typeName);
  }

  void OpenRaw(std::string_view typeName) {
    if (const std::optional<RawType> type = RawTypeNamed(typeName)) {
      raw_.emplace();
      raw_->type = *type;
    } else if (typeName == "MINSERT") {
      raw_.emplace();
      raw_->type = RawType::Insert;
    } else if (typeName != "SEQEND" && typeName != "EOF") {
      // Any other entity type is read past with all its pairs, and counted.
      CountKind(block_ != nullptr ? block_->leftOut : result_.Notes.leftOut, typeName);
    }
  }

  // A gathered entity: its shapes into the open block, or placed in the drawing.
  void FinishRaw(RawEntity raw) {
    const bool inBlock = section_ == Section::Blocks && block_ != nullptr;
    DxfReadNotes& notes = result_.Notes;
    if (raw.type == RawType::Insert) {
      std::optional<BlockReference> reference = ReferenceOf(raw);
      if (!reference) {
        ++(inBlock ? block_->outOfPlane : notes.outOfPlane);
      } else if (inBlock) {
        block_->items.emplace_back(std::move(*reference));
      } else {
        blocks_.Expand(
            *reference, [this](std::string_view layer) { return layerIndex_.ColorOf(layer); },
            [this](const Shape& shape) { AppendRecords(shape, result_.Entities, result_.Notes); },
            notes);
      }
      return;
    }
    shapes_.clear();
    if (!AppendShapes(raw, shapes_)) {
      ++(inBlock ? block_->outOfPlane : notes.outOfPlane);
      return;
    }
    if (raw.type == RawType::LwPolyline || raw.type == RawType::Polyline) {
      ++(inBlock ? block_->polylines : notes.polylines);
    }
    for (Shape& shape : shapes_) {
      if (inBlock) {
        block_->items.emplace_back(std::move(shape));
      } else {
        AppendRecords(shape, result_.Entities, notes);
      }
    }
  }

  // An arc or circle whose extrusion turns its plane: laid where the host shows it, or left out
  // when its plane is not parallel to the drawing's.
  void CloseRecord() {
    if (extrusion_ == Vector3{0, 0, 1} || entity_->Kind == EntityKind::Line) return;
    const std::optional<PlaneMap> map = ObjectPlaneMap(extrusion_);
    if (!map) {
      result_.Entities.pop_back();
      ++result_.Notes.outOfPlane;
      return;
    }
    EntityRecord& r = *entity_;
    const bool full = r.Kind == EntityKind::Circle;
    Shape shape;
    shape.geometry = ShapeArc{{r.X1, r.Y1, r.Z1}, r.X2, r.Y2, r.Z2, full};
    const ShapeArc placed = std::get<ShapeArc>(Placed(shape, *map).geometry);
    r.X1 = placed.centre.x, r.Y1 = placed.centre.y, r.Z1 = placed.centre.z;
    r.X2 = placed.radius;
    if (!full) r.Y2 = placed.start, r.Z2 = placed.end;
  }

  void TakeLayerPair(const Pair& pair) {
    LayerEntry& layer = result_.Layers.back();
    if (pair.code == 2) layer.Name.assign(pair.value.substr(0, kMaxLayerEntryNameBytes));
    if (pair.code == 62) layer.Color = Integer(pair.value);
  }

  void TakeBlockHeaderPair(const Pair& pair) {
    switch (pair.code) {
      case 2: blockName_.assign(pair.value); break;
      case 10: blockBase_.x = Real(pair.value); break;
      case 20: blockBase_.y = Real(pair.value); break;
      case 30: blockBase_.z = Real(pair.value); break;
      case 70: blockFlags_ = Integer(pair.value); break;
      default: break;
    }
  }

  void TakeRawPair(RawEntity& raw, const Pair& pair) {
    switch (ValueKindOf(raw.type, pair.code)) {
      case ValueKind::None: break;
      case ValueKind::Real: TakeReal(raw, pair.code, Real(pair.value)); break;
      case ValueKind::Integer: TakeInteger(raw, pair.code, Integer(pair.value)); break;
      case ValueKind::Text:
        TakeText(raw, pair.code, pair.value);
        if (pair.code == 8) {
          raw.color = Negated(layerIndex_.ColorOf(pair.value));
          raw.colorRule = ColorRule::ByLayer;
        }
        break;
    }
  }

  void TakeEntityPair(const Pair& pair) {
    DxfEntity& e = *entity_;
    const bool isLine = e.Kind == EntityKind::Line;
    const bool isArc = e.Kind == EntityKind::Arc;
    switch (pair.code) {
      case 8:
        e.Layer.assign(pair.value.substr(0, kMaxLayerBytes));
        e.Color = Negated(layerIndex_.ColorOf(pair.value));
        break;
      case 62: e.Color = Integer(pair.value); break;
      case 10: e.X1 = Real(pair.value); break;
      case 20: e.Y1 = Real(pair.value); break;
      case 30: e.Z1 = Real(pair.value); break;
      case 11:
        if (isLine) e.X2 = Real(pair.value);
        break;
      case 21:
        if (isLine) e.Y2 = Real(pair.value);
        break;
      case 31:
        if (isLine) e.Z2 = Real(pair.value);
        break;
      case 40:
        if (!isLine) e.X2 = Real(pair.value);
        break;
      case 50:
        if (isArc) e.Y2 = Real(pair.value);
        break;
      case 51:
        if (isArc) e.Z2 = Real(pair.value);
        break;
      case 210:
        if (!isLine) extrusion_.x = Real(pair.value);
        break;
      case 220:
        if (!isLine) extrusion_.y = Real(pair.value);
        break;
      case 230:
        if (!isLine) extrusion_.z = Real(pair.value);
        break;
      default: break;
    }
  }

  std::int32_t Integer(std::string_view text) const {
    const auto value = TryParseInteger(text);
    if (!value) throw ConversionError(AtLine(lines_.LineNumber(), InvalidIntegerMessage(text)));
    return *value;
  }

  double Real(std::string_view text) const {
    const auto value = TryParseReal(text);
    if (!value) throw ConversionError(AtLine(lines_.LineNumber(), InvalidRealMessage(text)));
    return *value;
  }

  LineReader& lines_;
  DxfReadResult& result_;
  Section section_ = Section::None;
  bool layerOpen_ = false;
  DxfEntity* entity_ = nullptr;  // points into result_.Entities until the next entity opens
  Vector3 extrusion_{0, 0, 1};   // of the open arc or circle
  LayerIndex layerIndex_;
  std::optional<RawEntity> raw_;       // an entity being gathered
  std::optional<RawEntity> polyline_;  // a POLYLINE gathering its VERTEX entities
  std::vector<Shape> shapes_;
  BlockTable blocks_;
  Block* block_ = nullptr;  // the block whose entities are being read
  bool blockHeader_ = false;
  std::string blockName_;
  Point3 blockBase_{};
  std::int32_t blockFlags_ = 0;
};

std::size_t ReadLines(LineReader& lines, DxfReadResult& result) {
  result.Entities.clear();
  result.Layers.clear();
  result.Notes = {};
  PairWalk(lines, result).Run();
  return result.Entities.size();
}

}  // namespace

std::size_t ReadDxfFile(const std::filesystem::path& path, DxfReadResult& result) {
  result.Entities.clear();
  result.Layers.clear();
  result.Notes = {};

  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return 0;

  std::ifstream file;
  if (!error && !std::filesystem::is_directory(status)) file.open(path, std::ios::binary);
  if (!file.is_open()) throw FileError(FileMessage(path, "を開けません"));
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  LineReader lines(file, LineReader::kDefaultChunkBytes,
                   error ? 0 : static_cast<std::size_t>(length));
  try {
    return ReadLines(lines, result);
  } catch (const FileError&) {
    throw FileError(FileMessage(path, "を読み込めません"));
  }
}

std::size_t ReadDxfStream(std::istream& stream, DxfReadResult& result) {
  LineReader lines(stream);
  return ReadLines(lines, result);
}

std::size_t ReadDxfText(std::string_view text, DxfReadResult& result) {
  LineReader lines(text);
  return ReadLines(lines, result);
}

std::int32_t LayerColor(const LayerTable& layers, std::string_view name) {
  for (const LayerEntry& layer : layers) {
    if (layer.Name == name) return layer.Color;
  }
  return 0;
}

}  // namespace kelvo
