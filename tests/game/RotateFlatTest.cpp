// Rotating platforms and axes: the timing of half turns and rests, the sense
// of turning, the needle sets, and the axe's constant spin.
#include <gtest/gtest.h>

#include <cmath>

#include "StageTestFixture.h"
#include "engine/io/Template.h"
#include "game/stage/RotateAxe.h"
#include "game/stage/RotateFlat.h"

using engine::Vec3;
using game::ObjectRotateType;
using game::RotateFlatNeedleType;
using stagetest::StageFixture;

namespace {

// The tests make a platform or an axe from its template, set its layout fields before the first
// step and then run whole frames, comparing the angle with one worked out by hand. Expected times
// are turned into frame counts with this length, so it has to match the time that one step of the
// stage advances. Platforms alternate half turns with rests, while axes turn without a pause, and
// the sweep tests put the hero in a blade's way and watch the play status.
constexpr float kFrame = 1.f / 60.f;

class RotateTest : public StageFixture {
 protected:
  // A null result is only reported with EXPECT, since ASSERT can't be used in a function that
  // returns a value. The template must carry the component T.
  template <class T>
  T& Make(const char* kind) {
    engine::GameObject* go = engine::Template::Instantiate(kind, Vec3{0, 5, 0}, nullptr);
    EXPECT_NE(go, nullptr);
    return *go->GetComponent<T>();
  }
  // Time counts from the first RunTo of the test, not from this call, so a test has to ask for
  // rising times. Frames stepped directly through h are not counted. The small margin keeps float
  // rounding from adding a frame: RunTo(2) stops after 120.
  void RunTo(float seconds) {
    while (float(frames_) * kFrame < seconds - 1e-4f) {
      h->Step();
      ++frames_;
    }
  }
  int frames_ = 0;
};

struct TurnCase {
  const char* name;
  float rotateSpeed, rotateDelay;
  ObjectRotateType dir;
  bool isStartDelay;
  std::vector<std::pair<float, float>> samples;  // (seconds, z degrees)
};

class RotateFlatTiming : public RotateTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateFlatTiming, HalfTurnsAndRestsFollowTheLayout) {
  const TurnCase& c = GetParam();
  auto& flat = Make<game::RotateFlat>("RotateFlat");
  flat.rotateSpeed = c.rotateSpeed;
  flat.rotateDelay = c.rotateDelay;
  flat.rotateDirType = c.dir;
  flat.isStartDelay = c.isStartDelay;
  for (auto [t, z] : c.samples) {
    RunTo(t);
    // At 90 degrees a second a frame turns 1.5 degrees, so the tolerance allows about six frames
    // of drift.
    EXPECT_NEAR(flat.GetRotateZ(), z, 10.f) << "at " << t << " s";  // each turn and rest begins on a whole frame
  }
}

// In the first case the platform rests until 4 s, turns until 8 s, rests until 9 s and turns again
// until 13 s. So 6 s is halfway through the first turn at 90, 11 s halfway through the second at
// 270, and at 13.5 s the full circle reads 0 again.
INSTANTIATE_TEST_SUITE_P(Table, RotateFlatTiming,
                         ::testing::Values(
                             // 4 s of rest first whatever rotateDelay says, then 4 s turns and 1 s rests.
                             TurnCase{"StartRestThenShortRests",
                                      45,
                                      1,
                                      ObjectRotateType::Left,
                                      true,
                                      {{2, 0}, {3.9f, 0}, {6, 90}, {8.5f, 180}, {11, 270}, {13.5f, 0}, {16, 90}}},
                             // 2 s turns, 4 s rests, from the first frame on.
                             TurnCase{"FastTurnsLongRests",
                                      90,
                                      4,
                                      ObjectRotateType::Left,
                                      false,
                                      {{1, 90}, {4, 180}, {7, 270}, {10, 0}, {13, 90}}},
                             TurnCase{"RightTurnsTowardNegativeAngles",
                                      90,
                                      4,
                                      ObjectRotateType::Right,
                                      false,
                                      {{1, -90}, {4, -180}, {7, -270}, {10, 0}, {13, -90}}}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// Going right, the angle runs from 0 down toward -360 and then starts again at 0, never passing
// through the positive equivalent.
TEST_F(RotateTest, ARightPlatformNeverShowsAPositiveAngle) {
  auto& flat = Make<game::RotateFlat>("RotateFlat");
  flat.rotateSpeed = 180;
  flat.rotateDelay = 0.5f;
  flat.rotateDirType = ObjectRotateType::Right;
  float lowest = 0;
  // Twenty seconds cover several full circles, as a half turn takes 1 s and a rest 0.5 s.
  for (int i = 0; i < 20 * 60; ++i) {
    h->Step();
    ASSERT_LE(flat.GetRotateZ(), 1e-4f) << "frame " << i;
    lowest = std::min(lowest, flat.GetRotateZ());
  }
  // Without this, a platform that never moved would pass as well.
  EXPECT_LT(lowest, -300.f);
}

TEST_F(RotateTest, TheNeedleSetsShownFollowTheNeedleTypeAndTurnWithThePlatform) {
  struct Case {
    RotateFlatNeedleType type;
    bool up, down;
  };
  for (const Case& c : {Case{RotateFlatNeedleType::None, false, false}, Case{RotateFlatNeedleType::Up, true, false},
                        Case{RotateFlatNeedleType::Down, false, true}, Case{RotateFlatNeedleType::All, true, true}}) {
    auto& flat = Make<game::RotateFlat>("RotateFlat");
    flat.needleType = c.type;
    flat.rotateSpeed = 90;
    h->Step();
    EXPECT_EQ(flat.needleUp->activeSelf(), c.up) << int(c.type);
    EXPECT_EQ(flat.needleDown->activeSelf(), c.down) << int(c.type);
    // The positions are compared for hidden sets too: needles that aren't shown still turn with
    // the platform.
    const float centre = flat.transform().position().y;
    EXPECT_GT(flat.needleUp->transform().position().y, centre);
    h->Step(int(2.5f / kFrame));  // one half turn (2 s) and into the rest
    EXPECT_LT(flat.needleUp->transform().position().y, centre) << "the upper needles are underneath now";
    EXPECT_GT(flat.needleDown->transform().position().y, centre);
    EXPECT_EQ(flat.needleUp->activeSelf(), c.up);
    // The platform is removed and a frame stepped before the next case makes its own at the same
    // place.
    engine::Destroy(flat.gameObject());
    h->Step();
  }
}

TEST_F(RotateTest, ARestOfNoLengthOrASpeedOfNothingNeverStallsTheTurns) {
  auto& flat = Make<game::RotateFlat>("RotateFlat");
  flat.rotateSpeed = 0;  // becomes the default 45
  flat.rotateDelay = 0;
  RunTo(5);
  EXPECT_FLOAT_EQ(flat.rotateSpeed, 45);
  EXPECT_TRUE(std::isfinite(flat.GetRotateZ()));
  // Five seconds at 45 degrees a second give 225. A rest after the first half turn would hold the
  // angle near 180 and fail.
  EXPECT_NEAR(flat.GetRotateZ(), 225, 6);  // 0 -> 180 in 4 s, then on without a rest
}

TEST_F(RotateTest, AnAxeStartsInItsPoseAndSpinsAtItsSpeed) {
  struct Case {
    game::ObjectRotateStartType start;
    ObjectRotateType dir;
    float speed, start_z, after_one_second;
  };
  for (const Case& c : {Case{game::ObjectRotateStartType::Vertical, ObjectRotateType::Left, 45, 90, 135},
                        Case{game::ObjectRotateStartType::Horizontal, ObjectRotateType::Right, 90, 0, -90},
                        Case{game::ObjectRotateStartType::Horizontal, ObjectRotateType::Left, 30, 0, 30}}) {
    auto& axe = Make<game::RotateAxe>("RotateAxe");
    axe.startType = c.start;
    axe.rotateDirType = c.dir;
    axe.rotateSpeed = c.speed;
    h->Step();
    const float first = axe.rotateTr->transform().localRotation();
    // The first step both sets the pose and turns the axe by one frame, so a vertical axe at 45
    // degrees a second reads 90.75 and not 90.
    EXPECT_NEAR(first, c.start_z + c.speed * (c.dir == ObjectRotateType::Left ? 1 : -1) * kFrame, 1e-3f);
    // With the step above this makes 60 frames, exactly one second of turning.
    h->Step(59);
    EXPECT_NEAR(axe.rotateTr->transform().localRotation(), c.after_one_second, 1e-2f);
    engine::Destroy(axe.gameObject());
    h->Step();
  }
}

class AxeSweeps : public RotateTest, public ::testing::WithParamInterface<float> {};

// The blade sweeps a hero standing in its circle at any speed a layout
// gives: the hit is found on the way, never stepped over.
TEST_P(AxeSweeps, ASpinningAxeNeverPassesThroughTheHero) {
  auto& axe = Make<game::RotateAxe>("RotateAxe");  // hub at (0, 5), level at the start
  axe.rotateSpeed = GetParam();
  Hero({0, 5 + 2.1f});  // straight above the hub, where a blade passes after a quarter turn
  // The time of a quarter turn plus 0.3 s of slack: 138 frames at 45 degrees a second, about 33 at
  // 360.
  const int frames = int((90.f / GetParam() + 0.3f) * 60);
  // The loop ends early once the status leaves Play. If the blade misses, the frames run out with
  // the status still Play and the check below fails.
  for (int i = 0; i < frames && Status() == game::PlayStatusType::Play; ++i) h->Step();
  EXPECT_EQ(Status(), game::PlayStatusType::GameOver) << GetParam() << " degrees a second";
}

INSTANTIATE_TEST_SUITE_P(Speeds, AxeSweeps, ::testing::Values(45.f, 90.f, 180.f, 360.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           // The speed is cut to an integer because a test name can't hold a
                           // decimal point.
                           return "DegreesPerSecond" + std::to_string(int(info.param));
                         });

TEST_F(RotateTest, AnAxeStandsStillWhileTheGamesTimeScaleIsZero) {
  auto& axe = Make<game::RotateAxe>("RotateAxe");
  axe.startType = game::ObjectRotateStartType::Vertical;
  gm().SetTimeScale(0);
  h->Step(30);
  // The starting pose is taken even though no game time passes, and the 30 frames add nothing to
  // it.
  EXPECT_FLOAT_EQ(axe.rotateTr->transform().localRotation(), 90);
  gm().SetTimeScale(1);
}

}  // namespace
