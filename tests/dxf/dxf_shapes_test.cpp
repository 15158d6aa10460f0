// The entities the reader takes apart: polylines, extrusions, block references and their
// limits, and what it says it left out.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

#include "dxf/dxf_reader.h"
#include "dxf/read_notes_text.h"
#include "model/failures.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using testing::JoinLines;

// Puts BLOCKS before ENTITIES, so the blocks are known when a reference to them is read. Blocks
// may be empty, which leaves an empty section. If the read throws, the caller gets no result;
// tests that need the partial one call ReadDxfText.
DxfReadResult Read(const std::string& blocks, std::initializer_list<std::string_view> entities) {
  DxfReadResult result;
  ReadDxfText(JoinLines({"  0", "SECTION", "  2", "BLOCKS"}) + blocks +
                  JoinLines({"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"}) +
                  JoinLines(entities) + JoinLines({"  0", "ENDSEC", "  0", "EOF"}),
              result);
  return result;
}

// The order X1 to Z2 is the one every expected array in these tests follows; for arcs the last
// three are radius, start angle and end angle.
std::array<double, 6> Values(const EntityRecord& r) {
  return {r.X1, r.Y1, r.Z1, r.X2, r.Y2, r.Z2};
}

// Arcs from bulges and turned blocks pass through trigonometry, so results are compared within
// 1e-9 and not exactly. The streamed index tells which of the six values is off.
void ExpectNear(const EntityRecord& r, EntityKind kind, std::array<double, 6> values) {
  EXPECT_EQ(r.Kind, kind);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(Values(r)[i], values[i], 1e-9) << i;
}

// A bulge is the tangent of a quarter of the arc's angle and belongs to the segment that starts at
// its vertex. The repeated last vertex makes a segment of no length, which must not add a second
// entity.
TEST(ReadDxfShapes, PolylineBulgesBecomeCounterClockwiseArcs) {
  struct Case {
    const char* bulge;
    std::array<double, 6> arc;
  };
  // All chords run from (0, 0) to (10, 0). Bulge 1 is a half circle: centre (5, 0), radius 5, from
  // 180 round below to 0. For -1 the ends are swapped, because arcs are stored counter-clockwise.
  // The quarter has radius 5 / sin 45° = 7.071 and centre (5, 5), from which the two ends lie at
  // 225 and 315 degrees.
  const Case cases[] = {
      {"1", {5, 0, 0, 5, 180, 0}},   // counter-clockwise below the chord
      {"-1", {5, 0, 0, 5, 0, 180}},  // clockwise: above it, run the other way
      {"0.41421356237309503", {5, 5, 0, 7.0710678118654755, 225, 315}},  // a quarter: tan 22.5°
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    const DxfReadResult result =
        Read("", {"  0", "LWPOLYLINE", " 70", "0", " 10", "0", " 20", "0", " 42", c.bulge, " 10",
                  "10", " 20", "0", " 10", "10", " 20", "0"});  // the last vertex repeats
    ASSERT_EQ(result.Entities.size(), 1u);
    ExpectNear(result.Entities[0], EntityKind::Arc, c.arc);
    // Counts polylines, not the segments they fall into.
    EXPECT_EQ(result.Notes.polylines, 1u);
  }
}

// The radius is chord * (1 + b * b) / (4 * b). With 1e300 the square overflows a double; with
// 1e-300 the radius is about 2.5e300 and the arc cannot be told from its chord. Both must give a
// plain line, so no infinite or NaN value reaches the drawing.
TEST(ReadDxfShapes, ABulgeTooSmallOrTooLargeForAFiniteArcDrawsTheChord) {
  for (const char* bulge : {"1e-300", "1e300"}) {
    SCOPED_TRACE(bulge);
    const DxfReadResult result = Read(
        "", {"  0", "LWPOLYLINE", " 10", "0", " 20", "0", " 42", bulge, " 10", "10", " 20", "0"});
    ASSERT_EQ(result.Entities.size(), 1u);
    ExpectNear(result.Entities[0], EntityKind::Line, {0, 0, 0, 10, 0, 0});
  }
}

TEST(ReadDxfShapes, AClosedOldStylePolylineEndsWhereItStartedAndSkipsFramePoints) {
  const DxfReadResult result =
      Read("", {"  0",    "POLYLINE", " 66",    "1",      " 30", "4",   " 70",    "1",   "  0",
                "VERTEX", " 10",      "0",      " 20",    "0",   "  0", "VERTEX", " 10", "10",
                " 20",    "0",        "  0",    "VERTEX", " 70", "16",  " 10",    "99",  " 20",
                "99",     "  0",      "VERTEX", " 10",    "10",  " 20", "10",     "  0", "SEQEND"});
  // Two segments join the three real vertices and flag 70 = 1 adds the closing one. The vertex
  // with flag 16 at (99, 99) would add a fourth if it were not skipped.
  ASSERT_EQ(result.Entities.size(), 3u);
  // The closing segment runs from the last vertex back to the first. Code 30 of the POLYLINE gives
  // the Z of both ends, as the vertices carry none.
  ExpectNear(result.Entities[2], EntityKind::Line, {10, 10, 4, 0, 0, 4});  // at its height
}

// Code 230 = -1 turns the entity's own axes over, which negates X. It comes after the coordinates
// in each entity here, so the mirroring can only be done once all pairs of the entity have been
// read.
TEST(ReadDxfShapes, AnExtrusionDownMirrorsArcsCirclesAndPolylinesAsTheHostShowsThem) {
  const DxfReadResult result = Read(
      "", {"  0", "ARC", " 10", "10", " 20", "20",         " 40", "5",   " 50", "30",
           " 51", "60",  "230", "-1", "  0", "CIRCLE",     " 10", "10",  " 20", "20",
           " 40", "5",   "230", "-1", "  0", "LWPOLYLINE", " 10", "1",   " 20", "2",
           " 10", "3",   " 20", "2",  "230", "-1",         "  0", "ARC", " 10", "0",
           " 20", "0",   " 40", "1",  "210", "1",          "230", "0"});  // standing upright: not
                                                                          // in the drawing's plane
  ASSERT_EQ(result.Entities.size(), 3u);
  // Mirroring maps an angle a to 180 - a and reverses the direction, so the ends swap to stay
  // counter-clockwise: 30 to 60 becomes 180 - 60 = 120 to 180 - 30 = 150.
  ExpectNear(result.Entities[0], EntityKind::Arc, {-10, 20, 0, 5, 120, 150});
  ExpectNear(result.Entities[1], EntityKind::Circle, {-10, 20, 0, 5, 0, 0});
  ExpectNear(result.Entities[2], EntityKind::Line, {-1, 2, 0, -3, 2, 0});
  // The arc with extrusion (1, 0, 0) gives no entity, but it is counted so the omission can be
  // reported.
  EXPECT_EQ(result.Notes.outOfPlane, 1u);
}

// Block B: a line from (1, 0) to (2, 0) and an arc about (1, 0) from 0 to 90, base point (1, 0).
const std::string kBlockB = JoinLines(
    {"  0", "BLOCK", "  2", "B", " 10", "1", " 20", "0", "  0", "LINE", "  8", "0",     " 62", "0",
     " 10", "1",     " 20", "0", " 11", "2", " 21", "0", "  0", "ARC",  "  8", "OWN",   " 62", "5",
     " 10", "1",     " 20", "0", " 40", "1", " 50", "0", " 51", "90",   "  0", "ENDBLK"});

TEST(ReadDxfShapes, AReferencePlacesItsBlockByBasePointScaleTurnAndMirror) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> insert;
    std::array<double, 6> line, arc;
  };
  // The base point (1, 0) is taken off first, so the line becomes (0, 0) to (1, 0). Scaling by 2
  // gives (2, 0), and turning by 90° gives (0, 2); the arc gets radius 2 and angles 90 to 180. An
  // X scale of -1 sends (1, 0) to (-1, 0) and the arc 0 to 90 to 90 to 180. Codes left out mean no
  // shift, scale 1 and no turn.
  const Case cases[] = {
      {"moved", {" 10", "10", " 20", "10"}, {10, 10, 0, 11, 10, 0}, {10, 10, 0, 1, 0, 90}},
      {"scaled 2 and turned 90°",
       {" 10", "0", " 20", "0", " 41", "2", " 42", "2", " 50", "90"},
       {0, 0, 0, 0, 2, 0},
       {0, 0, 0, 2, 90, 180}},
      {"mirrored in X", {" 41", "-1"}, {0, 0, 0, -1, 0, 0}, {0, 0, 0, 1, 90, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxfReadResult result;
    ReadDxfText(JoinLines({"  0", "SECTION", "  2", "BLOCKS"}) + kBlockB +
                    JoinLines({"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0",
                               "INSERT", "  8", "A", " 62", "3", "  2", "B"}) +
                    JoinLines(c.insert) + JoinLines({"  0", "ENDSEC"}),
                result);
    ASSERT_EQ(result.Entities.size(), 2u);
    ExpectNear(result.Entities[0], EntityKind::Line, c.line);
    ExpectNear(result.Entities[1], EntityKind::Arc, c.arc);
    // Layer 0 and colour by block come from the reference; the arc keeps its own.
    EXPECT_EQ(result.Entities[0].Layer, "A");
    // The line has 62 = 0, by block, and so takes the reference's own colour 3.
    EXPECT_EQ(result.Entities[0].Color, 3);
    EXPECT_EQ(result.Entities[1].Layer, "OWN");
    EXPECT_EQ(result.Entities[1].Color, 5);
    // One reference, although it placed two elements.
    EXPECT_EQ(result.Notes.references, 1u);
  }
}

TEST(ReadDxfShapes, AnArrayPlacesItsBlockInEveryCellHoweverItIsSpelt) {
  // The host writes an array as MINSERT or as INSERT with its counts.
  for (const char* type : {"MINSERT", "INSERT"}) {
    SCOPED_TRACE(type);
    const DxfReadResult result =
        Read(kBlockB, {"  0", type, "  2", "B", " 70", "3", " 71", "2", " 44", "10", " 45", "20"});
    // 3 columns by 2 rows by 2 elements of the block. Each cell counts as a reference in the
    // notes, hence 6 there.
    ASSERT_EQ(result.Entities.size(), 12u);
    EXPECT_EQ(result.Notes.references, 6u);
    // Entity 10 is the line of the sixth cell, third column and second row: 2 * 10 = 20 across and
    // 1 * 20 = 20 up.
    ExpectNear(result.Entities[10], EntityKind::Line, {20, 20, 0, 21, 20, 0});  // last cell
  }
}

TEST(ReadDxfShapes, ReferencesThatCannotEndAreRefusedByNameBeforeAnythingIsPlaced) {
  // A block that holds itself through another, and references that would make 10^8 elements.
  std::string bomb;
  // Each of L0 to L7 refers ten times to the next level and L8 holds one line, so a few kilobytes
  // of text stand for 10^8 lines.
  for (int level = 0; level < 8; ++level) {
    bomb += JoinLines({"  0", "BLOCK", "  2", "L" + std::to_string(level)});
    for (int k = 0; k < 10; ++k)
      bomb += JoinLines({"  0", "INSERT", "  2", "L" + std::to_string(level + 1)});
    bomb += JoinLines({"  0", "ENDBLK"});
  }
  bomb += JoinLines({"  0", "BLOCK", "  2", "L8", "  0", "LINE", " 11", "1", "  0", "ENDBLK"});
  const std::string loop =
      JoinLines({"  0", "BLOCK", "  2", "P", "  0", "INSERT", "  2", "Q", "  0", "ENDBLK",
                 "  0", "BLOCK", "  2", "Q", "  0", "INSERT", "  2", "P", "  0", "ENDBLK"});
  // The error must name the block that the drawing itself refers to, P or L0, and not one met
  // deeper in the nesting.
  const struct { std::string blocks, name; } cases[] = {{loop, "P"}, {bomb, "L0"}};
  for (const auto& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    DxfReadResult result;
    try {
      result = Read(c.blocks, {"  0", "LINE", " 11", "1", "  0", "INSERT", "  2", c.name});
      ADD_FAILURE() << "no error";
    } catch (const DrawingError& error) {
      // The brackets belong to the search text, so a longer name that merely contains this one
      // does not count.
      EXPECT_NE(std::string(error.what()).find("「" + c.name + "」"), std::string::npos)
          << error.what();
    }
    EXPECT_LE(result.Entities.size(), 1u) << "nothing of the reference is placed";
    // The time limit shows that the size is worked out without expanding the references; placing
    // elements until some limit is hit would be far slower.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  }
}

// Sections that interleave (a file cut and pasted, or damaged) let a block grow after it was
// placed: a loop it makes then is still refused, not followed.
TEST(ReadDxfShapes, ABlockThatComesToReferToItselfLaterIsRefusedAsWell) {
  // Block A has no ENDBLK, so when BLOCKS resumes, the INSERT is added to A itself. The first
  // reference was sound and placed one line; the second must be checked anew. A verdict remembered
  // from the first placing would send the reader round the loop.
  DxfReadResult result;
  try {
    ReadDxfText(JoinLines({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK",   "  2", "A",
                           "  0", "LINE",    " 11", "1",      "  0", "SECTION", "  2", "ENTITIES",
                           "  0", "INSERT",  "  2", "A",      "  0", "SECTION", "  2", "BLOCKS",
                           "  0", "INSERT",  "  2", "A",      "  0", "SECTION", "  2", "ENTITIES",
                           "  0", "INSERT",  "  2", "A",      "  0", "ENDSEC"}),
                result);
    ADD_FAILURE() << "no error";
  } catch (const DrawingError& error) {
    EXPECT_NE(std::string(error.what()).find("「A」"), std::string::npos) << error.what();
  }
  EXPECT_EQ(result.Entities.size(), 1u) << "only the first, sound reference";
}

TEST(ReadDxfShapes, WhatDrawsNothingIsCountedAndMissingBlocksNamed) {
  const DxfReadResult result = Read(
      JoinLines({"  0", "BLOCK", "  2", "XREF", " 70", "4", "  0", "ENDBLK"}),
      {"  0", "TEXT",   "  0", "DIMENSION", "  0", "TEXT",     "  0", "INSERT", "  2", "XREF",
       "  0", "INSERT", "  2", "NOWHERE",   "  0", "POLYLINE", " 70", "8",      "  0", "VERTEX",
       " 10", "1",      "  0", "VERTEX",    " 10", "2",        "  0", "SEQEND"});
  EXPECT_TRUE(result.Entities.empty());
  // Both TEXT entities share one entry although a DIMENSION stands between them, and the order is
  // that of first appearance.
  EXPECT_EQ(result.Notes.leftOut,
            (std::vector<std::pair<std::string, std::size_t>>{{"TEXT", 2}, {"DIMENSION", 1}}));
  // XREF is defined but holds no elements and has flag 70 = 4; it is listed just like NOWHERE,
  // which has no definition.
  EXPECT_EQ(result.Notes.missingBlocks, (std::vector<std::string>{"XREF", "NOWHERE"}));
  EXPECT_EQ(result.Notes.outOfPlane, 1u) << "the 3D polyline";
  // Left-out types and the out-of-plane count share one group, and missing blocks follow after a
  // comma. A group with nothing to tell is dropped, as the next check shows.
  EXPECT_EQ(ReadNotesText(result.Notes),
            "除外 TEXT 2・DIMENSION 1・平面外 1, 図面にないブロック XREF・NOWHERE");
  EXPECT_EQ(ReadNotesText(Read(kBlockB, {"  0", "INSERT", "  2", "B", "  0", "LWPOLYLINE", " 10",
                                         "0", " 20", "0", " 10", "1", " 20", "0"})
                              .Notes),
            "ポリライン 1 本・ブロック参照 1 個を分解");
  // Plain lines and arcs leave nothing to report, which is nullopt and not an empty string.
  EXPECT_EQ(ReadNotesText(Read("", {"  0", "LINE", "  0", "ARC"}).Notes), std::nullopt);
}

}  // namespace
}  // namespace kelvo
