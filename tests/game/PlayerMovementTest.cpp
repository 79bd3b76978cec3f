// The hero between jumps: placement, falling when the ground goes, landing
// on and riding a moving platform, the wall hold and bounce, death contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerTestFixture.h"
#include "engine/core/Engine.h"
#include "game/player/RideCol.h"

using engine::Vec2;
using engine::Vec3;
using playertest::PlayerFixture;

namespace {

class PlayerMovementTest : public PlayerFixture {
 protected:
  /// Takes the floor out of the world in this frame's Update, before the
  /// hero's probe, so the hero has not moved when the probe finds nothing.
  class FloorRemover : public engine::Component {
   public:
    engine::Collider2D* floor = nullptr;
    engine::PhysicsSystem* physics = nullptr;
    void Update() override {
      if (!floor) return;
      floor->SetEnabled(false);
      physics->SyncTransforms();
      floor = nullptr;
    }
  };
};

TEST_F(PlayerMovementTest, PlacementStopsTheBodyClearsSideHitsAndTakesInputOneFrameLater) {
  Airborne({3, 4, 0}, {6, 2}, 1);
  player->playerSideColScripts[1]->SetSideHit(true);
  player->isPlayReady = false;

  player->SetPlayerStartPosition({-2, 0, 0});
  EXPECT_EQ(player->transform().position(), Vec3(-2, 0, 0));
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  EXPECT_TRUE(player->isGround);
  EXPECT_TRUE(player->isJumpReady);
  EXPECT_FALSE(player->isJumping);
  for (auto& side : player->playerSideColScripts) {
    EXPECT_FALSE(side->isSideHit);
    EXPECT_FALSE(side->boxCol->enabled());
  }
  EXPECT_FALSE(player->attackCol->enabled());
  EXPECT_FALSE(player->isPlayReady) << "input opens one frame later";
  Idle();
  EXPECT_TRUE(player->isPlayReady);
  EXPECT_GE(Triggers("TriggerReset"), 1);
}

TEST_F(PlayerMovementTest, AHeroWhoseGroundIsTakenAwayFallsAndLandsAgain) {
  AddGround("Lower", {0, -4.5f}, {10, 1}, "Flat");
  Idle(60);  // at rest (asleep): the body has not moved when the probe looks
  ASSERT_TRUE(player->isGround);
  Down({360, 640});
  Move({360, 760});  // aiming when the ground goes
  ASSERT_TRUE(player->isJumpCharging);
  auto& remover = h->Create("remover").AddComponent<FloorRemover>();
  remover.floor = floor->GetComponent<engine::Collider2D>();
  remover.physics = physics;
  Move({360, 760});
  EXPECT_TRUE(player->isFall);
  EXPECT_FALSE(player->isGround);
  EXPECT_FALSE(player->isJumpReady);
  EXPECT_EQ(Triggers("TriggerFall"), 1);
  // The fall ends the aim: no guide, no marker, no press left to release.
  EXPECT_FALSE(player->shotGuideLine->enabled());
  EXPECT_FALSE(Marker("touch_ring")->gameObject().activeSelf());
  EXPECT_FALSE(player->isFirstClick);
  EXPECT_FALSE(player->isJumpCharging);
  Up({360, 760});

  // No aiming while falling.
  Down({360, 640});
  EXPECT_FALSE(player->isFirstClick);
  EXPECT_FALSE(Marker("touch_ring")->gameObject().activeSelf());
  Up({360, 640});

  const int landings = Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_FOOT_HIT_GROUND);
  for (int i = 0; i < 120 && !player->isGround; ++i) Idle();
  EXPECT_TRUE(player->isGround);
  EXPECT_FALSE(player->isFall);
  EXPECT_NEAR(player->transform().position().y, -4.f, 0.02f);
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_FOOT_HIT_GROUND), landings + 1);
  EXPECT_GE(Count("vibration", "id", game::Const::VIBRATION_1), 1);
}

TEST_F(PlayerMovementTest, AHeroThatAlreadySankWhenTheGroundWentStaysStandingForAMoment) {
  Idle(10);
  const float y = player->transform().position().y;
  engine::DestroyImmediate(*floor);  // between frames: the next physics step drops the hero a little
  Idle();
  EXPECT_LT(player->transform().position().y, y);
  EXPECT_TRUE(player->isGround);
  EXPECT_FALSE(player->isFall);
  EXPECT_EQ(Triggers("TriggerFall"), 0);
  // A hero that keeps sinking with nothing under it is falling after all.
  Idle(20);
  EXPECT_TRUE(player->isFall);
  EXPECT_FALSE(player->isGround);
}

TEST_F(PlayerMovementTest, GroundMoreThanAHundredthBelowTheFeetIsNotGround) {
  // A ledge 0.05 below the feet, inside the probe's sweep: not ground.
  Place({0, 2, 0});
  AddGround("Ledge", {0, 1.95f - 0.5f}, {4, 1}, "Flat");
  player->isGround = false;
  player->jumpingLockTimer = -1;
  auto gravity = rb->gravityScale();
  rb->SetGravityScale(0);
  player->transform().SetPosition({0, 2, 0});
  rb->SetVelocity({0, 0});
  Idle();
  EXPECT_FALSE(player->isGround);
  rb->SetGravityScale(gravity);
  for (int i = 0; i < 30 && !player->isGround; ++i) Idle();
  EXPECT_TRUE(player->isGround);
}

TEST_F(PlayerMovementTest, LandingOnARisingMovingFlatStopsTheVerticalSpeedAndCarriesTheHero) {
  auto& platform = h->Create("MovingFlat");
  platform.SetTag("MovingFlat");
  platform.SetLayer(engine::Layers::NameToLayer("Flat"));
  platform.transform().SetPosition({5, 2, 0});
  auto& body = platform.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  platform.AddComponent<engine::BoxCollider2D>().size = {3, 0.5f};

  Airborne({5, 2.25f, 0}, {0, 0}, 1);
  Idle(3);
  ASSERT_TRUE(player->isGround);
  ASSERT_EQ(player->transform().parent(), &platform.transform());
  // Off again, then the platform rises under the hero: the landing is not sinking.
  player->SetDefaultParent();
  player->isGround = false;
  body.SetVelocity({0, 1});
  Idle();
  ASSERT_TRUE(player->isGround);
  EXPECT_EQ(player->transform().parent(), &platform.transform());
  EXPECT_FLOAT_EQ(rb->velocity().y, 0.f);

  // Carried: the platform moved by its own routine (as moving platforms are) takes the hero along.
  body.SetVelocity({0, 0});
  const float x = player->transform().position().x;
  for (int i = 0; i < 30; ++i) {
    platform.transform().Translate({1.f / 60.f, 0, 0});
    Idle();
  }
  EXPECT_NEAR(player->transform().position().x - x, 0.5f, 0.02f);
  EXPECT_TRUE(player->isGround);

  // A jump lets go.
  DragAt(-90, 100);
  EXPECT_EQ(player->transform().parent(), nullptr);
}

TEST_F(PlayerMovementTest, ARideAreaCarriesTheHeroUntilSomethingLetsItGo) {
  auto& carrier = h->Create("Carrier");
  carrier.transform().SetPosition({0, 0, 0});
  auto& area = carrier.AddComponent<engine::BoxCollider2D>();
  area.isTrigger = true;
  area.size = {2, 2};
  area.offset = {0, 1};
  auto& ride = carrier.AddComponent<game::RideCol>();
  Idle(2);
  EXPECT_EQ(player->transform().parent(), &carrier.transform());
  EXPECT_TRUE(ride.currentCol);
  player->SetDefaultParent();
  EXPECT_EQ(player->transform().parent(), nullptr);
}

struct WallCase {
  float speed;   // incoming horizontal speed, negative to the left
  float bounce;  // horizontal launch speed after the hold
};

class PlayerWallTest : public PlayerMovementTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(PlayerWallTest, AWallHitHoldsTheHeroForAFifteenthAndBouncesItBackAtHalfSpeed) {
  const WallCase c = GetParam();
  const float side = c.speed > 0 ? 1.f : -1.f;
  AddGround("Wall", {side * 2.5f, 3}, {1, 6}, "Flat");
  Airborne({0, 3, 0}, {c.speed, 0}, int(side));
  rb->SetGravityScale(0);
  ASSERT_TRUE(player->playerSideColScripts[side > 0 ? 1 : 0]->boxCol->enabled());
  ASSERT_FALSE(player->playerSideColScripts[side > 0 ? 0 : 1]->boxCol->enabled());

  int hitFrame = -1;
  for (int i = 0; i < 120 && hitFrame < 0; ++i) {
    Idle();
    if (player->isSideWallHiting) hitFrame = int(h->frame());
  }
  ASSERT_GE(hitFrame, 0) << "the wall was never hit";
  EXPECT_FALSE(player->attackCol->enabled());
  Idle();  // the hold point is taken, the hero turns away from the wall
  EXPECT_EQ(player->Facing(), -int(side));
  const Vec3 hold = player->transform().position();

  int launchFrame = -1;
  for (int i = 0; i < 60 && launchFrame < 0; ++i) {
    Idle();
    if (std::fabs(rb->velocity().x) > 0.5f) {
      launchFrame = int(h->frame());
    } else {
      EXPECT_EQ(player->transform().position(), hold) << "hanging at the hold point";
      EXPECT_TRUE(player->isSideWallHiting);
    }
  }
  ASSERT_GE(launchFrame, 0);
  // The timer advances from the second hold frame: 0.15 s is nine or ten frames of 1/60 s.
  const int holdFrames = launchFrame - (hitFrame + 2);
  EXPECT_GE(holdFrames, 9);
  EXPECT_LE(holdFrames, 10);
  EXPECT_FLOAT_EQ(rb->velocity().x, c.bounce);
  EXPECT_NEAR(rb->velocity().y, 0.f, 1e-4f);
  EXPECT_EQ(Triggers("TriggerJumpWallHit"), 1);
  Idle();
  EXPECT_FALSE(player->isSideWallHiting);
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_FOOT_HIT_GROUND), 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlayerWallTest,
                         ::testing::Values(WallCase{10, -5}, WallCase{4, -3}, WallCase{8, -4}, WallCase{-10, 5},
                                           WallCase{-4, 3}),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                           const WallCase& c = info.param;
                           return std::string(c.speed > 0 ? "Rightward" : "Leftward") +
                                  std::to_string(int(std::fabs(c.speed))) + "BouncesAt" +
                                  std::to_string(int(std::fabs(c.bounce)));
                         });

TEST_F(PlayerMovementTest, ASideContactCountsAsAWallHitOnlyAheadOfTheMove) {
  player->previousPos = {0, 0};
  player->transform().SetPosition({0.1f, 0, 0});  // moving right
  EXPECT_TRUE(player->GetSideHitTrue(0.5f, false));
  EXPECT_FALSE(player->GetSideHitTrue(-0.5f, false));
  EXPECT_TRUE(player->GetSideHitTrue(-0.5f, true)) << "a lasting contact always counts";
  player->transform().SetPosition({-0.1f, 0, 0});  // moving left
  EXPECT_TRUE(player->GetSideHitTrue(-0.5f, false));
  EXPECT_FALSE(player->GetSideHitTrue(0.5f, false));
  player->transform().SetPosition({0, 0, 0});  // not moving sideways
  EXPECT_FALSE(player->GetSideHitTrue(0.5f, false));
}

TEST_F(PlayerMovementTest, TouchingADeadlyBodyEndsThePlayOnce) {
  auto& spike = AddGround("Spike", {1.5f, 0.5f}, {1, 1}, "DeathObject");
  spike.SetLayer(0);
  auto& stage = AddStageScene();
  Airborne({0, 0.6f, 0}, {4, 0}, 1);
  rb->SetGravityScale(0);
  for (int i = 0; i < 60 && gm().GetCurrentPlayStatusType() == game::PlayStatusType::Play; ++i) Idle();
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), game::PlayStatusType::GameOver);
  Idle(3);
  EXPECT_EQ(std::count(stage.calls.begin(), stage.calls.end(), "SetGameOverPlayerAnimation"), 1);
}

TEST_F(PlayerMovementTest, TheDeathPresentationStopsInputWithOneOfTheTwoDeathSounds) {
  player->SetAnimationChange(game::PlayerAnimation::Gameover);
  EXPECT_FALSE(player->isPlayReady);
  EXPECT_TRUE(player->playerAnim->GetBool("isGameover"));
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_DIE1) +
                Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_DIE2),
            1);
  EXPECT_EQ(Count("vibration", "id", game::Const::VIBRATION_4), 1);
  Idle(2);
  EXPECT_EQ(player->playerAnim->currentStateName(), "GameOver");

  player->SetAnimationChange(game::PlayerAnimation::Reset);
  EXPECT_FALSE(player->playerAnim->GetBool("isGameover"));
  Idle();
  EXPECT_EQ(player->playerAnim->currentStateName(), "Reset");
}

}  // namespace
