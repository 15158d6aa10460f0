// The DXF pair walk: sections, the layer table and the three entity types the faces use.
#include "dxf/dxf_reader.h"

#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>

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

// The first colour per layer name, for closed entries only: an entry can change only while it
// is the open (last) one, and entities are never read while a layer entry is open.
class LayerIndex {
 public:
  void Add(const LayerEntry& entry) {
    firstColor_.try_emplace(entry.Name, entry.Color);
    // A layer added after entities may be the one the last lookup did not find.
    if (entry.Name == lastName_) lastColor_ = Lookup(lastName_);
  }
  // Entities come in runs on one layer: the last name's colour is kept at hand.
  std::int32_t ColorOf(std::string_view name) {
    if (name != lastName_) {
      lastName_.assign(name);
      lastColor_ = Lookup(name);
    }
    return lastColor_;
  }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::int32_t Lookup(std::string_view name) const {
    const auto found = firstColor_.find(name);
    return found == firstColor_.end() ? 0 : found->second;
  }

  std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> firstColor_;
  std::string lastName_;
  std::int32_t lastColor_ = 0;
};

class PairWalk {
 public:
  PairWalk(LineReader& lines, DxfReadResult& result) : lines_(lines), result_(result) {}

  void Run() {
    Pair pair;
    if (!ReadPair(pair)) return;
    for (;;) {
      if (pair.code == 0) {
        CloseOpenItems();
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
          if (section_ == Section::Entities) return;
          section_ = Section::None;
        } else if (section_ == Section::Tables && pair.value == "LAYER") {
          result_.Layers.emplace_back();
          layerOpen_ = true;
        } else if (section_ == Section::Entities) {
          OpenEntity(pair.value);
        }
      } else if (layerOpen_) {
        TakeLayerPair(pair);
      } else if (entity_ != nullptr) {
        TakeEntityPair(pair);
      }
      if (!ReadPair(pair)) return;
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

  void CloseOpenItems() {
    if (layerOpen_) layerIndex_.Add(result_.Layers.back());
    layerOpen_ = false;
    entity_ = nullptr;
  }

  void OpenEntity(std::string_view typeName) {
    const std::optional<EntityKind> kind = EntityKindNamed(typeName);
    if (!kind) return;  // any other entity type is read past with all its pairs
    entity_ = &result_.Entities.emplace_back();
    entity_->Kind = *kind;
  }

  void TakeLayerPair(const Pair& pair) {
    LayerEntry& layer = result_.Layers.back();
    if (pair.code == 2) layer.Name.assign(pair.value.substr(0, kMaxLayerEntryNameBytes));
    if (pair.code == 62) layer.Color = Integer(pair.value);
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
  LayerIndex layerIndex_;
};

std::size_t ReadLines(LineReader& lines, DxfReadResult& result) {
  result.Entities.clear();
  result.Layers.clear();
  PairWalk(lines, result).Run();
  return result.Entities.size();
}

}  // namespace

std::size_t ReadDxfFile(const std::filesystem::path& path, DxfReadResult& result) {
  result.Entities.clear();
  result.Layers.clear();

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
