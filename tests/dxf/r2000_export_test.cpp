// Whole generated exports through the reader: in memory, from a file, with any line break.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dxf/dxf_reader.h"
#include "standin/r2000_export.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

std::string ExportText(const testing::ExportDrawing& drawing) {
  std::ostringstream out;
  testing::WriteR2000Export(out, drawing);
  return out.str();
}

void ExpectSameEntities(const DxfEntities& actual, const DxfEntities& expected) {
  // The sizes must match before the loop indexes both lists. A failed ASSERT leaves only this
  // helper; the calling test carries on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const DxfEntity& a = actual[i];
    const DxfEntity& e = expected[i];
    // Coordinates are compared exactly, without a tolerance, and the first differing entity ends
    // the loop, so one fault does not report thousands of times.
    ASSERT_TRUE(a.Kind == e.Kind && a.X1 == e.X1 && a.Y1 == e.Y1 && a.Z1 == e.Z1 && a.X2 == e.X2 &&
                a.Y2 == e.Y2 && a.Z2 == e.Z2 && a.Color == e.Color && a.Layer == e.Layer)
        << "entity " << i;
  }
}

// Large enough to cross several read chunks of the file reader.
TEST(ReadR2000Export, AFileOfManyEntitiesReadsBackExactly) {
  const testing::ExportDrawing drawing = testing::GeneratedDrawing(20000, 7);
  const std::string text = ExportText(drawing);
  // Guards the premise of the test: the text must exceed 3 MiB (3,145,728 bytes), or it might no
  // longer span several chunks.
  ASSERT_GT(text.size(), 3u << 20);
  testing::ScratchFolder folder;
  testing::WriteFileBytes(folder / "export.dxf", text);

  DxfReadResult fromFile;
  EXPECT_EQ(ReadDxfFile(folder / "export.dxf", fromFile), drawing.entities.size());
  ExpectSameEntities(fromFile.Entities, testing::ExpectedReading(drawing));
  EXPECT_EQ(fromFile.Layers.size(), drawing.layers.size());
}

TEST(ReadR2000Export, LfAndCrLineBreaksReadTheSame) {
  const testing::ExportDrawing drawing = testing::GeneratedDrawing(300, 3);
  const std::string crlf = ExportText(drawing);
  for (const char* lineBreak : {"\n", "\r"}) {
    std::string text;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
      // At the last character compare sees only one character, which never equals the pair, so the
      // loop needs no bounds check of its own.
      if (crlf.compare(i, 2, "\r\n") == 0) {
        text += lineBreak;
        // Steps over the LF of the pair just replaced, which would otherwise be copied as a second
        // break.
        ++i;
      } else {
        text += crlf[i];
      }
    }
    DxfReadResult result;
    ReadDxfText(text, result);
    ExpectSameEntities(result.Entities, testing::ExpectedReading(drawing));
  }
}

}  // namespace
}  // namespace kelvo
