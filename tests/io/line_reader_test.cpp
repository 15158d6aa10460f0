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

// One step of reading with the group-code shortcut first and Next after it.
struct Step {
  std::string text;  // the number as read, or the line Next gave
  bool small;
  bool operator==(const Step&) const = default;
};

std::vector<Step> StepsOf(LineReader& reader) {
  std::vector<Step> steps;
  for (;;) {
    std::int32_t number = -1;
    if (reader.NextSmallNumber(number)) {
      steps.push_back({std::to_string(number), true});
    } else {
      std::string_view line;
      if (!reader.Next(line)) break;
      steps.push_back({std::string(line), false});
    }
    EXPECT_EQ(reader.LineNumber(), steps.size());
  }
  return steps;
}

// The group-code shortcut takes a line only when it is blanks and one to four digits before a
// break; whatever it declines, Next gives unchanged, at every chunk border.
TEST(LineReader, SmallNumbersAreTakenOnlyWhenTheWholeLineIsOne) {
  const std::string text =
      "  0\r\n 10\nx\r 9999\r\n10000\r\n+5\r\n10 \r\n-1\r\n\r\n  \r\n0007\r\n3";
  const std::vector<Step> expected = {
      {"0", true},   {"10", true},   {"x", false},  {"9999", true}, {"10000", false},
      {"+5", false}, {"10 ", false}, {"-1", false}, {"", false},    {"  ", false},
      {"7", true},   {"3", false},  // the last line has no break after it
  };
  LineReader whole{std::string_view(text)};
  EXPECT_EQ(StepsOf(whole), expected);

  for (std::size_t chunk = 1; chunk <= text.size() + 1; ++chunk) {
    SCOPED_TRACE(chunk);
    std::istringstream stream(text);
    LineReader reader(stream, chunk);
    const std::vector<Step> steps = StepsOf(reader);
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].small || !expected[i].small) {
        EXPECT_EQ(steps[i], expected[i]) << i;
      } else {  // declined at a chunk border: Next gave the number's text
        EXPECT_EQ(std::stoi(steps[i].text), std::stoi(expected[i].text)) << i;
      }
    }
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
