// The moving frames' line order and their time budget.
#include "view/moving_frames.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

SceneLine LineAlongX(float length, bool visible = true) {
  SceneLine line;
  line.from = {1, 2, 3};
  line.to = {1 + length, 2, 3};
  line.visible = visible;
  return line;
}

TEST(LinesLongestFirst, SortsVisibleLinesByLengthKeepingSceneOrderForTies) {
  Scene scene;
  scene.lines = {LineAlongX(1), LineAlongX(5), LineAlongX(9, false),
                 LineAlongX(3), LineAlongX(5), LineAlongX(0)};
  scene.lines[3].to = {1, 2, 3 - 4};  // 4 long along −Z
  EXPECT_EQ(LinesLongestFirst(scene), (std::vector<std::uint32_t>{1, 4, 3, 0, 5}));
}

// A machine drawing `linesPerSecond` lines, plus a fixed cost per frame.
double FrameSeconds(std::size_t lines, double linesPerSecond, double fixedSeconds) {
  return fixedSeconds + static_cast<double>(lines) / linesPerSecond;
}

TEST(MovingLineBudget, SettlesOnTheLinesThatFitTheFrameTime) {
  struct Case {
    const char* machine;
    std::size_t sceneLines;
    double linesPerSecond, fixedSeconds;
    std::size_t expected;  // within 2 %
  };
  const Case cases[] = {
      {"slow, big model", 200000, 2.5e6, 0.005, 87500},  // (0.04 − 0.005) × 2.5e6
      {"fast, big model", 200000, 1e8, 0.005, 200000},
      {"slow, small model", 20000, 2.5e6, 0.005, 20000},
      {"hopeless machine", 200000, 1e4, 0.03, MovingLineBudget::kFewestLines},
      {"tiny model, hopeless machine", 500, 1e3, 0.03, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    MovingLineBudget budget(0.04);
    budget.Reset(c.sceneLines);
    EXPECT_EQ(budget.Lines(), c.sceneLines);  // the first quick frame tries them all
    for (int frame = 0; frame < 40; ++frame) {
      const std::size_t drawn = budget.Lines();
      budget.Measured(drawn, FrameSeconds(drawn, c.linesPerSecond, c.fixedSeconds));
      ASSERT_LE(budget.Lines(), c.sceneLines);
      ASSERT_GE(budget.Lines(), std::min(c.sceneLines, MovingLineBudget::kFewestLines));
    }
    EXPECT_NEAR(static_cast<double>(budget.Lines()), static_cast<double>(c.expected),
                0.02 * static_cast<double>(c.expected));
  }
}

TEST(MovingLineBudget, OneSlowFrameDoesNotHalveThePicture) {
  MovingLineBudget budget(0.04);
  budget.Reset(100000);
  budget.Measured(100000, 0.04);
  budget.Measured(100000, 0.4);  // something else took the machine for a moment
  EXPECT_GT(budget.Lines(), 50000u);
  budget.Measured(budget.Lines(), 0);  // a clock that did not move is no measurement
  EXPECT_GT(budget.Lines(), 50000u);
}

}  // namespace
}  // namespace kelvo
