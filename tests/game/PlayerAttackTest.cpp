// The hero's attack: the five poses by where the enemy is, the sensor that
// follows the flight, the strike through the sensor and the hit effect chain;
// and the hero's template as the stage scene receives it.
#include <gtest/gtest.h>

#include "PlayerTestFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerAnimLink.h"
#include "game/player/PlayerAttackCol.h"
#include "game/player/PlayerAttackEffect.h"
#include "game/stage/StageObject.h"

using engine::Vec2;
using playertest::PlayerFixture;

namespace {

// Both index tests call static functions of the hero, so they run as plain TESTs without building
// a world.
TEST(PlayerAttackIndexTest, TheFivePosesSplitTheRightHalfAt22AndAHalfDegreeSteps) {
  struct Case {
    float angle;
    int index;
  };
  // The pairs around each limit pin down which pose owns the exact boundary: 67.5 already belongs
  // to pose 1 and 67.6 to pose 0, while the level pose 2 owns both of its edges, 22.5 and -22.5.
  // Writing < for <= in the chooser fails here and nowhere else in this suite.
  const Case cases[] = {{90, 0},     {67.6f, 0},  {67.5f, 1}, {45, 1},     {22.6f, 1},  {22.5f, 2}, {0, 2},
                        {-22.5f, 2}, {-22.6f, 3}, {-45, 3},   {-67.5f, 3}, {-67.6f, 4}, {-90, 4}};
  for (const Case& c : cases) EXPECT_EQ(game::Player::JumpAttackIndexForAngle(c.angle), c.index) << c.angle;
}

// Mirroring flips left and right but keeps up and down: 135 becomes 180 - 135 = 45, and -170
// becomes -180 + 170 = -10. An angle already in the right half, such as 60, passes through
// unchanged.
TEST(PlayerAttackIndexTest, DirectionsPointingLeftAreMirroredOntoTheRightHalf) {
  EXPECT_FLOAT_EQ(game::Player::MirrorToRightHalf(135), 45);
  EXPECT_FLOAT_EQ(game::Player::MirrorToRightHalf(180), 0);
  EXPECT_FLOAT_EQ(game::Player::MirrorToRightHalf(-135), -45);
  EXPECT_FLOAT_EQ(game::Player::MirrorToRightHalf(-170), -10);
  EXPECT_FLOAT_EQ(game::Player::MirrorToRightHalf(60), 60);
}

class PlayerAttackTest : public PlayerFixture {};

TEST_F(PlayerAttackTest, TheAttackPoseIsChosenByWhereTheEnemyIsFromTheHerosCentre) {
  struct Case {
    Vec2 fromCentre;
    int index;
    const char* what;
  };
  // Each offset becomes an angle, is mirrored if it points left and then picks a pose: {2, 2} is
  // 45 degrees, pose 1; {-3, 0.2} is about 176.2 degrees, mirrored to about 3.8, pose 2.
  const Case cases[] = {
      {{0, 2}, 0, "straight above"},
      {{2, 2}, 1, "up ahead"},
      {{3, 0}, 2, "level"},
      {{2, -2}, 3, "down ahead"},
      {{0, -2}, 4, "straight below"},
      {{-1, 1}, 1, "up and behind at 135 degrees counts as 45"},
      {{-3, 0.2f}, 2, "level behind"},
  };
  // The hero must be in the air, because a strike while standing is ignored.
  Airborne({0, 4, 0}, {0, 0}, 1);
  // The angle is measured from the body's centre, 0.65 above the position at the feet: 4 + 0.65 =
  // 4.65.
  const Vec2 centre{0, 4.65f};
  for (const Case& c : cases) {
    // An index of -1 matches no pose, so a call that sets nothing cannot pass on the value of the
    // case before.
    player->playerAnim->SetInteger("JumpAttackIndex", -1);
    player->PlayerJumpAttackPlay(centre + c.fromCentre);
    EXPECT_EQ(player->playerAnim->GetInteger("JumpAttackIndex"), c.index) << c.what;
    EXPECT_TRUE(player->playerAnim->IsTriggerSet("TriggerJumpAttack")) << c.what;
    // No frame runs inside the loop to consume the trigger, so it is cleared by hand; otherwise
    // the next case would see this one's.
    player->playerAnim->ResetTrigger("TriggerJumpAttack");
  }
  // Seven cases give seven strikes, and each must add exactly one voice, one attack sound and one
  // vibration.
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_ATTACK_VOICE), 7);
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_ATTACK), 7);
  EXPECT_EQ(Count("vibration", "id", game::Const::VIBRATION_3), 7);
}

TEST_F(PlayerAttackTest, AStrikeWhileStandingChangesNoPose) {
  ASSERT_TRUE(player->isGround);
  // The same target straight above would give pose 0 in flight; here only the standing state holds
  // the attack back.
  player->PlayerJumpAttackPlay({0, 3});
  EXPECT_FALSE(player->playerAnim->IsTriggerSet("TriggerJumpAttack"));
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_ATTACK), 0);
}

TEST_F(PlayerAttackTest, TheSensorFollowsTheFlightAndIsOffStandingFallingAndOnTheWall) {
  ASSERT_FALSE(player->attackCol->enabled());
  // The velocity {-3, 3} points to 135 degrees. One frame of gravity takes about 0.16 off the
  // upward speed, which turns the mirrored angle to about 43.4, hence the tolerance of 2 below.
  Airborne({0, 4, 0}, {-3, 3}, -1);
  Idle();
  EXPECT_TRUE(player->attackCol->enabled());
  EXPECT_TRUE(player->attackGuideSr->enabled());
  // Flying up and to the left at 135 degrees: mirrored to 45 (the facing mirrors it back).
  EXPECT_NEAR(player->attackColTr->localRotation(), 45.f, 2.f);

  // The flag is set by hand while the flight goes on, so clearing it must bring the sensor back
  // without a new jump.
  player->isFall = true;
  Idle();
  EXPECT_FALSE(player->attackCol->enabled());
  EXPECT_FALSE(player->attackGuideSr->enabled());
  player->isFall = false;
  Idle();
  EXPECT_TRUE(player->attackCol->enabled());

  // Not moved since the last frame: the sensor keeps its state and turn.
  const float turn = player->attackColTr->localRotation();
  // Gravity goes first, or the body would pick up speed again and the frames would no longer count
  // as unmoved.
  rb->SetGravityScale(0);
  rb->SetVelocity({0, 0});
  Idle(2);
  EXPECT_TRUE(player->attackCol->enabled());
  EXPECT_FLOAT_EQ(player->attackColTr->localRotation(), turn);
}

TEST_F(PlayerAttackTest, AnEnemyEnteringTheSensorIsStruckAndShowsTheHitEffect) {
  auto& enemy = h->Create("Enemy");
  enemy.SetTag("Enemy");
  // The height is 3 + 0.65, level with the hero's centre in the flight below, so the strike has to
  // choose pose 2.
  enemy.transform().SetPosition({2.5f, 3.65f, 0});
  enemy.AddComponent<engine::BoxCollider2D>().size = {0.6f, 0.6f};
  enemy.AddComponent<game::StageObject>();

  Airborne({0, 3, 0}, {5, 0}, 1);
  // Without gravity the path stays level and the angle to the enemy does not drift out of pose 2.
  rb->SetGravityScale(0);
  // At 5 units a second the hero's centre would need about 27 frames to reach the enemy's near
  // edge at x = 2.2; 60 frames bound the wait if no strike comes.
  for (int i = 0; i < 60 && enemy.activeSelf(); ++i) Idle();
  EXPECT_FALSE(enemy.activeSelf()) << "the struck enemy's stage object got EnemyPlayerAttack";
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), game::PlayStatusType::Play) << "struck before it touched the hero";
  EXPECT_EQ(player->playerAnim->GetInteger("JumpAttackIndex"), 2);
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_ATTACK), 1);

  // The attack clip asks for the hit effect, whose clip places and plays the particles.
  Idle(3);
  auto* effect = player->nomalAttackEffect.Get();
  ASSERT_NE(effect, nullptr);
  // The effect belongs where the enemy stood, not where the hero is by now.
  EXPECT_EQ(effect->currentEffectPos, Vec2(2.5f, 3.65f));
  ASSERT_TRUE(effect->effect);
  EXPECT_TRUE(effect->effect->isPlaying());
  EXPECT_EQ(effect->transform().position().xy(), Vec2(2.5f, 3.65f));
  EXPECT_TRUE(effect->gameObject().GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_GE(Triggers("TriggerEffectOn"), 1);
  Idle(30);
  EXPECT_FALSE(effect->gameObject().GetComponent<engine::SpriteRenderer>()->enabled()) << "the flash ends";
}

TEST_F(PlayerAttackTest, ADeadEnemyInTheSensorIsIgnored) {
  auto& dead = h->Create("Dead");
  dead.SetTag("EnemyDie");
  dead.transform().SetPosition({2.5f, 3.65f, 0});
  auto& box = dead.AddComponent<engine::BoxCollider2D>();
  box.size = {0.6f, 0.6f};
  // As a trigger the box cannot stop the hero, who flies right through it.
  box.isTrigger = true;
  dead.AddComponent<game::StageObject>();
  Airborne({0, 3, 0}, {5, 0}, 1);
  rb->SetGravityScale(0);
  // Forty frames at 5 units a second cover about 3.3 units, past the box's far edge at x = 2.8, so
  // the sensor has certainly swept over it.
  Idle(40);
  EXPECT_TRUE(dead.activeSelf());
  EXPECT_EQ(Count("sound", "id", game::Const::SOUND_CLIP_PLAYER_ATTACK), 0);
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), game::PlayStatusType::Play);
}

TEST_F(PlayerAttackTest, TheTemplateBuildsTheHerosTree) {
  engine::GameObject& root = player->gameObject();
  EXPECT_EQ(root.tag(), "Player");
  EXPECT_EQ(root.layer(), engine::Layers::NameToLayer("Character"));
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(rb->mass(), 1.f);
  EXPECT_TRUE(rb->freezeRotation());

  struct Node {
    const char* path;
    const char* tag;
    const char* layer;
  };
  const Node nodes[] = {{"PlayerBody", "PlayerBody", "CollisionCharacter"},
                        {"dir/PlayerGo", "Untagged", "Character"},
                        {"dir/attack/attackCol", "Untagged", "Character"},
                        {"PlayerSideColL", "Untagged", "Character"},
                        {"PlayerSideColR", "Untagged", "Character"},
                        {"guide", "Untagged", "Default"},
                        {"minimap_icon", "Untagged", "MiniMap"}};
  for (const Node& n : nodes) {
    engine::Transform* t = root.transform().Find(n.path);
    // A missing node ends the test here, before its null transform is used.
    ASSERT_NE(t, nullptr) << n.path;
    EXPECT_EQ(t->gameObject().tag(), n.tag) << n.path;
    EXPECT_EQ(t->gameObject().layer(), engine::Layers::NameToLayer(n.layer)) << n.path;
  }
  // These checks compare addresses: the hero's references must point at the components inside its
  // own tree, not merely at some component of the right type.
  EXPECT_EQ(player->playerAnim.Get(), Child("dir/PlayerGo").GetComponent<engine::Animator>());
  EXPECT_NE(Child("dir/PlayerGo").GetComponent<game::PlayerAnimLink>(), nullptr);
  EXPECT_EQ(player->shotGuideLine.Get(), Child("guide").GetComponent<engine::LineRenderer>());
  EXPECT_EQ(player->attackCol.Get(), Child("dir/attack/attackCol").GetComponent<engine::BoxCollider2D>());
  EXPECT_TRUE(player->attackCol->isTrigger);
  EXPECT_NE(Child("dir/attack/attackCol").GetComponent<game::PlayerAttackCol>(), nullptr);
  // The size is asserted first because the next lines index both entries. Their order matters, as
  // other code picks the side by index: 0 for left, 1 for right.
  ASSERT_EQ(player->playerSideColScripts.size(), 2u);
  EXPECT_LT(player->playerSideColScripts[0]->boxCol->offset.x, 0.f) << "index 0 is the left side";
  EXPECT_GT(player->playerSideColScripts[1]->boxCol->offset.x, 0.f);
  EXPECT_FALSE(player->playerSideColScripts[0]->boxCol->isTrigger) << "the side sensors are solid";
  EXPECT_EQ(player->lookatTr.Get(), &Child("lookat").transform());
  EXPECT_FALSE(Child("JumpChargingEffect").activeSelf());
  ASSERT_TRUE(player->nomalAttackEffect);
  EXPECT_EQ(player->normalAttackAnim.Get(), Child("NormalAttackEffect").GetComponent<engine::Animator>());
  // The touch marker on the canvas was found, hidden until a press.
  ASSERT_TRUE(player->touchUIRt && player->touchHandleRt && player->touchGuideLineRt);
  EXPECT_FALSE(player->touchUIRt->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(player->ratioX, 1.f);
  // Standing after placement: the feet on the floor.
  EXPECT_NEAR(player->transform().position().y, 0.f, 0.02f);
  EXPECT_EQ(player->playerAnim->currentStateName(), "Reset");
  Idle(20);
  EXPECT_EQ(player->playerAnim->currentStateName(), "Idle") << "the reset pose ends standing";
}

TEST_F(PlayerAttackTest, TheHerosControllerTakesEveryTriggerOfTheGame) {
  const engine::AnimatorController* c = player->playerAnim->runtimeController();
  ASSERT_NE(c, nullptr);
  // The last two names are an integer and a bool rather than triggers, but they are looked up by
  // string in the same way, and a negative result means the controller lacks the name.
  for (const char* t :
       {"TriggerJumpCharging", "TriggerJumpCancel", "TriggerJumpStart", "TriggerLanding", "TriggerFall",
        "TriggerJumpWallHit", "TriggerReset", "TriggerGameOver", "TriggerJumpAttack", "JumpAttackIndex", "isGameover"})
    EXPECT_GE(c->FindParameter(t), 0) << t;
  // This drives the controller directly, without a target or an angle, to show that each index
  // leads to its own state. Each pass starts a fresh flight, and index and trigger are both set
  // before the frame that evaluates them.
  for (int k = 0; k < 5; ++k) {
    Airborne({0, 4, 0}, {0, 0}, 1);
    player->playerAnim->SetInteger("JumpAttackIndex", k);
    player->playerAnim->SetTrigger("TriggerJumpAttack");
    Idle();
    EXPECT_EQ(player->playerAnim->currentStateName(), "JumpAttack" + std::to_string(k));
  }
  // The hit effect has an animator of its own, so its trigger is looked up in a second controller.
  const engine::AnimatorController* hit = player->normalAttackAnim->runtimeController();
  ASSERT_NE(hit, nullptr);
  EXPECT_GE(hit->FindParameter("TriggerEffectOn"), 0);
}

}  // namespace
