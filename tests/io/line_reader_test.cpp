// LineReader: every kind of line break, in memory and across chunk borders of a stream.
#include "io/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

std::vector<std::string> LinesOf(LineReader& reader) {
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(line)) {
    lines.emplace_back(line);
    EXPECT_EQ(reader.LineNumber(), lines.size());
  }
  return lines;
}

struct SplitCase {
  const char* text;
  std::vector<std::string> lines;
};

const SplitCase kSplitCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\nb", {"a", "b"}},
    {"a\rb\r", {"a", "b"}},
    {"a\r\n\r\nb", {"a", "", "b"}},
    {"\n\n", {"", ""}},
    {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
    {"a\r\r\nb", {"a", "", "b"}},
    {"  0\r\nLINE \r\n", {"  0", "LINE "}},
};

TEST(LineReader, SplitsTextInMemoryAtCrLfLfAndCr) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    LineReader reader{std::string_view(c.text)};
    EXPECT_EQ(LinesOf(reader), c.lines);
  }
}

TEST(LineReader, KeepsNulBytesInsideLines) {
  const std::string text("x\0y\nz", 5);
  LineReader reader{std::string_view(text)};
  EXPECT_EQ(LinesOf(reader), (std::vector<std::string>{std::string("x\0y", 3), "z"}));
}

// Every chunk size from 1 byte up puts each break, CR LF halves included, on a chunk border.
TEST(LineReader, StreamsGiveTheSameLinesForEveryChunkSize) {
  const std::string text = "  0\r\nSECTION\r\n  2\rENTITIES\n\r\nlong line of text\r\r\nend\r";
  LineReader whole{std::string_view(text)};
  const std::vector<std::string> expected = LinesOf(whole);
  ASSERT_EQ(expected.size(), 8u);

  for (std::size_t chunk = 1; chunk <= text.size() + 1; ++chunk) {
    SCOPED_TRACE(chunk);
    std::istringstream stream(text);
    LineReader reader(stream, chunk);
    EXPECT_EQ(LinesOf(reader), expected);
  }
}

TEST(LineReader, ALineLongerThanTheChunkGrowsTheBuffer) {
  const std::string longLine(100000, 'x');
  std::istringstream stream("a\n" + longLine + "\nb");
  LineReader reader(stream, 64);
  EXPECT_EQ(LinesOf(reader), (std::vector<std::string>{"a", longLine, "b"}));
}

}  // namespace
}  // namespace kelvo
