// ChunkedList: elements stay where they were put across chunk borders, and large chunks are reused.
#include "model/chunked_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo {
namespace {

// Sizes around the first chunk borders (16, 48, 112, 240) and well past them.
const std::vector<std::size_t> kSizes = {0, 1, 15, 16, 17, 47, 48, 49, 112, 241, 5000};

TEST(ChunkedListTest, IndexingAndIterationAgreeWithAVectorAtEverySize) {
  for (const std::size_t size : kSizes) {
    ChunkedList<std::string> list;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < size; ++i) {
      // Longer than a short-string buffer, so a moved or overwritten element shows.
      const std::string item = "element number " + std::to_string(i) + " of the list";
      list.push_back(item);
      expected.push_back(item);
    }
    ASSERT_EQ(list.size(), size);
    EXPECT_EQ(list.empty(), size == 0);
    std::vector<std::string> iterated(list.begin(), list.end());
    EXPECT_EQ(iterated, expected) << size;
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(list[i], expected[i]) << i;
    if (size != 0) {
      EXPECT_EQ(list.back(), expected.back());
    }
  }
}

TEST(ChunkedListTest, ElementsNeverMoveWhileTheListGrows) {
  ChunkedList<int> list;
  const int* first = &list.emplace_back(7);
  const int* seventeenth = nullptr;
  for (int i = 1; i < 3000; ++i) {
    const int* added = &list.emplace_back(i);
    if (i == 16) seventeenth = added;
  }
  EXPECT_EQ(first, &list[0]);
  EXPECT_EQ(seventeenth, &list[16]);
  EXPECT_EQ(list[0], 7);
  EXPECT_EQ(list[16], 16);
}

TEST(ChunkedListTest, PopBackAcrossAChunkBorderThenGrowsAgain) {
  ChunkedList<int> list;
  for (int i = 0; i < 17; ++i) list.push_back(i);
  list.pop_back();
  list.pop_back();  // back into the first chunk
  ASSERT_EQ(list.size(), 15u);
  EXPECT_EQ(list.back(), 14);
  for (int i = 100; i < 105; ++i) list.push_back(i);
  EXPECT_EQ((std::vector<int>(list.begin(), list.end())),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 100, 101, 102,
                              103, 104}));
}

TEST(ChunkedListTest, ClearKeepsTheChunksAndRefillsThem) {
  ChunkedList<int> list;
  for (int i = 0; i < 100; ++i) list.push_back(i);
  const int* firstAddress = &list[0];
  const int* lastAddress = &list[99];
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  for (int i = 0; i < 100; ++i) list.push_back(-i);
  EXPECT_EQ(&list[0], firstAddress);
  EXPECT_EQ(&list[99], lastAddress);
  EXPECT_EQ(list[99], -99);
}

TEST(ChunkedListTest, CopiesAreDeepAndMovesLeaveTheSourceEmpty) {
  ChunkedList<std::string> list = {"a", "b", "c"};
  ChunkedList<std::string> copy = list;
  copy[1] = "changed";
  EXPECT_EQ(list[1], "b");
  ChunkedList<std::string> moved = std::move(list);
  EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): moved-from state is defined
  EXPECT_EQ(moved.size(), 3u);
  moved = {"x"};
  EXPECT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], "x");
  copy = std::move(moved);
  EXPECT_EQ(copy.size(), 1u);
  list.push_back("again");
  EXPECT_EQ(list.back(), "again");
}

TEST(ChunkedListTest, ResizeMakesDefaultElementsAndAtChecksTheIndex) {
  ChunkedList<double> list(20);
  EXPECT_EQ(list.size(), 20u);
  EXPECT_EQ(list[19], 0.0);
  list.resize(3);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_THROW(list.at(3), std::out_of_range);
  EXPECT_EQ(list.at(2), 0.0);
}

TEST(ChunkedListTest, TheLargeChunksOfAListThatIsGoneServeTheNextOne) {
  // Enough doubles that the list's last chunks are kept ones.
  constexpr std::size_t kCount = 200000;
  const auto fill = [] {
    ChunkedList<double> list;
    for (std::size_t i = 0; i < kCount; ++i) list.push_back(static_cast<double>(i));
    return &list[kCount - 1];
  };
  const std::size_t keptBefore = KeptChunkBytes();
  const double* lastOfFirst = fill();
  const std::size_t keptBetween = KeptChunkBytes();
  EXPECT_GT(keptBetween, keptBefore);
  const double* lastOfSecond = fill();
  EXPECT_EQ(lastOfSecond, lastOfFirst);  // the same kept chunk, not fresh memory
  EXPECT_EQ(KeptChunkBytes(), keptBetween);
}

}  // namespace
}  // namespace kelvo
