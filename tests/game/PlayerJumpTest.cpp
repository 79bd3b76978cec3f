// The hero's jump control: the slingshot drag, its angle window and power,
// the touch marker, the guide arc with the camera target, and the landing lock.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestFixture.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/player/PlayerSceneLink.h"
#include "game/stage/TutorialSign.h"

using engine::Vec2;
using playertest::PlayerFixture;
using playertest::PowerOf;

namespace {

class PlayerJumpTest : public PlayerFixture {};

/// The play screen as the hero sees it: records the tutorial and minimap calls.
class RecordingSceneLink : public engine::Component, public game::PlayerSceneLink {
 public:
  void SetTutorialData(int tutorialID, engine::Transform& target) override {
    calls.push_back("open " + std::to_string(tutorialID) + " " + target.gameObject().name());
  }
  void TutorialDisable() override { calls.push_back("close"); }
  void SetMiniMapFollowPlayer() override { calls.push_back("follow"); }
  std::vector<std::string> calls;
};

TEST_F(PlayerJumpTest, AStraightDownDragOfHundredUnitsJumpsStraightUpWithItsPower) {
  DragAt(-90, 100);

  const float power = 2.f + 8.f * 65.f / 140.f;
  EXPECT_NEAR(player->inputPower, power, 1e-4f);
  EXPECT_NEAR(player->targetAngle, -90.f, 1e-3f);
  // Mass 1: the take-off speed is the power.
  EXPECT_NEAR(rb->velocity().x, 0.f, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, power, 1e-4f);
  EXPECT_TRUE(player->isJumping);
  EXPECT_FALSE(player->isGround);
  EXPECT_FALSE(player->isJumpReady);
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_JUMPING), 1);
  EXPECT_EQ(Triggers("TriggerJumpCharging"), 1);
  EXPECT_EQ(Triggers("TriggerJumpStart"), 1);

  Idle(10);
  EXPECT_GT(player->transform().position().y, 0.5f);
  EXPECT_NEAR(player->transform().position().x, 0.f, 1e-3f);
}

TEST_F(PlayerJumpTest, OnlyDragsLongerThan35UnitsInsideTheAngleWindowJump) {
  struct Case {
    float angle, length;
    bool jumps;
  };
  const Case cases[] = {
      {-90, 35, false},  // the shortest valid drag is just above 35
      {-90, 20, false},   {-90, 36, true},
      {-90, 100, true},   {-30, 100, true},  // down and to the right: a jump up and to the left
      {-150, 100, true},                     // down and to the left: a jump up and to the right
      {-15, 100, false},                     // flatter than -20
      {-165, 100, false},                    // flatter than -160
      {0, 100, false},                       // straight right
      {90, 100, false},                      // upward
      {170, 100, false},
  };
  for (const Case& c : cases) {
    Place({0, 0, 0});
    DragAt(c.angle, c.length);
    const Vec2 v = rb->velocity();
    EXPECT_EQ(player->isJumping, c.jumps) << "angle " << c.angle << " length " << c.length;
    if (c.jumps) {
      const Vec2 want = game::Player::AimDirection(c.angle) * PowerOf(c.length);
      EXPECT_NEAR(v.x, want.x, 1e-3f) << "angle " << c.angle;
      EXPECT_NEAR(v.y, want.y, 1e-3f) << "angle " << c.angle;
    } else {
      EXPECT_LT(v.Length(), 0.1f) << "angle " << c.angle << " length " << c.length;
      EXPECT_TRUE(player->isGround);
    }
  }
}

TEST_F(PlayerJumpTest, FullDragsJumpWithPowerTenAndTheKnobStops175UnitsFromTheRing) {
  for (float length : {175.f, 250.f}) {
    Place({0, 0, 0});
    Down({360, 640});
    Move({360, 640 + length});
    auto* ring = Marker("touch_ring");
    auto* knob = Marker("touch_knob");
    auto* bar = Marker("touch_bar");
    ASSERT_TRUE(ring && knob && bar);
    EXPECT_TRUE(ring->gameObject().activeSelf());
    // The ring at the press point (canvas units, y up), the knob straight below it.
    EXPECT_NEAR(ring->anchoredPosition().x, 360.f, 1e-3f);
    EXPECT_NEAR(ring->anchoredPosition().y, 1280.f - 640.f, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition().x, 0.f, 1e-3f) << length;
    EXPECT_NEAR(knob->anchoredPosition().y, -175.f, 1e-3f) << length;
    EXPECT_NEAR(bar->sizeDelta().x, 175.f, 1e-3f) << length;
    EXPECT_NEAR(bar->transform().localRotation(), -90.f, 1e-3f);
    Up({360, 640 + length});
    EXPECT_NEAR(player->inputPower, 10.f, 1e-4f) << length;
    EXPECT_NEAR(rb->velocity().y, 10.f, 1e-3f) << length;
    EXPECT_FALSE(ring->gameObject().activeSelf()) << "the release hides the marker";
  }
}

TEST_F(PlayerJumpTest, TheKnobFollowsTheFingerInsideTheRingReachAndAlsoOnInvalidAngles) {
  Down({360, 640});
  Move({460, 640});  // straight right: no aim, but the marker still follows
  auto* knob = Marker("touch_knob");
  EXPECT_NEAR(knob->anchoredPosition().x, 100.f, 1e-3f);
  EXPECT_NEAR(knob->anchoredPosition().y, 0.f, 1e-3f);
  EXPECT_TRUE(Marker("touch_ring")->gameObject().activeSelf());
  EXPECT_FALSE(player->isJumpReady);
  EXPECT_FALSE(player->shotGuideLine->enabled());
  Up({460, 640});
  EXPECT_TRUE(player->isGround);
}

TEST_F(PlayerJumpTest, APressInTheAirIsIgnored) {
  DragAt(-90, 100);
  Idle(5);
  ASSERT_FALSE(player->isGround);
  const float vy = rb->velocity().y;

  Down({360, 640});
  EXPECT_FALSE(Marker("touch_ring")->gameObject().activeSelf());
  EXPECT_FALSE(player->isFirstClick);
  Move({360, 800});
  Move({360, 800});
  Up({360, 800});
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_JUMPING), 1);
  // Only gravity acted on the body since.
  EXPECT_NEAR(rb->velocity().y, vy - 9.81f * 4.f / 60.f, 0.02f);
  EXPECT_FALSE(player->shotGuideLine->enabled());
}

TEST_F(PlayerJumpTest, ATapWithoutAHeldFrameDoesNotRepeatTheLastJump) {
  DragAt(-90, 100);
  Idle(90);  // up and down again
  ASSERT_TRUE(player->isGround);
  ASSERT_TRUE(player->isJumpReady);  // set by the landing
  Down({360, 640});
  Up({360, 640});
  EXPECT_TRUE(player->isGround);
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_JUMPING), 1);
}

TEST_F(PlayerJumpTest, TheGuidePointsAreATenthOfASecondApartAndTheCameraLooksAtTheTenth) {
  Down({360, 640});
  Move({360 + 80, 640 + 80});  // -45 degrees on the screen: a jump up and to the left
  Move({360 + 80, 640 + 80});

  ASSERT_TRUE(player->shotGuideLine->enabled());
  EXPECT_TRUE(Child("JumpChargingEffect").activeSelf());
  const auto& points = player->shotGuideLine->positions;
  ASSERT_EQ(points.size(), 10u);
  const Vec2 start = player->transform().position().xy();
  const Vec2 v = game::Player::AimDirection(-45) * PowerOf(std::sqrt(2.f) * 80.f);
  const float g = engine::Physics2D::gravity().Length();
  for (int i = 0; i < 10; ++i) {
    const float t = 0.1f * float(i);
    EXPECT_NEAR(points[size_t(i)].x, start.x + v.x * t, 1e-4f) << i;
    EXPECT_NEAR(points[size_t(i)].y, start.y + v.y * t - 0.5f * g * t * t, 1e-4f) << i;
  }
  EXPECT_LT(v.x, 0.f);
  EXPECT_EQ(player->Facing(), -1);
  const Vec2 lookat = player->lookatTr->position().xy();
  EXPECT_NEAR(lookat.x, points[9].x, 1e-4f);
  EXPECT_NEAR(lookat.y, points[9].y, 1e-4f);

  // Released: the guide goes and the camera target rejoins the hero.
  Up({360 + 80, 640 + 80});
  EXPECT_FALSE(player->shotGuideLine->enabled());
  EXPECT_FALSE(Child("JumpChargingEffect").activeSelf());
  Idle();
  const Vec2 feet = player->transform().position().xy();
  EXPECT_NEAR(player->lookatTr->position().x, feet.x, 1e-4f);
  EXPECT_NEAR(player->lookatTr->position().y, feet.y, 1e-4f);
}

TEST_F(PlayerJumpTest, AnAimTurnedInvalidCancelsTheChargingAndTheRelease) {
  Down({360, 640});
  Move({360, 760});
  ASSERT_TRUE(player->isJumpReady);
  Move({360, 650});  // back inside the dead zone
  EXPECT_FALSE(player->isJumpReady);
  EXPECT_FALSE(player->shotGuideLine->enabled());
  EXPECT_EQ(Triggers("TriggerJumpCancel"), 1);
  Up({360, 650});
  EXPECT_TRUE(player->isGround);
  EXPECT_LT(rb->velocity().Length(), 0.1f);
}

TEST_F(PlayerJumpTest, NoLandingIsDetectedInTheFirstFiftiethOfASecondOfFlight) {
  DragAt(-90, 100);
  ASSERT_TRUE(player->isJumping);
  // Hold the body on the floor: only the lock keeps the probe from landing.
  auto pin = [&] {
    player->transform().SetPosition({0, 0, 0});
    rb->SetVelocity({0, 0});
  };
  pin();
  Idle();  // 1/60 s after the take-off
  EXPECT_FALSE(player->isGround);
  pin();
  Idle();  // 2/60 s
  EXPECT_FALSE(player->isGround);
  pin();
  Idle(2);  // past 0.05 s
  EXPECT_TRUE(player->isGround);
  EXPECT_FALSE(player->isJumping);
  EXPECT_EQ(Triggers("TriggerLanding"), 1);
}

TEST_F(PlayerJumpTest, AReleaseOverTheInterfaceDropsTheAim) {
  auto& blocker = engine::GameObject::Create("blocker", &h->scene().Find("StageUICanvas")->transform());
  auto& rt = blocker.AddComponent<engine::ui::RectTransform>();
  rt.Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});  // the lower-left corner of the screen
  auto& image = blocker.AddComponent<engine::ui::Image>();
  image.color = engine::Color::Clear();
  Down({360, 640});
  Move({360, 760});
  ASSERT_TRUE(player->isJumpReady);
  Move({100, 1180});
  Up({100, 1180});
  EXPECT_TRUE(player->isGround);
  EXPECT_FALSE(player->isJumpReady);
  EXPECT_FALSE(player->isViewTouch);
  EXPECT_FALSE(Marker("touch_ring")->gameObject().activeSelf());
}

// A press that did not jump, then a press that begins on a screen button and
// slides onto the play area: the second press never aims, and nothing of the
// first one is left on screen.
enum class LeftOverPress { Tap, TapInsideOneFrame, TooShortDrag, WrongAngleDrag, AimTurnedTooShort, DeathMidAim };

class PlayerStaleAimTest : public PlayerFixture, public ::testing::WithParamInterface<LeftOverPress> {
 protected:
  void PressThatDoesNotJump() {
    switch (GetParam()) {
      case LeftOverPress::Tap:
        Down({360, 640});
        Up({360, 640});
        break;
      case LeftOverPress::TapInsideOneFrame:
        h->engine.input().BeginFrame();
        h->engine.input().FeedDown({360, 640});
        h->engine.input().FeedUp({360, 640});
        h->Step();
        break;
      case LeftOverPress::TooShortDrag:
        DragAt(-90, 20);
        break;
      case LeftOverPress::WrongAngleDrag:
        DragAt(0, 100);
        break;
      case LeftOverPress::AimTurnedTooShort:
        Down({360, 640});
        Move({360, 760});
        Move({360, 650});
        Up({360, 650});
        break;
      case LeftOverPress::DeathMidAim:
        Down({360, 640});
        Move({360, 760});
        ASSERT_TRUE(player->shotGuideLine->enabled());
        gm().SetCurrentPlayStatusType(game::PlayStatusType::GameOver);
        player->SetIsTouchGameoverReset();
        player->SetAnimationChange(game::PlayerAnimation::Gameover);
        Up({360, 760});  // lifted while dead: the hero reads no input
        gm().SetCurrentPlayStatusType(game::PlayStatusType::Play);
        player->SetAnimationChange(game::PlayerAnimation::Reset);
        Place({0, 0, 0});
        break;
    }
  }
  bool AimShown() {
    return Marker("touch_ring")->gameObject().activeSelf() || player->shotGuideLine->enabled() ||
           Child("JumpChargingEffect").activeSelf() || player->isJumpCharging;
  }
};

TEST_P(PlayerStaleAimTest, APressSlidingInFromAButtonAfterAPressThatDidNotJumpNeverAims) {
  auto& button = engine::GameObject::Create("button", &h->scene().Find("StageUICanvas")->transform());
  auto& rt = button.AddComponent<engine::ui::RectTransform>();
  rt.Set({1, 1}, {1, 1}, {1, 1}, {-24, -24}, {96, 96});  // the retry button's corner
  button.AddComponent<engine::ui::Image>().color = engine::Color::Clear();
  Idle();

  PressThatDoesNotJump();
  EXPECT_FALSE(AimShown()) << "a release that does not jump ends the aim";
  EXPECT_FALSE(player->isFirstClick);
  EXPECT_TRUE(player->isGround);

  const int jumps = Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_JUMPING);
  Down({648, 72});
  Move({360, 760});
  Move({360, 800});
  Move({360, 800});
  EXPECT_FALSE(AimShown()) << "the marker, the arc or the charging pose came back";
  EXPECT_FALSE(player->isJumpReady);
  Up({360, 800});
  EXPECT_FALSE(AimShown());
  EXPECT_TRUE(player->isGround);
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_JUMPING), jumps);

  // The next press on the play area aims and jumps as usual.
  DragAt(-90, 100);
  EXPECT_TRUE(player->isJumping);
}

std::string LeftOverPressName(const ::testing::TestParamInfo<LeftOverPress>& info) {
  switch (info.param) {
    case LeftOverPress::Tap:
      return "Tap";
    case LeftOverPress::TapInsideOneFrame:
      return "TapInsideOneFrame";
    case LeftOverPress::TooShortDrag:
      return "TooShortDrag";
    case LeftOverPress::WrongAngleDrag:
      return "WrongAngleDrag";
    case LeftOverPress::AimTurnedTooShort:
      return "AimTurnedTooShort";
    case LeftOverPress::DeathMidAim:
      return "DeathMidAim";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(LastPress, PlayerStaleAimTest,
                         ::testing::Values(LeftOverPress::Tap, LeftOverPress::TapInsideOneFrame,
                                           LeftOverPress::TooShortDrag, LeftOverPress::WrongAngleDrag,
                                           LeftOverPress::AimTurnedTooShort, LeftOverPress::DeathMidAim),
                         LeftOverPressName);

TEST_F(PlayerJumpTest, APressOnATutorialSignOpensItInsteadOfAimingAndTheReleaseClosesIt) {
  auto& link = h->Create("StageScene").AddComponent<RecordingSceneLink>();
  auto& cameraGo = h->Create("Main Camera");
  cameraGo.SetTag("MainCamera");
  auto& camera = cameraGo.AddComponent<engine::Camera>();
  camera.orthographicSize = 10;  // 64 window pixels a world unit
  auto& sign = h->Create("Sign");
  sign.SetTag("TutorialSign");
  sign.transform().SetPosition({2, 1, 0});
  auto& box = sign.AddComponent<engine::BoxCollider2D>();
  box.isTrigger = true;
  sign.AddComponent<game::TutorialSign>().tutorialID = 7;
  Idle();

  const Vec2 onSign = camera.WorldToScreenPoint({2, 1});
  Drag(onSign, {onSign.x, onSign.y + 150});
  EXPECT_EQ(link.calls, (std::vector<std::string>{"open 7 Sign", "close"}));
  EXPECT_TRUE(player->isGround) << "no jump from a press on a sign";
  EXPECT_FALSE(Marker("touch_ring")->gameObject().activeSelf());

  // A press beside the sign aims as usual; the jump brings the minimap back to the hero.
  DragAt(-90, 100);
  EXPECT_TRUE(player->isJumping);
  EXPECT_EQ(link.calls.back(), "follow");
}

}  // namespace
