// WriteModelDxf and FormatFixed3: exact text, face order, clipping, colours and failures.
#include "dxf/model_dxf_writer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <sstream>

#include "model/failures.h"
#include "standin/failing_stream.h"
#include "standin/model_builders.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using namespace testing;

// Everything the writer puts out before the first entity: three empty sections, then ENTITIES left
// open for kEnd to close. Tests compare this text whole, so the padding of group codes to three
// characters counts too.
const std::string kStart =
    JoinLines({"  0", "SECTION", "  2", "HEADER",  "  0", "ENDSEC",  "  0", "SECTION",
               "  2", "TABLES",  "  0", "ENDSEC",  "  0", "SECTION", "  2", "BLOCKS",
               "  0", "ENDSEC",  "  0", "SECTION", "  2", "ENTITIES"});
const std::string kEnd =
    JoinLines({"  0", "ENDSEC", "  0", "SECTION", "  2", "OBJECTS", "  0", "ENDSEC", "  0", "EOF"});

// Collects the output in memory. The writer's return value goes to anyElement only when a test
// asks for it.
std::string Written(const ModelState& model, bool* anyElement = nullptr) {
  std::ostringstream out;
  const bool result = WriteModelDxf(model, out);
  if (anyElement != nullptr) *anyElement = result;
  return out.str();
}

TEST(FormatFixed3, ThreeDecimalsAndNoNegativeZero) {
  // The sign goes only when the rounded text is zero: -0.0004 shows as 0.000, while -0.25 keeps
  // its minus. 1e20 lies beyond the range of a 64-bit integer, so a formatter that scales to one
  // cannot handle it alone.
  const std::pair<double, const char*> cases[] = {
      {12.5, "12.500"},
      {-0.25, "-0.250"},
      {1000, "1000.000"},
      {0, "0.000"},
      {-0.0, "0.000"},
      {-0.0004, "0.000"},
      {0.0006, "0.001"},
      {-1.0006, "-1.001"},
      {1e20, "100000000000000000000.000"},
      {123456.78949, "123456.789"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatFixed3(value), text) << text;
}

// The reference: exact decimal rounding of the binary value, without a sign on a shown zero.
std::string ReferenceFixed3(double value) {
  // The largest double has 309 digits before the point; with a sign, the point and three decimals
  // that makes 314 characters, so to_chars cannot run out of room and its error code needs no
  // check.
  char text[400];
  const char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
  const std::string shown(static_cast<const char*>(text), end);
  return shown == "-0.000" ? "0.000" : shown;
}

TEST(FormatFixed3, AgreesWithExactRoundingAcrossMagnitudesAndNearTies) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 16);
  for (int i = 0; i < 200000; ++i) {
    // The exponents are multiples of three from -36 to 48, so values run from far below a
    // thousandth to about 2.8e14, with both signs.
    const double value = std::ldexp(mantissa(random), exponent(random) * 3);
    ASSERT_EQ(FormatFixed3(value), ReferenceFixed3(value)) << value;
  }
  // Exact and near ties: k / 2000 and its neighbours.
  for (long long k = -200000; k <= 200000; k += 7) {
    // An odd k falls midway between two thousandths. k = 375 gives 0.1875, which binary holds
    // exactly, a true tie; k = 11 gives 0.0055, which it can only approximate, so the stored value
    // decides the direction.
    const double tie = static_cast<double>(k) / 2000.0;
    // The neighbours are one representable step away. Multiplying such a value by 1000 in floating
    // point can land on the tie itself and round the wrong way.
    for (const double value : {tie, std::nextafter(tie, 1e300), std::nextafter(tie, -1e300)}) {
      ASSERT_EQ(FormatFixed3(value), ReferenceFixed3(value)) << value;
    }
  }
}

TEST(WriteModelDxf, WritesLinesInHostAxesWithOwnColoursOnly) {
  ModelState model;
  EntityRecord line = LineRecord(0, 0, 0, 10, 20, 30);
  line.Layer = "0";
  line.Color = 7;
  EntityRecord byLayer = LineRecord(1.25, -2, 3, 4, 5, 6);
  byLayer.Layer = "\x8a\x4f\x8c\x60\x90\xfc";  // Shift-JIS bytes as held
  byLayer.Color = -7;
  // The circle sits between the two lines to show that skipping it neither leaves text behind nor
  // stops the lines after it.
  Face(model, FaceId::Front).Entities = {line, CircleRecord(1, 1, 0, 5), byLayer};

  bool anyElement = false;
  // Model Y and Z trade places in the file: the end (10, 20, 30) comes out as 10, 30, 20 under
  // codes 11, 21 and 31. Colour 7 gets a 62 pair, while the line with -7 gets none.
  EXPECT_EQ(Written(model, &anyElement), kStart + JoinLines({"  0", "LINE",
                                                             "  8", "0",
                                                             " 62", "7",
                                                             " 10", "0.000",
                                                             " 20", "0.000",
                                                             " 30", "0.000",
                                                             " 11", "10.000",
                                                             " 21", "30.000",
                                                             " 31", "20.000",
                                                             "  0", "LINE",
                                                             "  8", "\x8a\x4f\x8c\x60\x90\xfc",
                                                             " 10", "1.250",
                                                             " 20", "3.000",
                                                             " 30", "-2.000",
                                                             " 11", "4.000",
                                                             " 21", "6.000",
                                                             " 31", "5.000"}) +
                                             kEnd);
  EXPECT_TRUE(anyElement);
}

TEST(WriteModelDxf, EmptyModelsStillGetTheWholeSkeleton) {
  bool anyElement = true;
  EXPECT_EQ(Written(ModelState{}, &anyElement), kStart + kEnd);
  EXPECT_FALSE(anyElement);

  ModelState roundOnly;
  Face(roundOnly, FaceId::Left).Entities = {CircleRecord(0, 1, 2, 3), ArcRecord(0, 1, 2, 3, 4, 5)};
  EXPECT_EQ(Written(roundOnly, &anyElement), kStart + kEnd);
  // The result tells whether the model holds entities, not whether any were written: a circle and
  // an arc give true with an empty ENTITIES section.
  EXPECT_TRUE(anyElement);
}

TEST(WriteModelDxf, VisitsFacesFrontTopRightBottomLeftBack) {
  ModelState model;
  const FaceId order[] = {FaceId::Front,  FaceId::Top,  FaceId::Right,
                          FaceId::Bottom, FaceId::Left, FaceId::Back};
  for (const FaceId id : order) {
    EntityRecord r = LineRecord(0, 0, 0, 0, 0, 0);
    // The layer name marks which face a line came from, as the lines are otherwise identical.
    r.Layer = "F" + std::to_string(static_cast<int>(id));
    Face(model, id).Entities = {r};
  }
  const std::string text = Written(model);
  std::size_t last = 0;
  for (const FaceId id : order) {
    // The line breaks on both sides make the search match a whole layer line, not part of a longer
    // one.
    const std::size_t at = text.find("\r\nF" + std::to_string(static_cast<int>(id)) + "\r\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(at, last);
    last = at;
  }
}

struct ClipCase {
  FaceId face;
  EntityRecord line;
  bool written;
};

// Extents 0..100 on u and 0..50 on v; half a unit of tolerance on every side.
TEST(WriteModelDxf, ClippingLeavesOutLinesBeyondTheirFaceExtents) {
  // With UMax 100 the limit itself passes, so 100.5 is written and 100.6 is not; below zero, -0.5
  // passes and -0.6 does not. One end out of range leaves out the whole line, as in the Back row,
  // whose other end is at (1, 1).
  const ClipCase cases[] = {
      {FaceId::Front, LineRecord(0, 0, 0, 100.5, 50, 0), true},
      {FaceId::Front, LineRecord(0, 0, 0, 100.6, 50, 0), false},
      {FaceId::Front, LineRecord(-0.5, -0.5, 999, 10, 10, -999), true},  // fixed axis not tested
      {FaceId::Back, LineRecord(0, 50.6, 30, 1, 1, 30), false},
      {FaceId::Top, LineRecord(0, 7, 50.5, 100, 7, 0), true},
      {FaceId::Top, LineRecord(0, 7, -0.6, 100, 7, 0), false},
      {FaceId::Right, LineRecord(100, 50, 100, 100, 0, 0), true},  // u on Z, v on Y
      {FaceId::Right, LineRecord(100, 0, 0, 100, 50.6, 0), false},
      {FaceId::Left, LineRecord(0, 0, 100.6, 0, 0, 0), false},
      {FaceId::Bottom, LineRecord(100.5, 0, 50.5, 0, 0, 0), true},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "face " << static_cast<int>(c.face) << " line to "
                                      << c.line.X2 << "," << c.line.Y2 << "," << c.line.Z2);
    ModelState model;
    model.ClipOutside = true;
    FaceSlot& face = Face(model, c.face);
    face.UMax = 100, face.VMax = 50;
    face.Entities = {c.line};
    // The skeleton has no LINE in it, so a match can only come from the entity.
    EXPECT_EQ(Written(model).find("LINE") != std::string::npos, c.written);
    // The same line must appear once clipping is off, which shows that the extents alone kept it
    // out.
    model.ClipOutside = false;
    EXPECT_NE(Written(model).find("LINE"), std::string::npos);
  }
}

TEST(WriteModelDxfFile, ReplacesAnExistingFileOrReportsThatItCannotCreateOne) {
  ScratchFolder folder;
  ModelState model;
  Face(model, FaceId::Top).Entities = {LineRecord(1, 2, 3, 4, 5, 6)};
  // The old content is far longer than the new file, so any tail left by overwriting without
  // truncation would show in the comparison.
  WriteFileBytes(folder / "model.dxf", std::string(100000, 'x'));
  EXPECT_TRUE(WriteModelDxf(model, folder / "model.dxf"));
  EXPECT_EQ(ReadFileBytes(folder / "model.dxf"), Written(model));

  // A folder that does not exist gives false, not an exception, and is not created.
  EXPECT_FALSE(WriteModelDxf(model, folder / "missing" / "model.dxf"));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(WriteModelDxf, AWriteErrorIsAFileError) {
  ModelState model;
  // Enough lines for millions of characters, so the stream fails during the writing. That throws,
  // unlike a file that cannot be created, which returns false.
  Face(model, FaceId::Top).Entities.assign(50000, LineRecord(1, 2, 3, 4, 5, 6));
  FailingStream<std::ostringstream> out(100000);
  EXPECT_THROW(WriteModelDxf(model, out), FileError);
}

}  // namespace
}  // namespace kelvo
