// The R2000 export writer used as a stand-in for files the host writes.
#include "standin/r2000_export.h"

#include <cctype>
#include <charconv>
#include <random>
#include <string_view>

namespace kelvo::testing {
namespace {

class PairWriter {
 public:
  explicit PairWriter(std::ostream& out) : out_(out) {}

  // Group codes right-aligned in three columns, as the host writes them.
  PairWriter& Pair(int code, std::string_view value) {
    char codeText[16];
    const auto end = std::to_chars(codeText, codeText + sizeof codeText, code).ptr;
    const auto width = static_cast<std::size_t>(end - codeText);
    if (width < 3) out_ << std::string(3 - width, ' ');
    out_.write(codeText, end - codeText) << "\r\n";
    out_ << value << "\r\n";
    return *this;
  }
  // Integers right-aligned in six columns.
  PairWriter& Int(int code, long value) {
    std::string text = std::to_string(value);
    if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
    return Pair(code, text);
  }
  // Reals with 16 decimals.
  PairWriter& Real(int code, double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 16);
    return Pair(code, std::string_view(text, static_cast<std::size_t>(end.ptr - text)));
  }
  PairWriter& Point(int code, double x, double y, double z) {
    return Real(code, x).Real(code + 10, y).Real(code + 20, z);
  }
  PairWriter& Handle(int code = 5) {
    char text[16];
    char* const end = std::to_chars(text, text + sizeof text, nextHandle_++, 16).ptr;
    for (char* c = text; c != end; ++c) *c = static_cast<char>(std::toupper(*c));  // as the host
    return Pair(code, std::string_view(text, static_cast<std::size_t>(end - text)));
  }
  PairWriter& Start(std::string_view type) { return Pair(0, type).Handle(); }

 private:
  std::ostream& out_;
  unsigned nextHandle_ = 0x20;
};

void WriteHeader(PairWriter& w) {
  w.Pair(0, "SECTION").Pair(2, "HEADER");
  w.Pair(9, "$ACADVER").Pair(1, "AC1015");
  w.Pair(9, "$ACADMAINTVER").Int(70, 20);
  w.Pair(9, "$DWGCODEPAGE").Pair(3, "ANSI_932");
  w.Pair(9, "$INSBASE").Point(10, 0, 0, 0);
  w.Pair(9, "$EXTMIN").Point(10, -1000, -1000, 0);
  w.Pair(9, "$EXTMAX").Point(10, 1000, 1000, 0);
  w.Pair(9, "$CLAYER").Pair(8, "0");
  w.Pair(9, "$CECOLOR").Int(62, 256);
  w.Pair(9, "$LUPREC").Int(70, 16);
  w.Pair(9, "$HANDSEED").Pair(5, "FFFFF");
  w.Pair(0, "ENDSEC");
}

void WriteClasses(PairWriter& w) {
  w.Pair(0, "SECTION").Pair(2, "CLASSES");
  w.Pair(0, "CLASS").Pair(1, "ACDBDICTIONARYWDFLT").Pair(2, "AcDbDictionaryWithDefault");
  w.Pair(3, "ObjectDBX Classes").Int(90, 0).Int(280, 0).Int(281, 0);
  w.Pair(0, "ENDSEC");
}

void WriteTable(PairWriter& w, std::string_view name, int entries) {
  w.Start("TABLE").Pair(2, name).Pair(330, "0").Pair(100, "AcDbSymbolTable").Int(70, entries);
}

void WriteTables(PairWriter& w, const LayerTable& layers, bool withTrap) {
  w.Pair(0, "SECTION").Pair(2, "TABLES");
  WriteTable(w, "VPORT", 1);
  w.Start("VPORT").Pair(330, "8").Pair(100, "AcDbSymbolTableRecord");
  w.Pair(100, "AcDbViewportTableRecord").Pair(2, "*ACTIVE").Int(70, 0);
  w.Real(10, 0).Real(20, 0).Real(11, 1).Real(21, 1).Real(40, 500).Real(41, 1.5);
  w.Pair(0, "ENDTAB");

  WriteTable(w, "LTYPE", 3);
  for (const char* type : {"ByBlock", "ByLayer", "Continuous"}) {
    w.Start("LTYPE").Pair(330, "5").Pair(100, "AcDbSymbolTableRecord");
    w.Pair(100, "AcDbLinetypeTableRecord").Pair(2, type).Int(70, 0).Pair(3, "");
    w.Int(72, 65).Int(73, 0).Real(40, 0);
  }
  w.Pair(0, "ENDTAB");

  WriteTable(w, "LAYER", static_cast<int>(layers.size()));
  for (const LayerEntry& layer : layers) {
    w.Start("LAYER").Pair(330, "2").Pair(100, "AcDbSymbolTableRecord");
    w.Pair(100, "AcDbLayerTableRecord").Pair(2, layer.Name).Int(70, 0).Int(62, layer.Color);
    w.Pair(6, "Continuous").Int(370, -3).Pair(390, "F");
  }
  w.Pair(0, "ENDTAB");

  WriteTable(w, "STYLE", 1);
  w.Start("STYLE").Pair(330, "3").Pair(100, "AcDbSymbolTableRecord");
  w.Pair(100, "AcDbTextStyleTableRecord").Pair(2, "Standard").Int(70, 0).Real(40, 0);
  w.Real(41, 1).Real(50, 0).Int(71, 0).Real(42, 2.5).Pair(3, "txt").Pair(4, "bigfont.shx");
  w.Pair(0, "ENDTAB");

  for (const char* empty : {"VIEW", "UCS"}) {
    WriteTable(w, empty, 0);
    w.Pair(0, "ENDTAB");
  }
  WriteTable(w, "APPID", 1);
  w.Start("APPID").Pair(330, "9").Pair(100, "AcDbSymbolTableRecord");
  w.Pair(100, "AcDbRegAppTableRecord").Pair(2, "ACAD").Int(70, 0);
  w.Pair(0, "ENDTAB");

  WriteTable(w, "DIMSTYLE", 1);
  w.Pair(100, "AcDbDimStyleTable").Int(71, 0);
  w.Pair(0, "DIMSTYLE").Pair(105, "27").Pair(330, "A").Pair(100, "AcDbSymbolTableRecord");
  w.Pair(100, "AcDbDimStyleTableRecord").Pair(2, "Standard").Int(70, 0).Int(176, 2);
  w.Pair(0, "ENDTAB");

  WriteTable(w, "BLOCK_RECORD", withTrap ? 3 : 2);
  for (const char* block : {"*Model_Space", "*Paper_Space", "HOLE"}) {
    if (!withTrap && std::string_view(block) == "HOLE") break;
    w.Start("BLOCK_RECORD").Pair(330, "1").Pair(100, "AcDbSymbolTableRecord");
    w.Pair(100, "AcDbBlockTableRecord").Pair(2, block);
  }
  w.Pair(0, "ENDTAB");
  w.Pair(0, "ENDSEC");
}

void WriteEntity(PairWriter& w, const DxfEntity& e) {
  switch (e.Kind) {
    case EntityKind::Line: w.Start("LINE"); break;
    case EntityKind::Circle: w.Start("CIRCLE"); break;
    case EntityKind::Arc: w.Start("ARC"); break;
  }
  w.Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, e.Layer);
  if (e.Color > 0) w.Int(62, e.Color);
  if (e.Kind == EntityKind::Line) {
    w.Pair(100, "AcDbLine").Point(10, e.X1, e.Y1, e.Z1).Point(11, e.X2, e.Y2, e.Z2);
    return;
  }
  w.Pair(100, "AcDbCircle").Point(10, e.X1, e.Y1, e.Z1).Real(40, e.X2);
  if (e.Kind == EntityKind::Arc) w.Pair(100, "AcDbArc").Real(50, e.Y2).Real(51, e.Z2);
}

void WriteBlocks(PairWriter& w, const std::string& layer, bool withTrap) {
  w.Pair(0, "SECTION").Pair(2, "BLOCKS");
  for (const char* name : {"*Model_Space", "*Paper_Space"}) {
    w.Start("BLOCK").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
    w.Pair(100, "AcDbBlockBegin").Pair(2, name).Int(70, 0).Point(10, 0, 0, 0).Pair(3, name);
    w.Pair(1, "").Start("ENDBLK").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
    w.Pair(100, "AcDbBlockEnd");
  }
  if (!withTrap) {
    w.Pair(0, "ENDSEC");
    return;
  }
  // A block definition nothing refers to: its entities never reach the face.
  w.Start("BLOCK").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
  w.Pair(100, "AcDbBlockBegin").Pair(2, "HOLE").Int(70, 0).Point(10, 0, 0, 0).Pair(3, "HOLE");
  w.Pair(1, "");
  DxfEntity line;
  line.Layer = layer;
  line.X2 = 3;
  WriteEntity(w, line);
  DxfEntity circle;
  circle.Kind = EntityKind::Circle;
  circle.Layer = layer;
  circle.X2 = 1.5;
  WriteEntity(w, circle);
  w.Start("ENDBLK").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
  w.Pair(100, "AcDbBlockEnd");
  w.Pair(0, "ENDSEC");
}

// Entities that draw nothing in a view: a text (whose value reads LINE) and a point.
void WriteSkippedEntities(PairWriter& w) {
  w.Start("TEXT").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0").Int(62, 2);
  w.Pair(100, "AcDbText").Point(10, 1, 2, 0).Real(40, 2.5).Pair(1, "LINE");
  w.Pair(100, "AcDbText");
  w.Start("POINT").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
  w.Pair(100, "AcDbPoint").Point(10, 10, 10, 0);
}

void WriteObjects(PairWriter& w) {
  w.Pair(0, "SECTION").Pair(2, "OBJECTS");
  w.Pair(0, "DICTIONARY").Pair(5, "C").Pair(330, "0").Pair(100, "AcDbDictionary");
  w.Int(281, 1).Pair(3, "ACAD_GROUP").Pair(350, "D");
  w.Pair(0, "DICTIONARY").Pair(5, "D").Pair(330, "C").Pair(100, "AcDbDictionary").Int(281, 1);
  w.Pair(0, "ENDSEC");
}

}  // namespace

void WriteR2000Export(std::ostream& out, const ExportDrawing& drawing) {
  PairWriter w(out);
  WriteHeader(w);
  WriteClasses(w);
  WriteTables(w, drawing.layers, drawing.withReaderTraps);
  WriteBlocks(w, drawing.layers.empty() ? std::string("0") : drawing.layers.front().Name,
              drawing.withReaderTraps);
  w.Pair(0, "SECTION").Pair(2, "ENTITIES");
  for (std::size_t i = 0; i < drawing.entities.size(); ++i) {
    WriteEntity(w, drawing.entities[i]);
    if (i == 0 && drawing.withReaderTraps) WriteSkippedEntities(w);
  }
  w.Pair(0, "ENDSEC");
  WriteObjects(w);
  w.Pair(0, "EOF");
}

namespace {
// The value a reader gets back from the 16-decimal text written for `value`.
double ThroughText(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 16);
  double read = 0;
  std::from_chars(text, end.ptr, read);
  return read;
}
}  // namespace

DxfEntities ExpectedReading(const ExportDrawing& drawing) {
  DxfEntities expected = drawing.entities;
  for (DxfEntity& e : expected) {
    for (double* value : {&e.X1, &e.Y1, &e.Z1, &e.X2, &e.Y2, &e.Z2}) *value = ThroughText(*value);
    if (e.Color > 0) continue;
    e.Color = 0;
    for (const LayerEntry& layer : drawing.layers) {
      if (layer.Name == e.Layer) {
        e.Color = -layer.Color;
        break;
      }
    }
  }
  return expected;
}

ExportDrawing GeneratedDrawing(std::size_t count, std::uint32_t seed) {
  ExportDrawing drawing;
  drawing.layers = {{"0", 7}, {kSjisOutline, 3}, {kSjisCenter, 1}, {"HIDDEN", -5}};

  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
  std::uniform_real_distribution<double> radius(0.5, 80.0);
  std::uniform_real_distribution<double> angle(0.0, 360.0);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> layerIndex(0, 3);
  std::uniform_int_distribution<int> ownColor(1, 255);

  drawing.entities.resize(count);
  for (DxfEntity& e : drawing.entities) {
    const int kindDraw = percent(random);
    e.Kind = kindDraw < 70   ? EntityKind::Line
             : kindDraw < 85 ? EntityKind::Circle
                             : EntityKind::Arc;
    e.Layer = drawing.layers[static_cast<std::size_t>(layerIndex(random))].Name;
    e.Color = percent(random) < 25 ? ownColor(random) : 0;
    e.X1 = coordinate(random);
    e.Y1 = coordinate(random);
    if (e.Kind == EntityKind::Line) {
      e.X2 = coordinate(random);
      e.Y2 = coordinate(random);
    } else {
      e.X2 = radius(random);
      if (e.Kind == EntityKind::Arc) {
        e.Y2 = angle(random);
        e.Z2 = angle(random);
      }
    }
  }
  return drawing;
}

}  // namespace kelvo::testing
