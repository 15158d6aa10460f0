// The model file: exact text form, round trip, tolerant fields, all-or-nothing load, safe save.
#include "io/model_file.h"

#include <gtest/gtest.h>

#include <fstream>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <random>
#include <sstream>

#include "model/failures.h"
#include "model/number_text.h"
#include "standin/failing_stream.h"
#include "standin/model_builders.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using namespace testing;

// Feeds the text through LoadModel's stream overload, so the cases below need no file. Whatever
// LoadModel throws passes straight to the caller.
void Load(ModelState& model, const std::string& text) {
  std::istringstream in(text);
  LoadModel(model, in);
}

// The form is 23 characters wide: a minus or a blank, one digit, the point, 14 decimals, then E, a
// sign and four exponent digits (1 + 1 + 1 + 14 + 6). Negative zero gets the blank, so it reads
// the same as zero. The 15th digit is rounded, not cut: 1.23456789012345678 ends in ...346.
TEST(FormatExponent15, FixedWidthExponentFormRoundedToFifteenDigits) {
  const std::pair<double, const char*> cases[] = {
      {1.5, " 1.50000000000000E+0000"},
      {-250, "-2.50000000000000E+0002"},
      {0, " 0.00000000000000E+0000"},
      {-0.0, " 0.00000000000000E+0000"},
      {0.001, " 1.00000000000000E-0003"},
      {-0.5, "-5.00000000000000E-0001"},
      {250.75, " 2.50750000000000E+0002"},
      {1e300, " 1.00000000000000E+0300"},
      {1.23456789012345678, " 1.23456789012346E+0000"},
      {5e-324, " 4.94065645841247E-0324"},
      {-1.7976931348623157e308, "-1.79769313486232E+0308"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatExponent15(value), text);
    EXPECT_EQ(FormatExponent15(value).size(), 23u);
  }
}

TEST(SaveModel, WritesTheExactTextForm) {
  ModelState model;
  model.SizeX = 100, model.SizeY = 50, model.SizeZ = -0.5, model.Scale = 25;
  // The enum values go into the header as numbers: FrontTopRight is 1, BackBottomLeft 2, Neither
  // 0, and HighSide is 2. With the two other alignments left at 0, the run in the text below is
  // 1,2,0,2,0,0.
  model.PairOrder = {PairFirst::FrontTopRight, PairFirst::BackBottomLeft, PairFirst::Neither};
  model.ZeroAlignX = ZeroAlign::HighSide;
  FaceSlot& top = Face(model, FaceId::Top);
  top.Entities = {LineRecord(1, 2, 3, 4, 5, 6), ArcRecord(7, 8, 9, 10, 30, 120)};
  top.Entities[0].Color = -7;
  top.Entities[0].Layer = "\x8a\x4f\x8c\x60\x90\xfc";  // Shift-JIS, written byte for byte
  top.Entities[1].Color = 3;
  top.Size = 100, top.Width = 100, top.Height = 40, top.UMax = 100, top.VMax = 40;
  top.OriginX = 50, top.OriginZ = -20;
  // A Size on a face without elements makes its line differ from the other empty ones, so a wrong
  // face order shows up in the comparison.
  Face(model, FaceId::Bottom).Size = 1;  // bottom comes before back

  const std::string R0 = " 0.00000000000000E+0000";
  const std::string emptyFace = "0," + R0 + "," + R0 + "," + R0 + "," + R0 + "," + R0 + "," + R0 +
                                "," + R0 + "," + R0 + "," + R0 + "," + R0 + "\r\n";
  // The header holds the three sizes, the scale, the pair order and the alignments, then the
  // values 100, 50 and -0.5 a second time. A face line is the element count, Size, Width, Height,
  // UMin, VMin, UMax, VMax and the three origin values, followed directly by that face's element
  // lines. An element line is the kind (1 line, 4 arc), six reals, colour and layer; an empty
  // layer still leaves its comma, as in the arc's "3,".
  const std::string expected =
      " 1.00000000000000E+0002, 5.00000000000000E+0001,-5.00000000000000E-0001,"
      " 2.50000000000000E+0001,1,2,0,2,0,0, 1.00000000000000E+0002, 5.00000000000000E+0001,"
      "-5.00000000000000E-0001\r\n" +
      emptyFace +  // front
      "2, 1.00000000000000E+0002, 1.00000000000000E+0002, 4.00000000000000E+0001," + R0 + "," + R0 +
      ", 1.00000000000000E+0002, 4.00000000000000E+0001, 5.00000000000000E+0001," + R0 +
      ",-2.00000000000000E+0001\r\n"
      "1, 1.00000000000000E+0000, 2.00000000000000E+0000, 3.00000000000000E+0000,"
      " 4.00000000000000E+0000, 5.00000000000000E+0000, 6.00000000000000E+0000,-7,"
      "\x8a\x4f\x8c\x60\x90\xfc\r\n"
      "4, 7.00000000000000E+0000, 8.00000000000000E+0000, 9.00000000000000E+0000,"
      " 1.00000000000000E+0001, 3.00000000000000E+0001, 1.20000000000000E+0002,3,\r\n" +
      emptyFace + emptyFace +  // right, left
      "0, 1.00000000000000E+0000," + R0 + "," + R0 + "," + R0 + "," + R0 + "," + R0 + "," + R0 +
      "," + R0 + "," + R0 + "," + R0 + "\r\n" +  // bottom
      emptyFace;                                 // back
  EXPECT_EQ(ModelFileText(model), expected);
}

// One header line and one line for each of the six faces, the last one ended by CR LF too.
TEST(SaveModel, AnEmptyModelIsSevenLines) {
  const std::string text = ModelFileText(ModelState{});
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// The same seed gives the same model again, so a test can rebuild its expected value instead of
// keeping it. Each face gets `perFace` elements, which makes a saved file 1 + 6 * (1 + perFace)
// lines long.
ModelState RandomModel(unsigned seed, std::size_t perFace) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> any(-1e4, 1e4);
  std::uniform_int_distribution<int> kind(0, 2), color(-256, 256);
  ModelState model;
  model.SizeX = any(random), model.SizeY = any(random), model.SizeZ = any(random);
  // A third has no finite decimal form, so saving it has to round.
  model.Scale = 1.0 / 3.0;
  model.PairOrder = {PairFirst::BackBottomLeft, PairFirst::FrontTopRight,
                     PairFirst::BackBottomLeft};
  model.ZeroAlignX = ZeroAlign::Centre, model.ZeroAlignY = ZeroAlign::HighSide,
  model.ZeroAlignZ = ZeroAlign::LowSide;
  for (FaceSlot& face : model.Faces) {
    face.Size = any(random), face.Width = any(random), face.Height = any(random);
    face.UMin = any(random), face.VMin = any(random), face.UMax = any(random);
    // 1e-300 needs three exponent digits, which the values drawn between -1e4 and 1e4 do not
    // reach.
    face.VMax = any(random), face.OriginX = any(random), face.OriginY = 1e-300;
    face.OriginZ = -any(random);
    for (std::size_t i = 0; i < perFace; ++i) {
      EntityRecord r =
          LineRecord(any(random), any(random), any(random), any(random), any(random), any(random));
      // The second draw happens when the first is not 0, so lines, circles and arcs come up in
      // about 3, 2 and 4 cases out of 9. All three kinds occur, but not evenly.
      r.Kind = kind(random) == 0   ? EntityKind::Line
               : kind(random) == 1 ? EntityKind::Circle
                                   : EntityKind::Arc;
      r.Color = color(random);
      r.Layer = "L" + std::to_string(i % 5) + "\x90\xfc";
      face.Entities.push_back(r);
    }
  }
  return model;
}

double Rounded15(double value) {
  return ParseReal(FormatExponent15(value));
}

TEST(LoadModel, RestoresEverySavedValueAndKeepsWhatIsNotSaved) {
  const ModelState saved = RandomModel(5, 40);
  ModelState loaded;
  // ClipOutside and OriginIndex are not in the file and must survive the load. The 99 elements are
  // in the way on purpose: the load has to replace them with the 40 saved ones, not append to
  // them.
  loaded.ClipOutside = true;
  Face(loaded, FaceId::Left).OriginIndex = 6;
  Face(loaded, FaceId::Left).Entities.resize(99);

  Load(loaded, ModelFileText(saved));

  EXPECT_TRUE(loaded.ClipOutside);
  EXPECT_EQ(Face(loaded, FaceId::Left).OriginIndex, 6);
  EXPECT_EQ(loaded.SizeX, Rounded15(saved.SizeX));
  EXPECT_EQ(loaded.Scale, Rounded15(saved.Scale));
  EXPECT_EQ(loaded.PairOrder, saved.PairOrder);
  EXPECT_EQ((std::array{loaded.ZeroAlignX, loaded.ZeroAlignY, loaded.ZeroAlignZ}),
            (std::array{saved.ZeroAlignX, saved.ZeroAlignY, saved.ZeroAlignZ}));
  for (const FaceId id : kAllFaces) {
    const FaceSlot& a = Face(loaded, id);
    const FaceSlot& b = Face(saved, id);
    EXPECT_EQ(a.VMax, Rounded15(b.VMax));
    EXPECT_EQ(a.OriginY, Rounded15(b.OriginY));
    EXPECT_EQ(a.OriginZ, Rounded15(b.OriginZ));
    // Must stop the test on a mismatch, because the loop below indexes both lists by the size of
    // the first.
    ASSERT_EQ(a.Entities.size(), b.Entities.size());
    for (std::size_t i = 0; i < a.Entities.size(); ++i) {
      const EntityRecord& x = a.Entities[i];
      const EntityRecord& y = b.Entities[i];
      ASSERT_TRUE(x.Kind == y.Kind && x.Color == y.Color && x.Layer == y.Layer &&
                  x.X1 == Rounded15(y.X1) && x.Z2 == Rounded15(y.Z2));
    }
  }
  // Saving what was loaded gives the same text again.
  EXPECT_EQ(ModelFileText(loaded), ModelFileText(saved));
}

const std::string kEmptyFace = "0,0,0,0,0,0,0,0\r\n";  // an older save: no origin fields

// The loader does not force unknown numbers into the named range; doing so would change the file
// on the next save. The searched run is the three pair words 7,-3,2 followed by the alignments
// 5,-1 and the default 0.
TEST(LoadModel, PairWordsAndAlignmentsOutsideTheirNamesAreKeptAsWritten) {
  ModelState model;
  model.PairOrder = {PairFirst{7}, PairFirst{-3}, PairFirst::BackBottomLeft};
  model.ZeroAlignX = ZeroAlign{5}, model.ZeroAlignY = ZeroAlign{-1};
  const std::string text = ModelFileText(model);
  EXPECT_TRUE(text.find(",7,-3,2,5,-1,0,") != std::string::npos) << text;

  ModelState loaded;
  Load(loaded, text);
  EXPECT_EQ(loaded.PairOrder, model.PairOrder);
  EXPECT_EQ(loaded.ZeroAlignX, ZeroAlign{5});
  EXPECT_EQ(loaded.ZeroAlignY, ZeroAlign{-1});
  EXPECT_EQ(ModelFileText(loaded), text);
}

TEST(LoadModel, ToleratesShortLinesAndOrdinaryDecimals) {
  ModelState model;
  // Set beforehand to show that a missing origin field is stored as 0 and does not leave the old
  // value standing.
  Face(model, FaceId::Front).OriginX = 9;
  Load(model,
       "12.5,2,3,4,1,2,1,x\r\n"  // alignment fields "x" and missing read as 0
       "1,10,10,5,0,0,10,5\r\n"
       "1,1,2,3,4,5,6,7, " +
           std::string(70, 'n') + " \r\n" + kEmptyFace + kEmptyFace + kEmptyFace + kEmptyFace +
           "1,0,0,0,0,0,0,0,1,2,3,ignored\r\n"
           "3,1,2,3,4,0,0,-2,A,B\r\n");
  EXPECT_EQ(model.SizeX, 12.5);
  EXPECT_EQ(model.ZeroAlignX, ZeroAlign::LowSide);
  EXPECT_EQ(model.ZeroAlignY, ZeroAlign::LowSide);
  EXPECT_EQ(model.ZeroAlignZ, ZeroAlign::LowSide);
  EXPECT_EQ(Face(model, FaceId::Front).OriginX, 0);  // no origin on the line: 0
  // The field is a blank, 70 letters and a blank. The leading blank is dropped before the name is
  // cut to 60 characters; cutting first would leave 59 letters.
  EXPECT_EQ(Face(model, FaceId::Front).Entities.at(0).Layer, std::string(60, 'n'));
  const FaceSlot& back = Face(model, FaceId::Back);
  EXPECT_EQ((Triple{back.OriginX, back.OriginY, back.OriginZ}), (Triple{1, 2, 3}));
  EXPECT_EQ(back.Entities.at(0).Layer, "A");  // a comma ends the layer name
  EXPECT_EQ(back.Entities.at(0).Kind, EntityKind::Circle);
}

// `name` labels the case in a failure report; `message` is the complete error text, line number
// included.
struct BadFileCase {
  const char* name;
  std::string text;
  const char* message;
};

TEST(LoadModel, AFailedLoadNamesTheLineAndChangesNothing) {
  const std::string header = "1,2,3,4,0,0,0,0,0,0\r\n";
  const BadFileCase cases[] = {
      {"real in the header", "1,2,x,4,0,0,0\r\n", "1 行目: 'x' は有効な浮動小数点値ではありません"},
      {"pair order", "1,2,3,4,0,1.5,0\r\n", "1 行目: '1.5' は有効な整数値ではありません"},
      {"count", header + "many,0,0,0,0,0,0,0\r\n", "2 行目: 'many' は有効な整数値ではありません"},
      {"ends early", header + kEmptyFace + "2,0,0,0,0,0,0,0\r\n1,0,0,0,0,0,0,7,L\r\n",
       "5 行目: '' は有効な整数値ではありません"},
      {"element colour", header + "1,0,0,0,0,0,0,0\r\n1,0,0,0,0,0,0,red,L\r\n",
       "3 行目: 'red' は有効な整数値ではありません"},
      {"origin", header + "0,0,0,0,0,0,0,0,1,,3\r\n",
       "2 行目: '' は有効な浮動小数点値ではありません"},
      {"empty file", "", "1 行目: '' は有効な浮動小数点値ではありません"},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a filled model, so that a load which had stored a few values before failing
    // would show in the saved text.
    ModelState model = RandomModel(9, 3);
    const std::string before = ModelFileText(model);
    try {
      Load(model, c.text);
      // Records the failure without leaving the test, so the comparison below and the remaining
      // cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(ModelFileText(model), before);
  }
}

// With one element per face the file has 1 + 6 * 2 = 13 lines, hence the 13 in the message. The
// fields of that last line are still complete; the absent break is the one sign of the cut.
TEST(LoadModel, ALastLineWithoutItsBreakIsACutFile) {
  ModelState model;
  std::string text = ModelFileText(RandomModel(2, 1));
  text.resize(text.size() - 2);  // no CR LF after the last element line
  try {
    Load(model, text);
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "13 行目: 行が途中で終わっています (ファイルが途中で切れています)");
  }
}

TEST(LoadModel, AMissingFileIsAFileErrorAndChangesNothing) {
  ScratchFolder folder;
  ModelState model = RandomModel(2, 2);
  const std::string before = ModelFileText(model);
  EXPECT_THROW(LoadModel(model, folder / "kelvo.csv"), FileError);
  EXPECT_EQ(ModelFileText(model), before);
}

TEST(SaveModelFile, SavesAndLoadsThroughAFile) {
  ScratchFolder folder;
  const ModelState model = RandomModel(3, 10);
  // Puts a file in place first, so the save has to replace an existing one and leave none of its
  // bytes behind.
  WriteFileBytes(folder / "kelvo.csv", "an older model");
  SaveModel(model, folder / "kelvo.csv");
  EXPECT_EQ(ReadFileBytes(folder / "kelvo.csv"), ModelFileText(model));
  EXPECT_FALSE(std::filesystem::exists(folder / "kelvo.csv.saving"));

  ModelState loaded;
  LoadModel(loaded, folder / "kelvo.csv");
  EXPECT_EQ(ModelFileText(loaded), ModelFileText(model));
}

// A disk that fills up at any byte of the save must leave the last good model as it was.
TEST(SaveModelFile, AFailedWriteAtAnyByteKeepsThePreviousFile) {
  ScratchFolder folder;
  const std::filesystem::path path = folder / "kelvo.csv";
  const ModelState previous = RandomModel(4, 2);
  SaveModel(previous, path);
  const std::string previousBytes = ReadFileBytes(path);

  const ModelState next = RandomModel(8, 1);
  const std::size_t fullSize = ModelFileText(next).size();
  // Stops one short of the full size, so at least the last byte is refused in each round.
  for (std::size_t accepted = 0; accepted < fullSize; ++accepted) {
    // SaveModel calls the opener with the path of its temporary file and writes to the stream it
    // gets back. Binary mode keeps the CR LF pairs as they are on platforms that translate line
    // ends.
    const auto failingOpener = [&](const std::filesystem::path& temporary) {
      return std::make_unique<FailingStream<std::ofstream>>(accepted, temporary, std::ios::binary);
    };
    ASSERT_THROW(SaveModel(next, path, failingOpener), FileError) << accepted;
    ASSERT_EQ(ReadFileBytes(path), previousBytes) << accepted;
    ASSERT_FALSE(std::filesystem::exists(folder / "kelvo.csv.saving")) << accepted;
  }
}

#ifndef _WIN32
// A save whose process dies half-way (killed, power cut before the rename) leaves the previous
// file whole; only the temporary file is left behind, and the next save replaces it.
TEST(SaveModelFile, AProcessKilledWhileSavingLeavesThePreviousFile) {
  ScratchFolder folder;
  const std::filesystem::path path = folder / "kelvo.csv";
  SaveModel(RandomModel(4, 2), path);
  const std::string previousBytes = ReadFileBytes(path);
  // Six faces of 60000 elements make 360000 lines of roughly 150 bytes. The save has to last long
  // enough to be still running when the signal arrives. Building the model before the fork lets
  // the child start saving at once.
  const ModelState big = RandomModel(5, 60000);  // some tens of megabytes

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SaveModel(big, path);
    // Ends the child here without exit handlers or destructors; returning would let it run on
    // through the test as a second copy of the test program.
    _exit(0);
  }
  const std::filesystem::path temporary = folder / "kelvo.csv.saving";
  bool halfWritten = false;
  for (int i = 0; i < 2000 && !halfWritten; ++i) {
    std::error_code error;
    halfWritten = std::filesystem::file_size(temporary, error) > (1u << 20);
    if (!halfWritten) usleep(1000);
  }
  // SIGKILL cannot be caught, so no cleanup code runs in the child. Waiting for it before the
  // asserts means that no writer is left when the files are read, and that a failed assert leaves
  // no child behind.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(halfWritten) << "the save never got going";
  // A child that got as far as _exit(0) ended by itself, and the run would then prove nothing
  // about an interrupted save.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save finished before it could be killed";

  EXPECT_EQ(ReadFileBytes(path), previousBytes);
  ModelState loaded;
  LoadModel(loaded, path);
  EXPECT_EQ(ModelFileText(loaded), previousBytes);
  SaveModel(RandomModel(6, 3), path);  // the next save goes through
  EXPECT_EQ(ReadFileBytes(path), ModelFileText(RandomModel(6, 3)));
}
#endif

// Every prefix of a model file: either nothing changes and the load fails, or the whole model
// is there. A cut inside the last line would read as a shorter colour or layer name: a last
// line without its line break is refused.
TEST(LoadModel, EveryTruncationLoadsWholeOrNotAtAll) {
  const std::string full = ModelFileText(RandomModel(3, 2));
  // Cuts that fall between two lines are covered as well: the counts on the face lines and the
  // fixed six faces tell the loader that more must follow.
  for (std::size_t length = 0; length < full.size(); ++length) {
    // A different seed from the file's, so an untouched model, a fully loaded one and a mixture of
    // the two give different texts.
    ModelState model = RandomModel(9, 1);
    const std::string before = ModelFileText(model);
    try {
      Load(model, full.substr(0, length));
    } catch (const ConversionError&) {
      ASSERT_EQ(ModelFileText(model), before) << length;
      continue;
    }
    // Reached when the load did not throw. Such a prefix must have given the complete model, so a
    // silently shortened value or a lost element fails here.
    ASSERT_EQ(ModelFileText(model), full) << length;
  }
}

// Saving does not create the parent folder; the failure reaches the caller as the same FileError
// as a failed write.
TEST(SaveModelFile, AFolderThatDoesNotExistIsAFileError) {
  ScratchFolder folder;
  EXPECT_THROW(SaveModel(ModelState{}, folder / "missing" / "kelvo.csv"), FileError);
}

}  // namespace
}  // namespace kelvo
