// TakeField: comma splitting with trimming between fields.
#include "model/take_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo {
namespace {

std::vector<std::string> AllFields(std::string_view text, int calls) {
  std::vector<std::string> fields;
  for (int i = 0; i < calls; ++i) fields.emplace_back(TakeField(text));
  return fields;
}

TEST(TakeField, SplitsAtCommasAndKeepsABlankBeforeTheComma) {
  EXPECT_EQ(AllFields("12.5, 30 ,0", 4), (std::vector<std::string>{"12.5", "30 ", "0", ""}));
}

TEST(TakeField, TrimsBlanksAndControlCharactersFromTheRemainingText) {
  EXPECT_EQ(AllFields("\t 1.5,\r\n 2 , \x01 3\r\n", 3),
            (std::vector<std::string>{"1.5", "2 ", "3"}));
}

TEST(TakeField, EmptyFieldsAndEmptyText) {
  EXPECT_EQ(AllFields(",,a", 3), (std::vector<std::string>{"", "", "a"}));
  EXPECT_EQ(AllFields("", 2), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(AllFields("   ", 1), (std::vector<std::string>{""}));
}

TEST(TakeField, LeavesNonAsciiBytesAlone) {
  const std::string sjisLayer = "\x8a\x4f\x8c\x60\x90\xfc";  // 外形線
  EXPECT_EQ(AllFields(sjisLayer + "," + sjisLayer, 2),
            (std::vector<std::string>{sjisLayer, sjisLayer}));
}

}  // namespace
}  // namespace kelvo
