// The melee kinds from their templates: each kind's speed and what kills it
// (the hero's jump attack, a plain arrow, a burning arrow) and whether it
// comes back; the blow's area and sound; the ghost's fists; the soldier.
#include <gtest/gtest.h>

#include "EnemyTestFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemy/EnemyNormalAttackCol.h"
#include "game/enemy/Ghost.h"
#include "game/enemy/GhostAnimLink.h"
#include "game/enemy/MeleeEnemy.h"
#include "game/enemy/Skeleton.h"

using enemytest::EnemyFixture;
using engine::GameObject;
using engine::Vec2;
using game::EnemyMoveType;
using game::TriggerEventType;

namespace {

struct KindCase {
  const char* kind;
  float speed;        // world units per second; 0: it never walks
  // One flag covers both hits, so a kind that dies to one of them but not to the other would not
  // fit this table.
  bool diesToAttack;  // the hero's jump attack and a plain arrow
  bool diesToFire;    // a burning arrow
  bool comesBack;     // killed by the jump attack with isResurrection set
};

class EnemyKindTest : public EnemyFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  // Every kind gets isResurrection set, even those that never come back, so staying dead is shown
  // to be the kind's own rule and not a missing flag. All fields are set before the first step.
  game::Enemy& Start() {
    game::Enemy& e = Spawn(GetParam().kind);
    e.isResurrection = true;
    e.moveType = EnemyMoveType::Moving;
    e.movingGuide = &Guide({{0, 0}, {6, 0}});
    h->Step();
    return e;
  }
};

// The 6 unit path is longer than the fastest kind covers in a second, 3.2 units, so no turn at the
// far end can disturb the measured distance. For the soldier the expected distance is 0, although
// it has a guide as well.
TEST_P(EnemyKindTest, WalksAtItsOwnSpeed) {
  const KindCase& c = GetParam();
  game::Enemy& e = Start();
  if (c.speed > 0) {
    EXPECT_FLOAT_EQ(e.moveSpeed, c.speed);
  }
  Play(1.0f);
  EXPECT_NEAR(At(e).x, c.speed, 0.05f);
}

TEST_P(EnemyKindTest, TheJumpAttackAndAPlainArrowKillItOrNot) {
  const KindCase& c = GetParam();
  for (TriggerEventType hit : {TriggerEventType::EnemyPlayerAttack, TriggerEventType::ArrowAttack}) {
    // Each hit gets a fresh enemy. Struck one after the other, an enemy killed by the first hit
    // would still be dead at the second check, whatever that hit did.
    game::Enemy& e = Start();
    e.TriggerEvent(hit);
    EXPECT_EQ(e.isDie, c.diesToAttack) << game::ToString(hit);
    EXPECT_EQ(e.gameObject().CompareTag("EnemyDie"), c.diesToAttack) << game::ToString(hit);
  }
}

// The wait matches the one in the jump attack test below, which is long enough for a zombie to
// return. A zombie still dead after it shows that fire overrides isResurrection.
TEST_P(EnemyKindTest, ABurningArrowKillsItForGood) {
  const KindCase& c = GetParam();
  game::Enemy& e = Start();
  e.SetFireArrowHit();
  EXPECT_EQ(e.isDie, c.diesToFire);
  Play(8.2f);
  EXPECT_EQ(e.isDie, c.diesToFire) << "fire leaves nothing to come back";
}

TEST_P(EnemyKindTest, ComesBackAfterTheJumpAttackOnlyWhereItsKindDoes) {
  const KindCase& c = GetParam();
  game::Enemy& e = Start();
  e.TriggerEvent(TriggerEventType::EnemyPlayerAttack);
  Play(8.2f);
  // An enemy can be alive here for two reasons: it came back, as the zombie does, or it never
  // died, as with the ghost. The ghost's row has comesBack false but must still pass, hence the
  // second half of the condition.
  EXPECT_EQ(!e.isDie, c.comesBack || !c.diesToAttack);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyKindTest,
    ::testing::Values(KindCase{"Skeleton", 1.0f, true, true, false}, KindCase{"Zombie", 0.5f, true, true, true},
                      KindCase{"Werewolf", 3.2f, true, true, false}, KindCase{"Boar", 3.0f, true, true, false},
                      KindCase{"GiantBat", 2.0f, true, true, false}, KindCase{"Ghost", 1.0f, false, true, false},
                      KindCase{"SkeletonSoldier", 0.0f, true, true, false}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.kind); });

// ---- the blow ---------------------------------------------------------------------------

struct BlowCase {
  const char* name;
  int id;
  int sounds;
};

class SkeletonBlowTest : public EnemyFixture, public ::testing::WithParamInterface<BlowCase> {};

// The id is set before the first step, since the animator's EnemyType is expected to hold it right
// after that step. The attack itself must succeed for every id; only the sound differs.
TEST_P(SkeletonBlowTest, OnlyTheSwordSkeletonsSoundTheirBlow) {
  auto& s = Spawn<game::Skeleton>("Skeleton");
  s.id = GetParam().id;
  h->Step();
  EXPECT_EQ(s.anim->GetInteger("EnemyType"), GetParam().id);
  ASSERT_TRUE(s.Attack());
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_ENEMY_SWORD_ATTACK), GetParam().sounds);
}

// Ids 0 and 1 sound and 2 does not. The row with -1 guards the lower end: a plain test for ids
// below 2 would wrongly let it sound.
INSTANTIATE_TEST_SUITE_P(Ids, SkeletonBlowTest,
                         ::testing::Values(BlowCase{"Sword", 0, 1}, BlowCase{"SwordAndHelmet", 1, 1},
                                           BlowCase{"BareHanded", 2, 0}, BlowCase{"Negative", -1, 0}),
                         [](const ::testing::TestParamInfo<BlowCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyFixture, TheBlowsAreaIsOpenForATenthOfASecondAfterEachAttack) {
  auto& s = Spawn<game::MeleeEnemy>("Werewolf");
  h->Step();
  game::EnemyNormalAttackCol* area = s.normalAttackColScript.Get();
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->IsColEnabled());
  ASSERT_TRUE(s.Attack());
  EXPECT_TRUE(area->IsColEnabled());
  Play(0.05f);
  EXPECT_TRUE(area->IsColEnabled());
  Play(0.07f);
  EXPECT_FALSE(area->IsColEnabled());
}

struct BlowTimingCase {
  const char* name;
  float enterAfter;  // seconds after the attack
  game::PlayStatusType expected;
};

class BlowTimingTest : public EnemyFixture, public ::testing::WithParamInterface<BlowTimingCase> {};

// The hero's collider is created only after the chosen wait, so it enters the blow at that moment.
// With 0.05 s more for the contact, the first row is checked inside the tenth of a second and the
// second at 0.25 s, long after it.
TEST_P(BlowTimingTest, TheHeroEnteringTheOpenBlowDies) {
  auto& s = Spawn<game::MeleeEnemy>("Skeleton", {0, 0});
  s.objDirType = game::ObjectDirectionType::Right;
  h->Step();
  ASSERT_TRUE(s.Attack());
  Play(GetParam().enterAfter);
  // Only the hero's second collider, in the blow but clear of the body.
  GameObject& body = Body("PlayerBody", "PlayerBody", {0.85f, 0.6f}, {0.3f, 0.6f});
  body.GetComponent<engine::BoxCollider2D>()->isTrigger = true;
  Play(0.05f);
  EXPECT_EQ(Status(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Moments, BlowTimingTest,
                         ::testing::Values(BlowTimingCase{"WhileOpen", 0.0f, game::PlayStatusType::GameOver},
                                           BlowTimingCase{"AfterItClosed", 0.2f, game::PlayStatusType::Play}),
                         [](const ::testing::TestParamInfo<BlowTimingCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- the ghost and the soldier ------------------------------------------------------------

TEST_F(EnemyFixture, AGhostHitByTheJumpAttackWalksAndAttacksOnAndFireTakesItsFists) {
  // Both hits come before the walk is measured, so covering 1 unit in the next second shows that
  // neither of them stopped or slowed the ghost.
  auto& g = Walker<game::Ghost>("Ghost", EnemyMoveType::Moving, {{0, 0}, {4, 0}});
  g.TriggerEvent(TriggerEventType::EnemyPlayerAttack);
  g.SetArrowHit();
  Play(1.0f);
  EXPECT_NEAR(At(g).x, 1.0f, 0.05f);
  EXPECT_TRUE(g.Attack());
  // The size is asserted first, because both loops over the hands would pass on an empty list.
  ASSERT_EQ(g.hands.size(), 2u);
  for (auto& hand : g.hands) EXPECT_TRUE(hand->enabled());
  g.SetFireArrowHit();
  EXPECT_TRUE(g.isDie);
  for (auto& hand : g.hands) EXPECT_FALSE(hand->enabled());
}

// The link's methods are called directly, which ties each punch to one sound without the attack
// clip. The next test runs the clip and expects the same two sounds, so a failure there alone
// points to the clip's events.
TEST_F(EnemyFixture, AGhostsPunchesSoundAtTheLink) {
  auto& g = Spawn<game::Ghost>("Ghost", {2, 0});
  h->Step();
  auto* link = g.gameObject().GetComponentInChildren<game::GhostAnimLink>();
  ASSERT_NE(link, nullptr);
  link->SetGhostPunchOne();
  link->SetGhostPunchTwo();
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_WOOD_TRAP_ON), 2);
}

TEST_F(EnemyFixture, TheGhostsAttackClipCallsBothPunches) {
  auto& g = Spawn<game::Ghost>("Ghost", {2, 0});
  h->Step();
  ASSERT_TRUE(g.Attack());
  Play(1.0f);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_WOOD_TRAP_ON), 2);
}

// The soldier has a guide but keeps the default moveType, and it stays at x = 3. Attack returns
// false, so the hero standing 0.2 away can only die by touching its body.
TEST_F(EnemyFixture, ASkeletonSoldierStandsWhereItIsLaidAndRefusesToAttack) {
  game::Enemy& s = Spawn("SkeletonSoldier", {3, 0});
  s.objDirType = game::ObjectDirectionType::Left;
  s.movingGuide = &Guide({{3, 0}, {6, 0}});
  h->Step();
  Play(1.0f);
  EXPECT_NEAR(At(s).x, 3, 1e-4f);
  EXPECT_EQ(s.Facing(), -1);
  EXPECT_FALSE(s.Attack());
  Hero({3.2f, 0.6f});
  Play(0.1f);
  EXPECT_EQ(Status(), game::PlayStatusType::GameOver);
}

}  // namespace
