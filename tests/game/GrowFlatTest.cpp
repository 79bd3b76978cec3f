// Growing columns, needle bars and needle grounds: heights and widths over
// time, the mirror swaps, the needle pool and its queue of two.
#include <gtest/gtest.h>

#include <cmath>

#include "StageTestFixture.h"
#include "engine/io/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/GrowFlat.h"
#include "game/stage/GrowHorizontalNeedlePlat.h"
#include "game/stage/GrowNeedle.h"
#include "game/stage/GrowNeedleBaseFlat.h"

using engine::Vec3;
using game::GrowFlatStartType;
using stagetest::StageFixture;

namespace {

// The tests take one Step() as this many seconds, so 6 steps stand for 0.1 s and 60 steps for one
// second.
constexpr float kFrame = 1.f / 60.f;

class GrowTest : public StageFixture {
 protected:
  template <class T>
  T& Make(const char* kind, Vec3 at = {0, 0, 0}) {
    // The template called kind must carry a T, because the component is dereferenced on return.
    // The check is an EXPECT since gtest's ASSERT macros return void and cannot be used in a
    // function that returns T&.
    engine::GameObject* go = engine::Template::Instantiate(kind, at, nullptr);
    EXPECT_NE(go, nullptr);
    return *go->GetComponent<T>();
  }
  /// Runs until `seconds` after the first frame (the one in which the pieces start).
  void RunTo(float seconds) {
    // Times are absolute, counted over the whole test: frames_ survives between calls, so an
    // earlier time than the last one steps nothing. The first step always runs and counts as time
    // zero. The 1e-4 absorbs rounding: RunTo(0.5f) stops at frames_ == 31, since 30 / 60 s is no
    // longer below 0.4999.
    while (frames_ == 0 || float(frames_ - 1) * kFrame < seconds - 1e-4f) {
      h->Step();
      ++frames_;
    }
  }
  int frames_ = 0;
};

struct HeightCase {
  // The lambda at the end of INSTANTIATE_TEST_SUITE_P makes this the test's suffix, so it must be
  // unique in the table and hold only letters, digits and underscores.
  const char* name;
  float targetHeight, startPercent;
  GrowFlatStartType start;
  // Must be in rising order of time, because RunTo cannot go back.
  std::vector<std::pair<float, float>> samples;  // (seconds, height)
};

class GrowFlatHeights : public GrowTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(GrowFlatHeights, RiseRestSinkRestAtThreeUnitsASecond) {
  const HeightCase& c = GetParam();
  auto& column = Make<game::GrowFlat>("GrowFlat");
  // The three settings go in before the first RunTo, since the column starts in the first frame
  // and takes its opening height from them.
  column.targetHeight = c.targetHeight;
  column.startPercent = c.startPercent;
  column.startType = c.start;
  for (auto [t, height] : c.samples) {
    RunTo(t);
    // At 3 units a second a frame moves the column 0.05, so 0.12 lets it be about two frames early
    // or late at a turning point.
    EXPECT_NEAR(column.GetLength(), height, 0.12f) << "at " << t << " s";
    // The top, the drawn column and the box follow the height.
    EXPECT_NEAR(column.directionTr->transform().position().y, 1 + column.GetLength(), 1e-4f);
    // The drawn column is one unit longer than the height and the box 1.6 units longer: at height
    // 3 they measure 4 and 4.6.
    EXPECT_NEAR(column.growSR->size.y, column.GetLength() + 1, 1e-4f);
    EXPECT_NEAR(column.growCol->size.y, column.GetLength() + 1.6f, 1e-4f);
  }
}

// Each row can be worked out from 3 units a second and 2 s of rest. FullAndRising starts at 2,
// rests until 2 s, then sinks for half a second: 2 - 1.5 = 0.5 at 2.5 s. HalfwayUp rests from 1 s
// to 3 s and is back at 0 at 5 s.
INSTANTIATE_TEST_SUITE_P(Table, GrowFlatHeights,
                         ::testing::Values(
                             // From 3 (half of 6) up to 6 in 1 s, 2 s of rest, down at 3 a second.
                             HeightCase{"HalfwayUp",
                                        6,
                                        0.5f,
                                        GrowFlatStartType::Up,
                                        {{0, 3}, {0.5f, 4.5f}, {1, 6}, {2.5f, 6}, {3.5f, 4.5f}, {5, 0}}},
                             // At 0 going down: 2 s of rest first, then up to 3 in 1 s.
                             HeightCase{"DownFromNothingRestsFirst",
                                        3,
                                        0,
                                        GrowFlatStartType::Down,
                                        {{0, 0}, {1.9f, 0}, {2.5f, 1.5f}, {3, 3}, {4.5f, 3}}},
                             // At the top going up: rests at once.
                             HeightCase{
                                 "FullAndRising", 2, 1, GrowFlatStartType::Up, {{0, 2}, {1.5f, 2}, {2.5f, 0.5f}}}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

TEST_F(GrowTest, TheColumnSpritesSwapTheirMirrorEveryHalfUnitButNotNearTheTop) {
  auto& column = Make<game::GrowFlat>("GrowFlat");
  column.targetHeight = 4;
  int swaps = 0;
  bool last = false;
  // The column has to start before its mirror is read, so that a change made while starting is not
  // counted as a swap.
  h->Step();
  last = column.growSRs[0]->flipX;
  while (column.GetLength() < 4 - 1e-4f) {
    h->Step();
    const float height = column.GetLength();
    const bool mirrored = column.growSRs[0]->flipX;
    // Distance to the nearest half unit, measured in half units: height 1.2 gives 2.4 and so 0.4.
    // A frame's 0.05 units lands on the boundaries themselves, where rounding decides the side, so
    // heights within 0.02 are not checked.
    const float toHalf = std::abs(height / 0.5f - std::round(height / 0.5f));
    // The top quarter unit is left out because the parity rule ends there: at 4 it would give 8,
    // an even number and no mirror, while the seventh swap at 3.5 has left the sprite mirrored.
    if (height <= 4 - 0.25f && toHalf > 0.02f) {
      EXPECT_EQ(mirrored, int(std::floor(height / 0.5f + 1e-4f)) % 2 == 1) << height;
    }
    swaps += mirrored != last;
    last = mirrored;
  }
  EXPECT_EQ(swaps, 7) << "at 0.5, 1.0, ... 3.5 units; not at 4";
}

TEST_F(GrowTest, AColumnWithoutAHeightRunsAsAOneUnitColumnInsteadOfDividingByNothing) {
  auto& column = Make<game::GrowFlat>("GrowFlat");
  column.targetHeight = 0;
  column.startPercent = 2;  // clamped to 1
  // The corrected values are written back to the public fields once the column starts. At 0.2 s a
  // full one-unit column is still in its 2 s of rest, so its length is exactly 1.
  RunTo(0.2f);
  EXPECT_FLOAT_EQ(column.targetHeight, 1);
  EXPECT_FLOAT_EQ(column.startPercent, 1);
  EXPECT_TRUE(std::isfinite(column.GetLength()));
  EXPECT_NEAR(column.GetLength(), 1, 1e-4f);
}

TEST_F(GrowTest, ANeedleBarPushesTowardItsSideAndItsBoxFollowsIt) {
  struct Case {
    game::ObjectDirectionType dir;
    float sign;
  };
  for (const Case& c : {Case{game::ObjectDirectionType::Right, 1}, Case{game::ObjectDirectionType::Left, -1}}) {
    auto& bar = Make<game::GrowHorizontalNeedlePlat>("GrowHorizontalNeedlePlat", {10, 5, 0});
    bar.objDirType = c.dir;
    bar.targetWidth = 3;
    h->Step(int(1.1f / kFrame));  // pushed out all the way
    EXPECT_NEAR(bar.GetLength(), 3, 1e-4f);
    // The tip lies one unit beyond the width: with width 3 and the root at x = 10 it is at 14 for
    // Right and at 6 for Left.
    EXPECT_NEAR(bar.directionTr->transform().position().x, 10 + c.sign * 4, 1e-4f) << "the tip";
    const engine::Bounds2D box = bar.growCol->bounds();
    // The root is the box's left edge when the bar points right and its right edge when it points
    // left, so min and max change places with the sign.
    EXPECT_NEAR(c.sign > 0 ? box.min.x : box.max.x, 10, 0.01f) << "the bar starts at its root";
    EXPECT_NEAR(c.sign > 0 ? box.max.x : box.min.x, 10 + c.sign * 4, 0.01f) << "and ends at its tip";
    engine::Destroy(bar.gameObject());
    // Gives the engine a frame to drop the old bar before the next one is made at the same place.
    h->Step();
  }
}

TEST_F(GrowTest, ANeedleShowsItsFirstStageAfterTheDelayAndGrowsAStageEveryStepTime) {
  auto& ground = Make<game::GrowNeedleBaseFlat>("GrowNeedleBaseFlat", {0, 0.5f, 0});
  h->Step();
  // The pool is filled by the first step. This is an ASSERT because needles[0] is read right after
  // it.
  ASSERT_EQ(ground.needles.size(), 5u);
  ground.SetNeedleStart({1, 1, 0});
  game::GrowNeedle& needle = *ground.needles[0];
  EXPECT_TRUE(needle.gameObject().activeSelf());
  EXPECT_NEAR(needle.transform().position().x, 1, 1e-4f);
  // The needle is set 0.01 below the height it was given, so 1 becomes 0.99.
  EXPECT_NEAR(needle.transform().position().y, 0.99f, 1e-4f);
  std::vector<int> firstFrame(4, -1);
  // 40 frames are about 0.67 s, well past the 0.2 + 3 * 0.05 = 0.35 s a needle needs to reach its
  // last stage.
  for (int f = 1; f <= 40; ++f) {
    h->Step();
    const int s = needle.GetShownStage();
    // Keeps only the first frame of each stage; -1 from GetShownStage means nothing is shown yet
    // and must not be used as an index. A stage that is never seen stays at -1 and fails the
    // timing checks below.
    if (s >= 0 && firstFrame[size_t(s)] < 0) firstFrame[size_t(s)] = f;
  }
  EXPECT_NEAR(firstFrame[0] * kFrame, 0.2f, 1.5f * kFrame);
  for (int s = 1; s < 4; ++s)
    EXPECT_NEAR((firstFrame[size_t(s)] - firstFrame[size_t(s - 1)]) * kFrame, 0.05f, 1.5f * kFrame) << s;
  // A grown needle stays taken; it becomes ready again only by retracting.
  EXPECT_FALSE(needle.isReady);
  EXPECT_EQ(needle.GetShownStage(), 3);
}

TEST_F(GrowTest, ThreeTakeOffsLeaveTwoNeedlesAndTheOldestRetracts) {
  auto& ground = Make<game::GrowNeedleBaseFlat>("GrowNeedleBaseFlat", {0, 0.5f, 0});
  h->Step();
  for (float x : {-1.f, 0.f, 1.f}) {
    ground.SetNeedleStart({x, 1, 0});
    h->Step(6);  // 0.1 s between the jumps
  }
  // One second is enough for the needle pushed out of the queue to retract and switch itself off.
  h->Step(60);
  int standing = 0;
  for (auto& n : ground.needles) standing += n->gameObject().activeSelf();
  EXPECT_EQ(standing, 2);
  EXPECT_FALSE(ground.needles[0]->gameObject().activeSelf()) << "the first one retracted";
  EXPECT_TRUE(ground.needles[0]->isReady);
  EXPECT_EQ(ground.needleQueue.size(), 2u);
  // Two more at once: the two standing retract, the new two grow.
  ground.SetNeedleStart({2, 1, 0});
  // No step runs between the two calls, so four of the five needles are in use at once: two
  // retracting and two waiting to grow.
  ground.SetNeedleStart({3, 1, 0});
  h->Step(60);
  standing = 0;
  for (auto& n : ground.needles) standing += n->gameObject().activeSelf();
  EXPECT_EQ(standing, 2);
}

TEST_F(GrowTest, ANeedleToldToRetractBeforeItGrewIsFreeAtOnce) {
  auto& ground = Make<game::GrowNeedleBaseFlat>("GrowNeedleBaseFlat", {0, 0.5f, 0});
  h->Step();
  ground.SetNeedleStart({1, 1, 0});
  game::GrowNeedle& needle = *ground.needles[0];
  // 3 frames are 0.05 s, a quarter of the 0.2 s delay, so no stage has been shown when the needle
  // is told to retract.
  h->Step(3);  // still waiting out its delay
  needle.ResetNeedle();
  h->Step(2);
  EXPECT_FALSE(needle.gameObject().activeSelf());
  EXPECT_TRUE(needle.isReady);
  EXPECT_EQ(needle.GetShownStage(), -1) << "nothing of a needle that never grew is shown";
}

TEST_F(GrowTest, TakeOffsFasterThanNeedlesRetractNeverOverrunThePool) {
  auto& ground = Make<game::GrowNeedleBaseFlat>("GrowNeedleBaseFlat", {0, 0.5f, 0});
  h->Step();
  for (int i = 0; i < 12; ++i) {
    ground.SetNeedleStart({float(i), 1, 0});
    EXPECT_LE(ground.needleQueue.size(), 2u);
    // Take-offs come in pairs one frame apart, then 22 frames follow. That is about 0.37 s, just
    // over the 0.35 s a needle takes to grow, so the next pair arrives while older needles are up
    // or on their way down.
    h->Step(i % 2 ? 22 : 1);  // grown, then a burst before the older ones are back
  }
  int active = 0;
  for (auto& n : ground.needles) active += n->gameObject().activeSelf();
  EXPECT_LE(active, 5);
  h->Step(60);
  active = 0;
  for (auto& n : ground.needles) active += n->gameObject().activeSelf();
  EXPECT_EQ(active, 2);
}

}  // namespace
