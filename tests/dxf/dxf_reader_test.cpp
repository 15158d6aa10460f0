// ReadDxfFile and friends: sections, layer colours, skipped content and every failure.
#include "dxf/dxf_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "model/failures.h"
#include "standin/r2000_export.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using testing::JoinLines;

// ReadDxfText fills a result owned by the caller, and this wrapper hands it back by value. An
// exception passes straight through and the partial result is lost with it, so tests that look at
// what was read before a failure call ReadDxfText themselves.
DxfReadResult Read(const std::string& text) {
  DxfReadResult result;
  ReadDxfText(text, result);
  return result;
}

// The ENTITIES section around the given pairs.
std::string InEntities(std::initializer_list<std::string_view> pairs) {
  // Closes the section with ENDSEC and EOF. Tests about text that simply runs out, or about what
  // follows a section, build their ENTITIES section by hand instead.
  return JoinLines({"  0", "SECTION", "  2", "ENTITIES"}) + JoinLines(pairs) +
         JoinLines({"  0", "ENDSEC", "  0", "EOF"});
}

// A TABLES section with layer "0" of colour 7 and layer "A" switched off (colour -1).
std::string LayerTables() {
  // The section is closed, so an ENTITIES section can be appended directly. Layer "A" carries a
  // negative colour on purpose: an entity takes its layer's colour negated, so -1 must come out as
  // 1.
  return JoinLines({"  0",    "SECTION", "  2",    "TABLES", "  0",   "TABLE", "  2",
                    "LAYER",  " 70",     "     2", "  0",    "LAYER", "  2",   "0",
                    " 62",    "     7",  "  0",    "LAYER",  "  2",   "A",     " 62",
                    "    -1", "  0",     "ENDTAB", "  0",    "ENDSEC"});
}

// Each entity kind takes only its own group codes. The values of 99 sit under codes the kind does
// not use, so one that leaked into a coordinate would show up in the comparisons below.
TEST(ReadDxf, ReadsLinesCirclesAndArcsOfTheEntitiesSection) {
  const DxfReadResult result = Read(InEntities({
      "  0", "LINE",   "  8", "0",   " 10", "1.5",    " 20", "2.5",  " 11", "3.5", " 21",
      "4.5", " 40",    "99",  " 50", "99",  // not line codes
      "  0", "CIRCLE", "  8", "0",   " 62", "     3", " 10", "10",   " 20", "20",  " 30",
      "1",   " 40",    "5",   " 11", "99",  " 50",    "30",  " 51",  "60",  // not circle codes
      "  0", "ARC",    " 10", "-1",  " 20", "-2",     " 40", "2.25", " 50", "30",  // no 51
  }));

  // Has to be an ASSERT: the indexing that follows is out of range if an entity is missing.
  ASSERT_EQ(result.Entities.size(), 3u);
  const DxfEntity& line = result.Entities[0];
  EXPECT_EQ(line.Kind, EntityKind::Line);
  // Exact comparison is fine here, since values such as 1.5 and 4.5 have exact binary forms and
  // are stored without arithmetic. Codes 30 and 31 are absent, so both Z values stay 0.
  EXPECT_EQ((std::array{line.X1, line.Y1, line.Z1, line.X2, line.Y2, line.Z2}),
            (std::array<double, 6>{1.5, 2.5, 0, 3.5, 4.5, 0}));
  EXPECT_EQ(line.Color, 0);  // no table, no own colour
  EXPECT_EQ(line.Layer, "0");

  const DxfEntity& circle = result.Entities[1];
  EXPECT_EQ(circle.Kind, EntityKind::Circle);
  // The six values are shared between kinds. For a circle X2 holds the radius from code 40, here
  // 5, while Y2 and Z2 stay 0 even though codes 11, 50 and 51 are present.
  EXPECT_EQ((std::array{circle.X1, circle.Y1, circle.Z1, circle.X2, circle.Y2, circle.Z2}),
            (std::array<double, 6>{10, 20, 1, 5, 0, 0}));
  EXPECT_EQ(circle.Color, 3);

  const DxfEntity& arc = result.Entities[2];
  EXPECT_EQ(arc.Kind, EntityKind::Arc);
  // For an arc X2 is the radius, Y2 the start angle and Z2 the end angle. With no code 51 the end
  // angle stays 0.
  EXPECT_EQ((std::array{arc.X1, arc.Y1, arc.X2, arc.Y2, arc.Z2}),
            (std::array<double, 5>{-1, -2, 2.25, 30, 0}));
  // An entity without code 8 keeps an empty layer name; it is not put on layer "0".
  EXPECT_EQ(arc.Layer, "");
}

struct ColourCase {
  const char* name;
  // Flat list in which group codes and values alternate, so its length must be even.
  std::vector<std::string_view> pairs;  // the entity's pairs after (0, LINE)
  // Expected Color: a layer's colour arrives negated, an own colour from code 62 unchanged.
  std::int32_t color;
};

// Codes 8 and 62 both write the same Color field, so the later one wins. With 62 = 5 followed by
// layer "0", the layer lookup replaces 5 by -7; in the other order 5 stays. A layer that is not
// found writes 0, and the own values 0 and 256 are stored without being resolved.
TEST(ReadDxf, ColourComesFromTheEntityOrItsLayerWhicheverPairIsLater) {
  const ColourCase cases[] = {
      {"layer colour negated", {"  8", "0"}, -7},
      {"switched-off layer turns positive", {"  8", "A"}, 1},
      {"own colour after the layer", {"  8", "0", " 62", "5"}, 5},
      {"layer after own colour", {" 62", "5", "  8", "0"}, -7},
      {"layer not in the table", {"  8", "B"}, 0},
      {"names are case sensitive", {"  8", "a"}, 0},
      {"by block kept", {"  8", "0", " 62", "0"}, 0},
      {"by layer kept", {"  8", "0", " 62", "256"}, 256},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string entity = JoinLines({"  0", "LINE"});
    // The text ends after the last pair with neither ENDSEC nor EOF, so the entity must also be
    // kept when the input just stops.
    for (const std::string_view line : c.pairs) entity += std::string(line) + "\r\n";
    const DxfReadResult result =
        Read(LayerTables() + JoinLines({"  0", "SECTION", "  2", "ENTITIES"}) + entity);
    ASSERT_EQ(result.Entities.size(), 1u);
    EXPECT_EQ(result.Entities[0].Color, c.color);
  }
}

// A layer entry collects codes 2 and 62 until the next code 0, whatever that introduces. Colours 9
// and 2, given after a table header and inside a block, must therefore not reach layer "0", and
// "abc" would raise a conversion error if the STYLE entry were read.
TEST(ReadDxf, LayerEntriesEndAtTheNextZeroCode) {
  const DxfReadResult result = Read(JoinLines({
      "  0", "SECTION", "  2", "TABLES", "  0", "TABLE",   "  2", "LAYER",   "  0", "LAYER",
      "  2", "0",       " 62", "7",      "  2", "X",       "  2", "0",  // the last name counts
      "  0", "LAYER",   "  2", "0",      " 62", "4",                    // a later duplicate
      "  0", "ENDTAB",  "  0", "TABLE",  "  2", "STYLE",   " 62", "9",  // next table's header
      "  0", "STYLE",   "  2", "0",      " 62", "abc",  // other tables are not read at all
      "  0", "ENDTAB",  "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS",  "  0", "BLOCK",
      "  2", "0",       " 62", "2",      "  0", "ENDSEC",  "  0", "SECTION", "  2", "ENTITIES",
      "  0", "LINE",    "  8", "0",
  }));
  // Two entries, not one: the duplicate "0" with colour 4 is stored as well, and it is the lookup
  // that prefers the first.
  ASSERT_EQ(result.Layers.size(), 2u);
  EXPECT_EQ(result.Layers[0].Name, "0");
  EXPECT_EQ(result.Layers[0].Color, 7);
  EXPECT_EQ(LayerColor(result.Layers, "0"), 7);  // the first entry wins
  ASSERT_EQ(result.Entities.size(), 1u);
  EXPECT_EQ(result.Entities[0].Color, -7);
}

// Two different limits apply: names in the layer table are cut to 100 characters, names on
// entities to 60. The colour lookup must use the entity's name before it is cut, otherwise layers
// with names over 60 characters would lose their colour.
TEST(ReadDxf, LongLayerNamesAreCutButMatchOnlyInFull) {
  const std::string name80(80, 'n');
  const std::string name120(120, 'm');
  const DxfReadResult result = Read(JoinLines({
      "  0", "SECTION",  "  2", "TABLES", "  0", "LAYER", "  2", name80,   " 62", "2",
      "  0", "LAYER",    "  2", name120,  " 62", "3",     "  0", "ENDSEC", "  0", "SECTION",
      "  2", "ENTITIES", "  0", "LINE",   "  8", name80,  "  0", "LINE",   "  8", name120,
  }));
  EXPECT_EQ(result.Layers[1].Name, name120.substr(0, 100));
  ASSERT_EQ(result.Entities.size(), 2u);
  EXPECT_EQ(result.Entities[0].Layer, name80.substr(0, 60));
  // The lookup ran with all 80 characters; the 60 kept in Layer would match no table entry and
  // give 0.
  EXPECT_EQ(result.Entities[0].Color, -2);
  EXPECT_EQ(result.Entities[1].Color, 0);  // longer than any stored name
  EXPECT_EQ(LayerColor(result.Layers, name120), 0);
  // The stored name is the first 100 characters, so asking for exactly those finds colour 3, while
  // the full 120 above find nothing.
  EXPECT_EQ(LayerColor(result.Layers, name120.substr(0, 100)), 3);
}

TEST(ReadDxf, TheLayerTableGrowsPastAThousandEntries) {
  std::string tables = JoinLines({"  0", "SECTION", "  2", "TABLES"});
  // The colours cycle through 1 to 255, which keeps out 0 and 256, the by-block and by-layer
  // values.
  for (int i = 0; i < 1500; ++i) {
    tables += JoinLines(
        {"  0", "LAYER", "  2", "L" + std::to_string(i), " 62", std::to_string(i % 255 + 1)});
  }
  tables += JoinLines({"  0", "ENDSEC"});
  const DxfReadResult result = Read(tables + InEntities({"  0", "LINE", "  8", "L1400"}));
  EXPECT_EQ(result.Layers.size(), 1500u);
  ASSERT_EQ(result.Entities.size(), 1u);
  // 1400 % 255 is 125, so layer L1400 has colour 126 and the line gets -126. An entry lost or
  // overwritten while the table grew would give another number.
  EXPECT_EQ(result.Entities[0].Color, -(1400 % 255 + 1));
}

// An entity starts only at code 0 with an exact type name. The TEXT whose code 1 value is "LINE"
// must not start one, and neither may "LINE " or "line". The coordinates from 50 to 58 are all
// different, so a wrongly read entity can be told by its X1.
TEST(ReadDxf, SkipsWhatDrawsNothingBlockContentAndLookalikeValues) {
  const DxfReadResult result =
      Read(JoinLines({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  2", "B", "  0", "LINE",
                      " 10", "99", "  0", "ENDBLK", "  0", "ENDSEC"}) +
           InEntities({
               "  0",    "LINE",  " 10", "1",    "  0",    "POLYLINE", " 10",        "50",  "  0",
               "VERTEX", " 10",   "51",  "  0",  "SEQEND", "  0",      "LWPOLYLINE", " 10", "52",
               " 20",    "53",    "  0", "TEXT", "  1",    "LINE",     " 10",        "54",  "  0",
               "INSERT", "  2",   "B",   " 10",  "55",     "  0",      "DIMENSION",  " 10", "56",
               "  0",    "LINE ", " 10", "57",  // a trailing blank: not a LINE
               "  0",    "line",  " 10", "58",   "  0",    "LINE",     " 10",        "2",
           }));
  // Polylines of one vertex draw nothing; the block's line comes in only where it is placed.
  ASSERT_EQ(result.Entities.size(), 3u);
  EXPECT_EQ(result.Entities[0].X1, 1);
  // The block's line runs from X 99 to X 0, and the reference moves it by 55: 99 + 55 = 154 and 0
  // + 55 = 55.
  EXPECT_EQ((std::array{result.Entities[1].X1, result.Entities[1].X2}), (std::array{154.0, 55.0}));
  EXPECT_EQ(result.Entities[2].X1, 2);
  // Types are listed in order of first appearance and spelt as in the file, blank and case
  // included. The one-vertex polylines are not among them.
  EXPECT_EQ(result.Notes.leftOut, (std::vector<std::pair<std::string, std::size_t>>{
                                      {"TEXT", 1}, {"DIMENSION", 1}, {"LINE ", 1}, {"line", 1}}));
}

// The name counts only as a code 2 pair directly after SECTION, in capitals. The first two reads
// fail on the case and on the code. In the third, the pair after the first SECTION is another
// SECTION, which must start afresh and not be swallowed.
TEST(ReadDxf, SectionNamesMustFollowSectionExactly) {
  const std::string line = JoinLines({"  0", "LINE", " 10", "1"});
  EXPECT_EQ(Read(JoinLines({"  0", "SECTION", "  2", "entities"}) + line).Entities.size(), 0u);
  EXPECT_EQ(Read(JoinLines({"  0", "SECTION", "  1", "ENTITIES"}) + line).Entities.size(), 0u);
  EXPECT_EQ(Read(JoinLines({"  0", "SECTION", "  0", "SECTION", "  2", "ENTITIES"}) + line)
                .Entities.size(),
            1u);
  // Without a section, the same pairs mean nothing; ENDSEC outside ENTITIES does not end the read.
  EXPECT_EQ(Read(line).Entities.size(), 0u);
  EXPECT_EQ(Read(JoinLines({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC"}) + line)
                .Entities.size(),
            0u);
  EXPECT_EQ(Read(JoinLines({"  0", "SECTION", "  2", "TABLES", "  0", "ENDSEC", "  0", "SECTION",
                            "  2", "ENTITIES"}) +
                 line)
                .Entities.size(),
            1u);
}

// "zz" is no valid group code and would raise a conversion error if the reader went on, so the
// absence of an exception is part of the check.
TEST(ReadDxf, NothingAfterTheEntitiesSectionIsRead) {
  const DxfReadResult result =
      Read(InEntities({"  0", "LINE", " 10", "1"}) + JoinLines({"zz", "garbage", " 10"}));
  EXPECT_EQ(result.Entities.size(), 1u);
}

// A group code is converted only once its value line exists. "not a code" therefore raises
// nothing, and the lone 20 leaves Y1 at 0.
TEST(ReadDxf, AnUnpairedLastLineIsIgnoredEvenIfMalformed) {
  const std::string pairs =
      JoinLines({"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", " 10", "1.25"});
  for (const char* last : {" 20", "not a code"}) {
    SCOPED_TRACE(last);
    const DxfReadResult result = Read(pairs + last);
    ASSERT_EQ(result.Entities.size(), 1u);
    EXPECT_EQ(result.Entities[0].X1, 1.25);
    EXPECT_EQ(result.Entities[0].Y1, 0);
  }
}

// Leading and trailing blanks are accepted around numbers, and so is an exponent: "1e1" gives the
// radius 10. Names get no such trimming, so " 0 " is a different layer from "0".
TEST(ReadDxf, ValuesMayCarryBlanksWhereNumbersAllowThem) {
  const DxfReadResult result = Read(InEntities(
      {"0", "CIRCLE", "  8", " 0 ", "62", "   4", " 10", "  12.5  ", " 20", "-3", " 40", "1e1"}));
  ASSERT_EQ(result.Entities.size(), 1u);
  EXPECT_EQ(result.Entities[0].X1, 12.5);
  EXPECT_EQ(result.Entities[0].X2, 10);
  EXPECT_EQ(result.Entities[0].Color, 4);
  EXPECT_EQ(result.Entities[0].Layer, " 0 ");  // layer names are taken as they stand
}

// Exports right-align group codes in three columns, but any integer text is a group code.
TEST(ReadDxf, GroupCodesReadAlikeInEveryIntegerForm) {
  for (const char* code : {"10", " 10", "       10", "010", "00010", "+10", " +10"}) {
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
      // PrintToString escapes control characters, so a failing trace shows which line break was in
      // use.
      SCOPED_TRACE(::testing::PrintToString(std::string(code) + lineBreak));
      const DxfReadResult result =
          Read(JoinLines({"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", code, "1.5", " 20",
                          "2.5", "  0", "ENDSEC"},
                         lineBreak));
      ASSERT_EQ(result.Entities.size(), 1u);
      EXPECT_EQ(result.Entities[0].X1, 1.5);
      EXPECT_EQ(result.Entities[0].Y1, 2.5);
    }
  }
}

// Values are converted only when the current entity or entry needs them. Each unreadable value
// here sits under an unused code or in skipped content; converting one early would make the whole
// file fail.
TEST(ReadDxf, IgnoredPairsAreNeverConverted) {
  const DxfReadResult result =
      Read(JoinLines({"  0",   "SECTION", "  2",    "HEADER", "  9",     "$EXTMIN", " 10",
                      "huge?", "  0",     "ENDSEC", "  0",    "SECTION", "  2",     "TABLES",
                      "  0",   "STYLE",   " 62",    "x",      "  0",     "ENDSEC"}) +
           InEntities({"  0", "LINE", " 40", "n/a", " 51", "n/a", "  0", "TEXT", " 10", "n/a"}));
  EXPECT_EQ(result.Entities.size(), 1u);
}

struct FailureCase {
  const char* name;
  std::string text;
  // Compared as a whole, line number included.
  const char* message;
  // Counts the entity that was still being read when the error came, since it is already in the
  // result by then.
  std::size_t entitiesReadBefore;
};

TEST(ReadDxf, MalformedFilesFailWithTheLineAndKeepWhatWasRead) {
  const std::string start =
      JoinLines({"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", " 10", "1"});  // lines 1-8
  const FailureCase cases[] = {
      {"group code", start + JoinLines({" 2x", "5"}), "9 行目: ' 2x' は有効な整数値ではありません",
       1},
      {"colour", start + JoinLines({" 62", "red"}), "10 行目: 'red' は有効な整数値ではありません",
       1},
      {"coordinate", start + JoinLines({" 20", "1,5"}),
       "10 行目: '1,5' は有効な浮動小数点値ではありません", 1},
      {"layer colour", JoinLines({"  0", "SECTION", "  2", "TABLES", "  0", "LAYER", " 62", "7.0"}),
       "8 行目: '7.0' は有効な整数値ではありません", 0},
      {"section at the end", start + JoinLines({"  0", "SECTION"}),
       "10 行目: SECTION の後でファイルが終わっています (リスト インデックスが範囲を超えています)",
       1},
      {"section with half a pair", JoinLines({"  0", "SECTION", "  2"}),
       "2 行目: SECTION の後でファイルが終わっています (リスト インデックスが範囲を超えています)",
       0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the try block so that what was read before the exception can still be
    // counted afterwards.
    DxfReadResult result;
    try {
      ReadDxfText(c.text, result);
      ADD_FAILURE() << "no error";
    } catch (const KelvoError& error) {
      EXPECT_STREQ(error.what(), c.message);
      const bool listError = dynamic_cast<const ListIndexError*>(&error) != nullptr;
      const bool conversionError = dynamic_cast<const ConversionError*>(&error) != nullptr;
      // The expected error type hangs on the case name: names beginning with "section" expect
      // ListIndexError, all others ConversionError. Keep to this when adding or renaming a case.
      EXPECT_TRUE(std::string(c.name).starts_with("section") ? listError : conversionError);
    }
    EXPECT_EQ(result.Entities.size(), c.entitiesReadBefore);
  }
}

TEST(ReadDxfFile, AMissingFileReadsAsEmpty) {
  testing::ScratchFolder folder;
  DxfReadResult result;
  result.Entities.resize(3);  // left over from an earlier read
  // A missing file is no error. It returns 0 and also clears the result, so entities of an earlier
  // drawing cannot pass for the new one.
  EXPECT_EQ(ReadDxfFile(folder / "none.dxf", result), 0u);
  EXPECT_TRUE(result.Entities.empty());
}

// Unlike a missing file, a path that exists but cannot be read as a file must throw, so the caller
// can tell the two apart.
TEST(ReadDxfFile, AFolderIsAFileError) {
  testing::ScratchFolder folder;
  DxfReadResult result;
  EXPECT_THROW(ReadDxfFile(folder.path(), result), FileError);
}

// An export read while the host is still writing it, or cut short: every prefix of a real
// export reads without harm, giving the entities before the cut as they are in the whole file.
TEST(ReadDxfFile, EveryTruncationOfAnExportReadsAPrefixOrFailsCleanly) {
  const std::string whole = testing::ReadFileBytes(testing::FixturePath("bracket_front_r2000.dxf"));
  DxfReadResult full;
  ReadDxfText(whole, full);
  // Runs from the empty text to one byte short of the whole, so cuts fall inside codes, values and
  // line breaks alike.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    DxfReadResult cut;
    try {
      ReadDxfText(std::string_view(whole).substr(0, length), cut);
    } catch (const KelvoError&) {
    }
    // Only KelvoError is tolerated above; any other exception type fails the test. What was read
    // before such an error still has to pass these checks.
    ASSERT_LE(cut.Entities.size(), full.Entities.size()) << length;
    // All but the entity being read at the cut are complete.
    for (std::size_t i = 0; i + 1 < cut.Entities.size(); ++i) {
      // The last entity is left out because a cut can leave a valid but wrong number, such as 12
      // from 120. The loop's i + 1 < size form also copes with an empty result, where size() - 1
      // would wrap around.
      ASSERT_EQ(cut.Entities[i].X2, full.Entities[i].X2) << length;
      ASSERT_EQ(cut.Entities[i].Color, full.Entities[i].Color) << length;
    }
  }
}

// Users keep drawings in folders with Japanese names; the path must reach the file system whole.
TEST(ReadDxfFile, OpensAFileInAFolderWithAJapaneseName) {
  testing::ScratchFolder folder;
  // The u8 literal makes the path constructor take the bytes as UTF-8 and not in the platform's
  // narrow encoding, which may be unable to hold these characters.
  const std::filesystem::path japanese = folder.path() / std::filesystem::path(u8"図面 フォルダ");
  std::filesystem::create_directories(japanese);
  testing::WriteFileBytes(japanese / u8"正面.dxf", InEntities({"  0", "LINE", " 10", "4"}));
  DxfReadResult result;
  // The count is the proof that the file was opened: a path damaged on the way would read as a
  // missing file and return 0 without an error.
  EXPECT_EQ(ReadDxfFile(japanese / u8"正面.dxf", result), 1u);
}

TEST(ReadDxfFile, ReadsAHostExportWithShiftJisLayers) {
  DxfReadResult result;
  // Nine is also the length of the expected table, so the loop below can index both lists.
  ASSERT_EQ(ReadDxfFile(testing::FixturePath("bracket_front_r2000.dxf"), result), 9u);

  struct Expected {
    EntityKind kind;
    // X1, Y1, Z1, X2, Y2, Z2, with the last three read by kind: end point of a line, radius of a
    // circle, radius and both angles of an arc.
    std::array<double, 6> values;
    std::int32_t color;
    std::string layer;
  };
  // In file order, with the elements of the block reference and the polyline standing where those
  // entities stood. Negative colours come from the layer. The outline layer appears both with -3
  // and with an own colour of 2, and UNKNOWN gives 0 because no layer of that name is found.
  const Expected expected[] = {
      {EntityKind::Line, {0, 0, 0, 120, 0, 0}, -3, testing::kSjisOutline},
      // The block HOLE placed at (5, 5), its layer-0 elements by layer 0; then a polyline.
      {EntityKind::Line, {5, 5, 0, 8, 5, 0}, -7, "0"},
      {EntityKind::Circle, {5, 5, 0, 1.5, 0, 0}, -7, "0"},
      {EntityKind::Line, {0, 0, 0, 10, 10, 0}, -7, "0"},
      {EntityKind::Line, {120, 0, 0, 120, 45.5, 0}, 2, testing::kSjisOutline},
      {EntityKind::Line, {10, 5, 0, 110, 5, 0}, 5, "HIDDEN"},
      {EntityKind::Circle, {30, 22.75, 0, 6.35, 0, 0}, -1, testing::kSjisCenter},
      {EntityKind::Arc, {100, 30, 0, 15.5, 0, 90}, -3, testing::kSjisOutline},
      {EntityKind::Line, {0, 45.5, 0, 0, 0, 0}, 0, "UNKNOWN"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const DxfEntity& e = result.Entities[i];
    EXPECT_EQ(e.Kind, expected[i].kind);
    EXPECT_EQ((std::array{e.X1, e.Y1, e.Z1, e.X2, e.Y2, e.Z2}), expected[i].values);
    EXPECT_EQ(e.Color, expected[i].color);
    // Compared byte for byte, so any re-encoding of a layer name while reading would fail here.
    EXPECT_EQ(e.Layer, expected[i].layer);
  }
}

}  // namespace
}  // namespace kelvo
