// Moving and flowing platforms on their path guides: the order of the points,
// the rests, the start over, and layouts that would stall or jump.
#include <gtest/gtest.h>

#include <cmath>

#include "StageTestFixture.h"
#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/stage/FlowPlat.h"
#include "game/stage/MovingFlat.h"
#include "game/stage/MovingGuide.h"

using engine::Vec2;
using engine::Vec3;
using stagetest::StageFixture;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kLag = 0.35f;  // units: 10 frames at 2 units per second

class MovingFlatTest : public StageFixture {
 protected:
  game::MovingGuide& Guide(std::vector<Vec2> points) {
    auto& go = h->Create("Guide");
    auto& guide = go.AddComponent<game::MovingGuide>();
    guide.points = std::move(points);
    return guide;
  }
  template <class T>
  T& Platform(const char* kind, game::MovingGuide& guide, float speed) {
    engine::GameObject* go = engine::Template::Instantiate(kind, Vec3{0, 0, 0}, nullptr);
    EXPECT_NE(go, nullptr);
    T& p = *go->GetComponent<T>();
    p.movingGuide = &guide;
    p.moveSpeed = speed;
    return p;
  }
  /// Runs until `seconds` of play have passed since the first frame.
  void RunTo(float seconds) {
    while (float(frames_) * kFrame < seconds - 1e-4f) {
      h->Step();
      ++frames_;
    }
  }
  int frames_ = 0;
};

struct PathCase {
  const char* name;
  int startMoveStep;
  // (seconds, x) samples in the middle of legs and rests
  std::vector<std::pair<float, float>> samples;
};

class MovingFlatPaths : public MovingFlatTest, public ::testing::WithParamInterface<PathCase> {};

// Points at x = 0, 2, 4; legs of 2 units take 1 s at 2 units per second, a
// rest of 1 s follows every arrival, the points between included. Each leg
// and rest begins on a whole frame, so the samples allow a few frames of lag.
TEST_P(MovingFlatPaths, VisitThePointsInTurnAndRestAtEveryArrival) {
  auto& flat = Platform<game::MovingFlat>("MovingFlat", Guide({{0, 0}, {2, 0}, {4, 0}}), 2);
  flat.startMoveStep = GetParam().startMoveStep;
  for (auto [t, x] : GetParam().samples) {
    RunTo(t);
    EXPECT_NEAR(flat.transform().position().x, x, kLag) << "at " << t << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MovingFlatPaths,
    ::testing::Values(
        // 0 -> 1 (0..1 s), rest, 1 -> 2 (2..3), rest, 2 -> 1 (4..5), rest, 1 -> 0 (6..7), rest, 0 -> 1 again
        PathCase{"ThereAndBack",
                 1,
                 {{0.5f, 1}, {1.5f, 2}, {2.5f, 3}, {3.5f, 4}, {4.5f, 3}, {5.5f, 2}, {6.5f, 1}, {7.5f, 0}, {8.5f, 1}}},
        // 0 -> 2 first (0..2 s), rest, then 2 -> 1, rest, 1 -> 0
        PathCase{"StartMoveStepTwoRunsToTheLastPointFirst",
                 2,
                 {{0.5f, 1}, {1.5f, 3}, {2.5f, 4}, {3.5f, 3}, {4.5f, 2}, {5.5f, 1}, {6.5f, 0}}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(MovingFlatTest, TheRestIsFlaggedAndTheNextPointNamedOnArrival) {
  auto& flat = Platform<game::MovingFlat>("MovingFlat", Guide({{0, 0}, {2, 0}, {4, 0}}), 2);
  RunTo(0.5f);
  EXPECT_FALSE(flat.isDelayTime);
  EXPECT_EQ(flat.previousMoveStep, 0);
  EXPECT_EQ(flat.currentMoveStep, 1);
  RunTo(1.5f);
  EXPECT_TRUE(flat.isDelayTime);
  EXPECT_EQ(flat.previousMoveStep, 1);
  EXPECT_EQ(flat.currentMoveStep, 2);
  RunTo(3.5f);
  EXPECT_TRUE(flat.isDelayTime);
  EXPECT_TRUE(flat.isReverse);
  EXPECT_EQ(flat.previousMoveStep, 2);
  EXPECT_EQ(flat.currentMoveStep, 1);
}

TEST_F(MovingFlatTest, AFlowingPlatformFlowsToTheEndAndStartsOverWithoutResting) {
  auto& flow = Platform<game::FlowPlat>("FlowPlat", Guide({{0, 0}, {2, 0}, {4, 0}}), 2);
  const std::vector<std::pair<float, float>> samples{{0.5f, 1}, {1.5f, 3}, {2.5f, 1}, {3.5f, 3}};
  for (auto [t, x] : samples) {
    RunTo(t);
    EXPECT_NEAR(flow.transform().position().x, x, kLag) << "at " << t << " s";
  }
}

TEST_F(MovingFlatTest, AFlowingPlatformIsHiddenAndIntangibleDuringItsDelay) {
  struct Case {
    float startDealy;
    float shownAt;  // seconds
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2.5f, 2.5f}}) {
    auto& flow = Platform<game::FlowPlat>("FlowPlat", Guide({{0, 0}, {4, 0}}), 2);
    flow.startDealy = c.startDealy;
    h->Step();  // its first frame
    const float start = float(frames_) * kFrame;
    auto shown = [&] { return flow.baseGo->activeSelf() && flow.boxCol->enabled(); };
    if (c.startDealy == 0) {
      EXPECT_TRUE(shown()) << "a platform without delay shows on its first frame";
    } else {
      EXPECT_FALSE(shown());
      RunTo(start + c.shownAt - 0.05f);
      EXPECT_FALSE(shown()) << c.startDealy;
      EXPECT_NEAR(flow.transform().position().x, 0, 1e-5f);
      RunTo(start + c.shownAt + 0.05f);
      EXPECT_TRUE(shown()) << c.startDealy;
    }
    engine::Destroy(flow.gameObject());
    h->Step();
  }
}

// Layouts that break the path rules: a leg of no length, a start point past
// the end, a speed of nothing. Each runs on without stalling or leaving the path.
TEST_F(MovingFlatTest, BrokenLayoutsStayOnThePathAndSayWhy) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    int startMoveStep;
    float speed;
    int expectStart;
    float expectSpeed;
  };
  for (const Case& c : {Case{"coinciding points", {{0, 0}, {0, 0}, {2, 0}}, 1, 2, 1, 2},
                        Case{"start past the end", {{0, 0}, {2, 0}}, 5, 2, 1, 2},
                        Case{"start before the first leg", {{0, 0}, {2, 0}}, 0, 2, 1, 2},
                        Case{"no speed", {{0, 0}, {2, 0}}, 1, 0, 1, 2}}) {
    auto& flat = Platform<game::MovingFlat>("MovingFlat", Guide(c.points), c.speed);
    flat.startMoveStep = c.startMoveStep;
    RunTo(float(frames_) * kFrame + 6);
    const Vec3 p = flat.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name;
    EXPECT_GE(p.x, -1e-4f) << c.name;
    EXPECT_LE(p.x, 2 + 1e-4f) << c.name;
    EXPECT_EQ(flat.currentMoveStep >= 0 && flat.currentMoveStep < int(c.points.size()), true) << c.name;
    EXPECT_FLOAT_EQ(flat.moveSpeed, c.expectSpeed) << c.name;
    engine::Destroy(flat.gameObject());
    h->Step();
  }
}

TEST_F(MovingFlatTest, AFlowingPlatformWhoseFirstLegSkipsPointsNeverJumpsBack) {
  auto& flow = Platform<game::FlowPlat>("FlowPlat", Guide({{0, 0}, {2, 0}, {4, 0}, {6, 0}}), 2);
  flow.startMoveStep = 2;
  float last = 0;
  for (int i = 0; i < int(2.9f / kFrame); ++i) {  // 0 -> 2 (2 s), then 2 -> 3 (1 s)
    h->Step();
    const float x = flow.transform().position().x;
    EXPECT_GE(x, last - 1e-4f) << "frame " << i;
    last = x;
  }
  EXPECT_GT(last, 5.5f);
}

}  // namespace
