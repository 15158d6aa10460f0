// The face table's invariants: the rules every row must keep whatever else it says.
#include "model/face_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/face_texts.h"

namespace kelvo {
namespace {

bool IsEveryFaceOnce(const std::array<FaceId, 6>& order) {
  return std::set<FaceId>(order.begin(), order.end()).size() == 6;
}

TEST(FaceTable, RowsAreInFaceIdOrderAndPairUp) {
  for (const FaceId id : kAllFaces) {
    SCOPED_TRACE(RowOf(id).name);
    const FaceRow& row = RowOf(id);
    const FaceRow& opposite = RowOf(row.opposite);
    EXPECT_EQ(row.id, id);
    EXPECT_NE(row.opposite, id);
    EXPECT_EQ(opposite.opposite, id);
    EXPECT_EQ(opposite.pair, row.pair);
    EXPECT_EQ(opposite.axes.fixed, row.axes.fixed);
    // The two faces of a pair record different words and move copies in opposite directions.
    EXPECT_NE(opposite.pairWord, row.pairWord);
    EXPECT_NE(row.pairWord, PairFirst::Neither);
    EXPECT_EQ(opposite.copyShiftSign, -row.copyShiftSign);
  }
  // One pair per fixed axis.
  EXPECT_EQ(RowOf(FaceId::Front).axes.fixed, Axis::Z);
  EXPECT_EQ(RowOf(FaceId::Top).axes.fixed, Axis::Y);
  EXPECT_EQ(RowOf(FaceId::Right).axes.fixed, Axis::X);
}

TEST(FaceTable, AFacesAxesAreTheOtherTwoAxesAndFeedItsBoxSizes) {
  for (const FaceRow& row : kFaceRows) {
    SCOPED_TRACE(row.name);
    const std::set<Axis> axes = {row.axes.u, row.axes.v, row.axes.fixed};
    EXPECT_EQ(axes.size(), 3u);
    // Width and height are measured along u and v; the log names the same two sizes.
    EXPECT_EQ(row.widthTo, row.axes.u);
    EXPECT_EQ(row.heightTo, row.axes.v);
    EXPECT_EQ((std::set<Axis>{row.logFirst, row.logSecond}),
              (std::set<Axis>{row.widthTo, row.heightTo}));
  }
}

TEST(FaceTable, EveryOrderHoldsEveryFaceOnce) {
  EXPECT_TRUE(IsEveryFaceOnce(kAllFaces));
  EXPECT_TRUE(IsEveryFaceOnce(kFileFaceOrder));
  EXPECT_TRUE(IsEveryFaceOnce(kDrawFaceOrder));
}

TEST(FaceTexts, EveryFaceHasItsOwnCaptionAndQuestion) {
  std::set<std::string_view> captions, questions;
  for (const FaceId id : kAllFaces) {
    const FaceTexts& texts = TextsOf(id);
    captions.insert(texts.caption);
    questions.insert(texts.copyQuestion);
    EXPECT_FALSE(texts.logWord.empty());
    EXPECT_FALSE(texts.firstCorner.empty() || texts.secondCorner.empty());
    // The question names the opposite face the copy comes from.
    EXPECT_TRUE(texts.copyQuestion.starts_with(TextsOf(OppositeFace(id)).logWord) ||
                texts.copyQuestion.starts_with(TextsOf(OppositeFace(id)).caption) ||
                OppositeFace(id) == FaceId::Front);
  }
  EXPECT_EQ(captions.size(), 6u);
  EXPECT_EQ(questions.size(), 6u);
}

}  // namespace
}  // namespace kelvo
