// Face selection, copy from the opposite face and clearing, with their questions and notices.
#include "edit/face_copy.h"

#include <gtest/gtest.h>

#include "model/failures.h"
#include "standin/model_builders.h"
#include "standin/scripted_dialogs.h"

namespace kelvo {
namespace {

using namespace testing;

// Runs SelectFace, CopyFaceFromOpposite and ClearFace on a fresh ModelState and reads the result
// back through Face(). ScriptedDialogs supplies the yes or no answers and records the questions
// and notices, so a test can check both what the user saw and what happened to the model. Copying
// fills the target from the face across the box, shifted by the typed size along the axis that is
// fixed on that face. Refusals, a No and failed conversions must leave entities and sizes as they
// were.
TEST(SelectFace, ShowsTheCountAndEnablesCopyOrClear) {
  ModelState model;
  Face(model, FaceId::Left).Entities.resize(7);
  const FaceSelection empty = SelectFace(model, FaceId::Right);
  EXPECT_EQ(empty.countText, "0");
  EXPECT_TRUE(empty.copyEnabled);
  EXPECT_FALSE(empty.clearEnabled);
  const FaceSelection filled = SelectFace(model, FaceId::Left);
  EXPECT_EQ(filled.countText, "7");
  EXPECT_FALSE(filled.copyEnabled);
  EXPECT_TRUE(filled.clearEnabled);
}

// One row per target face; the source is OppositeFace(target). Only the coordinate on the fixed
// axis differs between the source and copied triples, and the sign of the shift depends on which
// side the target lies.
struct CopyCase {
  FaceId target;
  const char* question;
  Triple sourcePoint;   // one line from this point to itself
  Triple sourceOrigin;  // as held, OriginZ reversed
  Triple copiedPoint;
  Triple copiedOrigin;  // as held
};

// Box sizes typed: X 40, Y 80, Z 100.
TEST(CopyFaceFromOpposite, ShiftsThePartnerAcrossTheBoxOntoTheTarget) {
  // Front lies at Z 0 and Back at Z 100, so copying to Front subtracts 100 and copying to Back
  // adds it. Origins shift in model space and are then stored reversed: for Back, the held OriginZ
  // -5 means model Z 5, which becomes 105 and is held as -105. X and Y origins carry no reversal,
  // so for Top 4 + 80 gives 84.
  const CopyCase cases[] = {
      {FaceId::Front,
       "後面から複写しますよろしいですか？",
       {1, 2, 100},
       {3, 4, -100},
       {1, 2, 0},
       {3, 4, 0}},
      {FaceId::Back,
       "前面から複写しますよろしいですか？",
       {1, 2, 0},
       {3, 4, -5},
       {1, 2, 100},
       {3, 4, -105}},
      {FaceId::Top,
       "底面から複写しますよろしいですか？",
       {1, 0, 2},
       {3, 4, -5},
       {1, 80, 2},
       {3, 84, -5}},
      {FaceId::Bottom,
       "天面から複写しますよろしいですか？",
       {1, 80, 2},
       {3, 80, -5},
       {1, 0, 2},
       {3, 0, -5}},
      {FaceId::Right,
       "左面から複写しますよろしいですか？",
       {0, 1, 2},
       {0, 4, -5},
       {40, 1, 2},
       {40, 4, -5}},
      {FaceId::Left,
       "右面から複写しますよろしいですか？",
       {40, 1, 2},
       {41, 4, -5},
       {0, 1, 2},
       {1, 4, -5}},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.question);
    ModelState model;
    // Both slots are held by reference and read again after the copy, so the copy has to write
    // into the target slot in place.
    FaceSlot& source = Face(model, OppositeFace(c.target));
    const Triple& p = c.sourcePoint;
    source.Entities = {LineRecord(p[0], p[1], p[2], p[0], p[1], p[2]),
                       CircleRecord(p[0], p[1], p[2], 6)};
    source.OriginX = c.sourceOrigin[0], source.OriginY = c.sourceOrigin[1];
    source.OriginZ = c.sourceOrigin[2];
    // Five different values, so that a swapped or skipped field shows up in the array comparison
    // below.
    source.Size = 9, source.UMin = 1, source.VMin = 2, source.UMax = 3, source.VMax = 4;
    FaceSlot& target = Face(model, c.target);
    // Values the source does not have; if the copy assigned the whole slot, they would be lost.
    target.Width = 11, target.Height = 12, target.OriginIndex = 5;
    ScriptedDialogs dialogs({true});

    // A failed ASSERT leaves the test function, so the remaining rows do not run; it also protects
    // the indexing of Entities below.
    ASSERT_TRUE(CopyFaceFromOpposite(model, c.target, {"40", "80", "100"}, dialogs));

    // The question names the face copied from, not the selected one: for target Front it speaks of
    // the back.
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{c.question});
    ASSERT_EQ(target.Entities.size(), 2u);
    EXPECT_EQ(First(target.Entities[0]), c.copiedPoint);
    EXPECT_EQ(Second(target.Entities[0]), c.copiedPoint);
    EXPECT_EQ(First(target.Entities[1]), c.copiedPoint);
    // The second triple of a circle is no point. Shifting it like one would turn radius 6 into 46
    // for target Right.
    EXPECT_EQ(Second(target.Entities[1]), (Triple{6, 0, 0}));  // radius and angles stay
    EXPECT_EQ((Triple{target.OriginX, target.OriginY, target.OriginZ}), c.copiedOrigin);
    EXPECT_EQ((std::array{target.Size, target.UMin, target.VMin, target.UMax, target.VMax}),
              (std::array<double, 5>{9, 1, 2, 3, 4}));
    // Not copied: the target's own drawing sizes and origin step.
    EXPECT_EQ(target.Width, 11);
    EXPECT_EQ(target.Height, 12);
    EXPECT_EQ(target.OriginIndex, 5);
    // Only the typed size along the fixed axis is taken into the model. For Top, SizeY becomes 80
    // while SizeX and SizeZ keep their initial 0.
    EXPECT_EQ((Triple{model.SizeX, model.SizeY, model.SizeZ}),
              (Triple{AxesOf(c.target).fixed == Axis::X ? 40.0 : 0,
                      AxesOf(c.target).fixed == Axis::Y ? 80.0 : 0,
                      AxesOf(c.target).fixed == Axis::Z ? 100.0 : 0}));
  }
}

// The target shrinks from 500 entities to 20, so nothing of the old array may survive behind the
// copied ones. "X" and "Y" are not numbers, yet nothing is thrown: for a Front copy only the Z
// text is converted.
TEST(CopyFaceFromOpposite, ReplacesTheTargetArrayWhole) {
  ModelState model;
  Face(model, FaceId::Front).Entities.resize(500);
  Face(model, FaceId::Back).Entities.resize(20);
  ScriptedDialogs dialogs({true});
  ASSERT_TRUE(CopyFaceFromOpposite(model, FaceId::Front, {"X", "Y", " 0"}, dialogs));
  EXPECT_EQ(Face(model, FaceId::Front).Entities.size(), 20u);
  EXPECT_EQ(model.SizeZ, 0);  // " 0" is not exactly "0": taken as 0, copied without a shift
}

struct RefusedCase {
  const char* name;
  // Answers to hand out in order; the row with the empty source has none because no question is
  // due.
  std::deque<bool> answers;
  const char* sizeZ;
  bool sourceFilled;
  std::vector<std::string> notices;
};

// A size of exactly "0", an empty text and a text of blanks all count as not entered and give the
// notice. An empty source and a No end the copy without any notice.
TEST(CopyFaceFromOpposite, ANoAnEmptySourceOrAMissingSizeChangesNothing) {
  const RefusedCase cases[] = {
      {"empty source: no question", {}, "100", false, {}},
      {"answered No", {false}, "100", true, {}},
      {"size 0", {true}, "0", true, {"値が入力されていません"}},
      {"size empty", {true}, "", true, {"値が入力されていません"}},
      {"size blank", {true}, "   ", true, {"値が入力されていません"}},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ModelState model;
    // A preset size, so that taking over the typed "100" or a 0 would be noticed.
    model.SizeZ = 7;
    // One entity here against three in the source makes the count tell whether the target was
    // replaced.
    Face(model, FaceId::Front).Entities = {LineRecord(1, 1, 1, 2, 2, 2)};
    if (c.sourceFilled) Face(model, FaceId::Back).Entities.resize(3);
    ScriptedDialogs dialogs(c.answers);

    EXPECT_FALSE(CopyFaceFromOpposite(model, FaceId::Front, {"1", "1", c.sizeZ}, dialogs));

    EXPECT_EQ(dialogs.notices, c.notices);
    EXPECT_EQ(Face(model, FaceId::Front).Entities.size(), 1u);
    EXPECT_EQ(model.SizeZ, 7);
  }
}

// For Top the Y text is the one converted. It has to be converted before the entities or SizeY are
// written, otherwise the exception would leave half a copy behind.
TEST(CopyFaceFromOpposite, ANonNumericSizeRaisesAndChangesNothing) {
  ModelState model;
  model.SizeY = 7;
  Face(model, FaceId::Bottom).Entities.resize(3);
  ScriptedDialogs dialogs({true});
  EXPECT_THROW(CopyFaceFromOpposite(model, FaceId::Top, {"1", "Y", "1"}, dialogs), ConversionError);
  EXPECT_TRUE(Face(model, FaceId::Top).Entities.empty());
  EXPECT_EQ(model.SizeY, 7);
}

TEST(ClearFace, EmptiesTheFaceOnlyAfterYesAndKeepsItsExtents) {
  ModelState model;
  FaceSlot& face = Face(model, FaceId::Top);
  face.Entities.resize(4);
  // Extents and origin get values other than 0, so that a clear which resets the whole slot would
  // fail the checks after the Yes.
  face.Width = 30, face.UMax = 30, face.OriginX = 2, face.OriginIndex = 3;

  ScriptedDialogs no({false});
  EXPECT_FALSE(ClearFace(model, FaceId::Top, no));
  EXPECT_EQ(face.Entities.size(), 4u);

  ScriptedDialogs yes({true});
  EXPECT_TRUE(ClearFace(model, FaceId::Top, yes));
  EXPECT_EQ(yes.questions, std::vector<std::string>{"図形を削除します。よろしいですか？"});
  EXPECT_TRUE(face.Entities.empty());
  EXPECT_EQ(face.Width, 30);
  EXPECT_EQ(face.UMax, 30);
  EXPECT_EQ(face.OriginX, 2);
  EXPECT_EQ(face.OriginIndex, 3);

  ScriptedDialogs again({true});  // asked even when the face is already empty
  EXPECT_TRUE(ClearFace(model, FaceId::Top, again));
  EXPECT_EQ(again.questions.size(), 1u);
}

}  // namespace
}  // namespace kelvo
