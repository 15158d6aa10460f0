// The R2000 export writer used as a stand-in for files the host writes.
#include "standin/r2000_export.h"

#include <cctype>
#include <charconv>
#include <random>
#include <string_view>

namespace kelvo::testing {
namespace {

// Writes DXF as group code and value line pairs. Every call funnels into Pair and returns the
// writer, so a record reads as one chain in file order. One instance must serve a whole file,
// because it holds the running handle counter.
class PairWriter {
 public:
  explicit PairWriter(std::ostream& out) : out_(out) {}

  // Group codes right-aligned in three columns, as the host writes them.
  PairWriter& Pair(int code, std::string_view value) {
    char codeText[16];
    const auto end = std::to_chars(codeText, codeText + sizeof codeText, code).ptr;
    const auto width = static_cast<std::size_t>(end - codeText);
    // Code 0 becomes "  0", while 100 already fills the columns. The test also keeps the unsigned
    // 3 - width from wrapping for codes of four digits.
    if (width < 3) out_ << std::string(3 - width, ' ');
    // The CR LF is spelled out here, so the stream must be opened in binary mode; text mode on
    // Windows would expand the LF again and give CR CR LF.
    out_.write(codeText, end - codeText) << "\r\n";
    out_ << value << "\r\n";
    return *this;
  }
  // Integers right-aligned in six columns.
  PairWriter& Int(int code, long value) {
    std::string text = std::to_string(value);
    // 256 becomes "   256". Longer numbers go out unpadded, since 6 minus their size would wrap
    // around as an unsigned value.
    if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
    return Pair(code, text);
  }
  // Reals with 16 decimals.
  PairWriter& Real(int code, double value) {
    // Sign, point and 16 decimals take 18 of the 64 characters, which leaves 46 for integer
    // digits. Callers must keep magnitudes below 1e46, because the conversion's error code is not
    // looked at.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 16);
    return Pair(code, std::string_view(text, static_cast<std::size_t>(end.ptr - text)));
  }
  // DXF spaces the axes of a point ten codes apart: Point(10, ...) writes 10, 20 and 30, and
  // Point(11, ...) writes 11, 21 and 31.
  PairWriter& Point(int code, double x, double y, double z) {
    return Real(code, x).Real(code + 10, y).Real(code + 20, z);
  }
  // Each call uses up a number, so handles follow the order of writing, and adding a record shifts
  // those of the records after it.
  PairWriter& Handle(int code = 5) {
    char text[16];
    char* const end = std::to_chars(text, text + sizeof text, nextHandle_++, 16).ptr;
    for (char* c = text; c != end; ++c) *c = static_cast<char>(std::toupper(*c));  // as the host
    return Pair(code, std::string_view(text, static_cast<std::size_t>(end - text)));
  }
  // Opens a record that carries a generated handle. Records with a fixed handle or none, such as
  // SECTION, ENDTAB and the dictionaries, go through Pair(0, ...) instead.
  PairWriter& Start(std::string_view type) { return Pair(0, type).Handle(); }

 private:
  // Held by reference, so the stream must outlive the writer.
  std::ostream& out_;
  // Starts just above 1F, the owner that entities and blocks name in their group 330.
  unsigned nextHandle_ = 0x20;
};

void WriteHeader(PairWriter& w) {
  w.Pair(0, "SECTION").Pair(2, "HEADER");
  w.Pair(9, "$ACADVER").Pair(1, "AC1015");
  w.Pair(9, "$ACADMAINTVER").Int(70, 20);
  // Layer names are written as raw bytes without conversion; this code page tells a reader to
  // decode them as Shift-JIS.
  w.Pair(9, "$DWGCODEPAGE").Pair(3, "ANSI_932");
  w.Pair(9, "$INSBASE").Point(10, 0, 0, 0);
  w.Pair(9, "$EXTMIN").Point(10, -1000, -1000, 0);
  w.Pair(9, "$EXTMAX").Point(10, 1000, 1000, 0);
  w.Pair(9, "$CLAYER").Pair(8, "0");
  w.Pair(9, "$CECOLOR").Int(62, 256);
  w.Pair(9, "$LUPREC").Int(70, 16);
  // The seed is the next free handle and should lie above the ones in the file. Counting from
  // 0x20, this leaves room for about a million generated handles.
  w.Pair(9, "$HANDSEED").Pair(5, "FFFFF");
  w.Pair(0, "ENDSEC");
}

void WriteClasses(PairWriter& w) {
  w.Pair(0, "SECTION").Pair(2, "CLASSES");
  w.Pair(0, "CLASS").Pair(1, "ACDBDICTIONARYWDFLT").Pair(2, "AcDbDictionaryWithDefault");
  w.Pair(3, "ObjectDBX Classes").Int(90, 0).Int(280, 0).Int(281, 0);
  w.Pair(0, "ENDSEC");
}

// Writes only the table's head. The caller adds the records and the closing ENDTAB, and must pass
// a count that matches the records it writes.
void WriteTable(PairWriter& w, std::string_view name, int entries) {
  w.Start("TABLE").Pair(2, name).Pair(330, "0").Pair(100, "AcDbSymbolTable").Int(70, entries);
}

void WriteTables(PairWriter& w, const LayerTable& layers, bool withTrap,
                 const std::vector<std::string>& moreBlocks = {}) {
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
    // The colour keeps its sign: a negative one, such as -5 for HIDDEN, is how DXF marks a layer
    // as switched off.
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
  // DIMSTYLE carries its handle under group 105 rather than 5, so Start cannot be used here.
  w.Pair(0, "DIMSTYLE").Pair(105, "27").Pair(330, "A").Pair(100, "AcDbSymbolTableRecord");
  w.Pair(100, "AcDbDimStyleTableRecord").Pair(2, "Standard").Int(70, 0).Int(176, 2);
  w.Pair(0, "ENDTAB");

  // Must agree with the two loops below: 3 with the trap block, 2 without it, and 2 + 24 = 26 for
  // the drawing with generated blocks.
  WriteTable(w, "BLOCK_RECORD", (withTrap ? 3 : 2) + static_cast<int>(moreBlocks.size()));
  for (const char* block : {"*Model_Space", "*Paper_Space", "HOLE"}) {
    // Breaking off works because HOLE stands last in the list; a name placed after it would be
    // lost as well when there is no trap.
    if (!withTrap && std::string_view(block) == "HOLE") break;
    w.Start("BLOCK_RECORD").Pair(330, "1").Pair(100, "AcDbSymbolTableRecord");
    w.Pair(100, "AcDbBlockTableRecord").Pair(2, block);
  }
  // Each name here needs a BLOCK of the same name in the BLOCKS section, which
  // BlocksDrawingWriter::BlocksSection writes from the same list.
  for (const std::string& block : moreBlocks) {
    w.Start("BLOCK_RECORD").Pair(330, "1").Pair(100, "AcDbSymbolTableRecord");
    w.Pair(100, "AcDbBlockTableRecord").Pair(2, block);
  }
  w.Pair(0, "ENDTAB");
  w.Pair(0, "ENDSEC");
}

// The second point's fields change meaning with the kind. For a line they are the end point; for a
// circle or arc X2 is the radius, and for an arc Y2 and Z2 are the start and end angles. An arc
// with X2 = 15, Y2 = 0, Z2 = 90 gives 40 = 15, 50 = 0, 51 = 90.
void WriteEntity(PairWriter& w, const DxfEntity& e) {
  switch (e.Kind) {
    case EntityKind::Line: w.Start("LINE"); break;
    case EntityKind::Circle: w.Start("CIRCLE"); break;
    case EntityKind::Arc: w.Start("ARC"); break;
  }
  w.Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, e.Layer);
  // Zero or a negative colour writes no 62, which in DXF means the colour comes from the layer.
  // ExpectedReading applies the same test.
  if (e.Color > 0) w.Int(62, e.Color);
  if (e.Kind == EntityKind::Line) {
    w.Pair(100, "AcDbLine").Point(10, e.X1, e.Y1, e.Z1).Point(11, e.X2, e.Y2, e.Z2);
    return;
  }
  // An arc is a circle record followed by its own AcDbArc part with the angles, so both kinds
  // share this line.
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
  // A reader that took these two in would return more entities than ExpectedReading, which knows
  // only the drawing's own list.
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
  // The value LINE sits under group 1. Only group 0 starts an entity, so a reader that matches the
  // word without its code would see a line here.
  w.Pair(100, "AcDbText").Point(10, 1, 2, 0).Real(40, 2.5).Pair(1, "LINE");
  w.Pair(100, "AcDbText");
  w.Start("POINT").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
  w.Pair(100, "AcDbPoint").Point(10, 10, 10, 0);
}

// The handles C and D are fixed because the dictionaries refer to each other: the first points to
// its entry D by group 350, and the second names C as its owner.
void WriteObjects(PairWriter& w) {
  w.Pair(0, "SECTION").Pair(2, "OBJECTS");
  w.Pair(0, "DICTIONARY").Pair(5, "C").Pair(330, "0").Pair(100, "AcDbDictionary");
  w.Int(281, 1).Pair(3, "ACAD_GROUP").Pair(350, "D");
  w.Pair(0, "DICTIONARY").Pair(5, "D").Pair(330, "C").Pair(100, "AcDbDictionary").Int(281, 1);
  w.Pair(0, "ENDSEC");
}

}  // namespace

void WriteR2000Export(std::ostream& out, const ExportDrawing& drawing) {
  // The same writer goes through all sections, so handle numbering runs on from the tables to the
  // entities.
  PairWriter w(out);
  WriteHeader(w);
  WriteClasses(w);
  WriteTables(w, drawing.layers, drawing.withReaderTraps);
  // The trap block's entities take the first layer, or layer "0" when the drawing has none.
  WriteBlocks(w, drawing.layers.empty() ? std::string("0") : drawing.layers.front().Name,
              drawing.withReaderTraps);
  w.Pair(0, "SECTION").Pair(2, "ENTITIES");
  for (std::size_t i = 0; i < drawing.entities.size(); ++i) {
    WriteEntity(w, drawing.entities[i]);
    // Placed after the first entity, so that in a longer drawing real entities follow and the
    // reader has to pick up again after skipping. A drawing without entities gets none of these.
    if (i == 0 && drawing.withReaderTraps) WriteSkippedEntities(w);
  }
  w.Pair(0, "ENDSEC");
  WriteObjects(w);
  w.Pair(0, "EOF");
}

namespace {
// The value a reader gets back from the 16-decimal text written for `value`.
double ThroughText(double value) {
  // Must keep the same format and number of decimals as PairWriter::Real, or the expected values
  // drift from the file. Small values lose digits: 1e-17 is written as sixteen zero decimals and
  // comes back as 0.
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
    // Stays 0 when the entity's layer is not in the table.
    e.Color = 0;
    for (const LayerEntry& layer : drawing.layers) {
      if (layer.Name == e.Layer) {
        // The minus sign marks a colour taken from the layer: layer colour 3 gives -3. A
        // switched-off layer's -5 turns into 5. The first layer of that name wins.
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

  // All draws come from this one generator, and their number varies with the kind and colour
  // drawn. Adding, removing or reordering a draw therefore changes every later entity for the same
  // seed.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
  std::uniform_real_distribution<double> radius(0.5, 80.0);
  std::uniform_real_distribution<double> angle(0.0, 360.0);
  std::uniform_int_distribution<int> percent(0, 99);
  // The range must match the four layers listed above.
  std::uniform_int_distribution<int> layerIndex(0, 3);
  std::uniform_int_distribution<int> ownColor(1, 255);

  drawing.entities.resize(count);
  for (DxfEntity& e : drawing.entities) {
    const int kindDraw = percent(random);
    // The draw runs from 0 to 99, so 0 to 69 gives a line, 70 to 84 a circle and 85 to 99 an arc.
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
        // The two angles are drawn independently, so an arc may run through zero, for example from
        // 300 to 40 degrees.
        e.Y2 = angle(random);
        e.Z2 = angle(random);
      }
    }
  }
  return drawing;
}

}  // namespace kelvo::testing

namespace kelvo::testing {
namespace {

constexpr int kGeneratedBlocks = 24;
constexpr int kLeafBlocks = 16;  // the others each hold a reference to one of these

// What one placement of a block adds to a read.
struct BlockYield {
  // References starts at 1 for the placement itself. A block that holds a leaf block adds the
  // leaf's 1 and yields 2.
  std::size_t records = 0, polylines = 0, references = 1;
};

// Writes the sections and keeps count of what a reader must find. BlocksSection has to run before
// Entities, because it fills the yields that Entities looks up, and both need the same list of at
// least kGeneratedBlocks names.
class BlocksDrawingWriter {
 public:
  BlocksDrawingWriter(std::ostream& out, std::uint32_t seed)
      : w_(out), random_(seed), layers_{{"0", 7}, {kSjisOutline, 3}, {kSjisCenter, 1}, {"HIDDEN", -5}} {}

  // Writes the BLOCKS section with the layout blocks and the generated ones.
  void BlocksSection(const std::vector<std::string>& names) {
    w_.Pair(0, "SECTION").Pair(2, "BLOCKS");
    for (const char* name : {"*Model_Space", "*Paper_Space"}) {
      w_.Start("BLOCK").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
      w_.Pair(100, "AcDbBlockBegin").Pair(2, name).Int(70, 0).Point(10, 0, 0, 0).Pair(3, name);
      w_.Pair(1, "").Start("ENDBLK").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
      w_.Pair(100, "AcDbBlockEnd");
    }
    std::uniform_int_distribution<int> leafElements(10, 40), ownElements(5, 10);
    std::uniform_int_distribution<int> leafIndex(0, kLeafBlocks - 1), quarter(0, 3);
    std::uniform_real_distribution<double> base(-10.0, 10.0);
    // Leaf blocks come first, so the yield of any block referred to is already known when a later
    // block adds it to its own.
    for (int b = 0; b < kGeneratedBlocks; ++b) {
      const std::string& name = names[static_cast<std::size_t>(b)];
      // Every third block has its base point at the origin. The others have it up to 10 units away
      // on each axis, which a reader must subtract when it places the block.
      const double bx = b % 3 == 0 ? 0.0 : base(random_), by = b % 3 == 0 ? 0.0 : base(random_);
      w_.Start("BLOCK").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
      w_.Pair(100, "AcDbBlockBegin").Pair(2, name).Int(70, 0).Point(10, bx, by, 0).Pair(3, name);
      w_.Pair(1, "");
      BlockYield yield;
      const bool leaf = b < kLeafBlocks;
      const int wanted = leaf ? leafElements(random_) : ownElements(random_);
      // A polyline adds several records at once, so the total can pass the wanted number: with 9
      // of 10 reached, a closed polyline of 4 vertices brings it to 13.
      while (yield.records < static_cast<std::size_t>(wanted)) {
        if (percent_(random_) < 20) {
          yield.records += Polyline(3, 4, 20.0, "1F");
          ++yield.polylines;
        } else {
          Plain(20.0);
          ++yield.records;
        }
      }
      if (!leaf) {
        const int inner = leafIndex(random_);
        // The reference stays valid only until the push_back below, which may move the vector's
        // elements.
        const BlockYield& innerYield = yields_[static_cast<std::size_t>(inner)];
        // Nested references keep scale 1 and turn by 0, 90, 180 or 270 degrees.
        Reference(names[static_cast<std::size_t>(inner)], "0", {0, 0}, 1.0,
                  90.0 * quarter(random_), 1, 1);
        yield.records += innerYield.records;
        yield.polylines += innerYield.polylines;
        yield.references += innerYield.references;
      }
      // Pushed once per block in order, so the index in yields_ equals the block's index in names.
      yields_.push_back(yield);
      w_.Start("ENDBLK").Pair(330, "1F").Pair(100, "AcDbEntity").Pair(8, "0");
      w_.Pair(100, "AcDbBlockEnd");
    }
    w_.Pair(0, "ENDSEC");
  }

  BlocksDrawingReading Entities(const std::vector<std::string>& names, std::size_t count) {
    BlocksDrawingReading reading;
    std::uniform_int_distribution<int> block(0, kGeneratedBlocks - 1), cells(2, 3);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0), angle(0.0, 360.0);
    std::uniform_real_distribution<double> scale(0.5, 2.0);
    w_.Pair(0, "SECTION").Pair(2, "ENTITIES");
    for (std::size_t i = 0; i < count; ++i) {
      const int kind = percent_(random_);
      // Of 100 draws, 0 to 49 give a plain entity, 50 to 89 a polyline, 90 to 98 a single block
      // reference and 99 an array.
      if (kind < 50) {
        Plain(500.0);
        ++reading.records;
        continue;
      }
      if (kind < 90) {
        reading.records += Polyline(3, 8, 500.0, "1F");
        ++reading.polylines;
        continue;
      }
      const int b = block(random_);
      const bool array = kind == 99;
      const int columns = array ? cells(random_) : 1, rows = array ? cells(random_) : 1;
      const double s = percent_(random_) < 50 ? 1.0 : scale(random_);
      Reference(names[static_cast<std::size_t>(b)], RandomLayer(), {coordinate(random_),
                coordinate(random_)}, s, angle(random_), columns, rows);
      const BlockYield& yield = yields_[static_cast<std::size_t>(b)];
      // Each array cell counts as a placement of its own. Three columns by two rows of a block
      // yielding 20 records, 2 polylines and 2 references add 120, 12 and 12.
      const auto placements = static_cast<std::size_t>(columns * rows);
      reading.records += placements * yield.records;
      reading.polylines += placements * yield.polylines;
      reading.references += placements * yield.references;
    }
    w_.Pair(0, "ENDSEC");
    return reading;
  }

  // Hands out the writer itself, so that sections written from outside share its handle counter.
  PairWriter& Writer() { return w_; }
  const LayerTable& Layers() const { return layers_; }

 private:
  const std::string& RandomLayer() {
    return layers_[static_cast<std::size_t>(layer_(random_))].Name;
  }

  // A LINE, CIRCLE or ARC as GeneratedDrawing draws them, within `extent` of the origin.
  void Plain(double extent) {
    std::uniform_real_distribution<double> coordinate(-extent, extent);
    // The radius scales with the extent: 0.5 to about 83 for 500, and 0.02 to about 3.3 for the 20
    // used inside blocks.
    std::uniform_real_distribution<double> radius(extent / 1000, extent / 6);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    DxfEntity e;
    const int kindDraw = percent_(random_);
    e.Kind = kindDraw < 70   ? EntityKind::Line
             : kindDraw < 85 ? EntityKind::Circle
                             : EntityKind::Arc;
    e.Layer = RandomLayer();
    e.Color = percent_(random_) < 25 ? ownColor_(random_) : 0;
    e.X1 = coordinate(random_);
    e.Y1 = coordinate(random_);
    if (e.Kind == EntityKind::Line) {
      e.X2 = coordinate(random_);
      e.Y2 = coordinate(random_);
    } else {
      e.X2 = radius(random_);
      if (e.Kind == EntityKind::Arc) {
        e.Y2 = angle(random_);
        e.Z2 = angle(random_);
      }
    }
    WriteEntity(w_, e);
  }

  // An LWPOLYLINE of `fewest` to `most` vertices, a third of its corners bulged; the records it
  // draws: one per segment, a closed one's last segment included.
  std::size_t Polyline(int fewest, int most, double extent, std::string_view owner) {
    std::uniform_int_distribution<int> vertexCount(fewest, most);
    std::uniform_real_distribution<double> coordinate(-extent, extent);
    std::uniform_real_distribution<double> bulge(0.2, 1.0);
    const int vertices = vertexCount(random_);
    const bool closed = percent_(random_) < 50;
    w_.Start("LWPOLYLINE").Pair(330, owner).Pair(100, "AcDbEntity").Pair(8, RandomLayer());
    if (percent_(random_) < 25) w_.Int(62, ownColor_(random_));
    // Group 90 must equal the number of vertices written below, and 1 in group 70 marks the
    // polyline as closed.
    w_.Pair(100, "AcDbPolyline").Int(90, vertices).Int(70, closed ? 1 : 0).Real(43, 0);
    for (int v = 0; v < vertices; ++v) {
      w_.Real(10, coordinate(random_)).Real(20, coordinate(random_));
      const int bulged = percent_(random_);
      // One draw decides both things: below 33 the corner is bulged, and its parity picks the
      // sign, which is the arc's direction. A bulge is the tangent of a quarter of the arc's
      // angle, so 1 is a half circle.
      if (bulged < 33) w_.Real(42, bulged % 2 == 0 ? bulge(random_) : -bulge(random_));
    }
    // Four vertices give 4 records when closed and 3 when open. A bulge turns a segment into an
    // arc but leaves the count alone.
    return static_cast<std::size_t>(closed ? vertices : vertices - 1);
  }

  struct At {
    double x = 0, y = 0;
  };

  // An INSERT, or with more than one cell a MINSERT, scaled alike on every axis.
  void Reference(const std::string& name, const std::string& layer, At at, double scale,
                 double rotation, int columns, int rows) {
    const bool array = columns * rows > 1;
    w_.Start(array ? "MINSERT" : "INSERT").Pair(330, "1F").Pair(100, "AcDbEntity");
    w_.Pair(8, layer);
    w_.Pair(100, array ? "AcDbMInsertBlock" : "AcDbBlockReference").Pair(2, name);
    w_.Point(10, at.x, at.y, 0).Real(41, scale).Real(42, scale).Real(43, scale);
    w_.Real(50, rotation);
    // Column and row counts go in 70 and 71, their spacings of 120 and 90 in 44 and 45.
    if (array) w_.Int(70, columns).Int(71, rows).Real(44, 120.0).Real(45, 90.0);
  }

  PairWriter w_;
  std::mt19937 random_;
  LayerTable layers_;
  std::uniform_int_distribution<int> percent_{0, 99};
  std::uniform_int_distribution<int> layer_{0, 3};
  std::uniform_int_distribution<int> ownColor_{1, 255};
  std::vector<BlockYield> yields_;
};

}  // namespace

BlocksDrawingReading WriteGeneratedDrawingWithBlocks(std::ostream& out, std::size_t count,
                                                     std::uint32_t seed) {
  BlocksDrawingWriter writer(out, seed);
  std::vector<std::string> names;
  for (int b = 0; b < kGeneratedBlocks; ++b) names.push_back("PART" + std::to_string(b));
  PairWriter& w = writer.Writer();
  WriteHeader(w);
  WriteClasses(w);
  // Without the trap block the table lists the two layout blocks and these names, matching what
  // BlocksSection writes next.
  WriteTables(w, writer.Layers(), false, names);
  writer.BlocksSection(names);
  const BlocksDrawingReading reading = writer.Entities(names, count);
  WriteObjects(w);
  w.Pair(0, "EOF");
  return reading;
}

}  // namespace kelvo::testing
