// Killer bees and their hive: the hover and shot at every point, the way back
// of a killed bee along the hive's nearest return path, the broken hive that
// ends every return and makes its bees angry (timers twice as fast for 10 s).
#include <gtest/gtest.h>

#include "EnemyTestFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/EnemyEyesightCol.h"
#include "game/enemy/Hive.h"
#include "game/enemy/KillerBee.h"
#include "game/enemy/KillerBeeAnimLink.h"

using enemytest::EnemyFixture;
using engine::Vec2;
using engine::Vec3;
using game::EnemyMoveType;

namespace {

// One row of the table: the return paths on offer, the bee's start, and the index of the path that
// should win, or -1 when there is none.
struct NearestCase {
  const char* name;
  std::vector<std::vector<Vec3>> paths;
  Vec3 start;
  int expected;
};

class HiveNearestPathTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(HiveNearestPathTest, ThePathWithThePointNearestToTheBeesStartWins) {
  EXPECT_EQ(game::Hive::NearestPath(GetParam().paths, GetParam().start), GetParam().expected);
}

// In the first row the nearest point of path 0 is (2, 5), about 9.4 from the start, and that of
// path 1 is (9, 0), 1 away, so 1 wins. In the tie both points lie 1 away and index 0 stays, so a
// later path must be strictly nearer to replace an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Table, HiveNearestPathTest,
    ::testing::Values(NearestCase{"SecondIsNearer", {{{0, 5, 0}, {2, 5, 0}}, {{8, 1, 0}, {9, 0, 0}}}, {10, 0, 0}, 1},
                      NearestCase{"FirstIsNearer", {{{9, 1, 0}}, {{0, 0, 0}, {3, 0, 0}}}, {10, 0, 0}, 0},
                      NearestCase{"ATieGoesToTheFirstMet", {{{1, 0, 0}}, {{-1, 0, 0}}}, {0, 0, 0}, 0},
                      NearestCase{"NoPaths", {}, {0, 0, 0}, -1}),
    [](const ::testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

class HiveFixture : public EnemyFixture {
 protected:
  game::KillerBee& Bee(const std::vector<Vec2>& path, EnemyMoveType pattern = EnemyMoveType::Moving) {
    return Walker<game::KillerBee>("KillerBee", pattern, path);
  }
  /// A hive at `at` with its bees and return paths.
  game::Hive& HiveWith(Vec2 at, std::vector<game::KillerBee*> bees, const std::vector<std::vector<Vec2>>& paths) {
    // Hive and bees are linked both ways, through beeArray and SetHive, before the step that gives
    // the hive its first frame. The order of the paths matters, since a bee records the chosen one
    // by index in respawnPathID.
    auto& hive = Spawn<game::Hive>("Hive", at);
    for (auto& p : paths) hive.movingGuideArray.emplace_back(&Guide(p));
    for (game::KillerBee* b : bees) {
      hive.beeArray.emplace_back(b);
      b->SetHive(&hive);
    }
    h->Step();
    return hive;
  }
};

// The shots fall at 2 s and 6 s, and the checks lie a tenth of a second to either side: 1.9, 2.1,
// 5.9 and 6.1 s. Each shot flips the facing, so two shots bring it back to the right.
TEST_F(HiveFixture, AStandingBeeShootsTwoSecondsAfterItsStartAndThenEveryFourTurningEachTime) {
  auto& bee = Spawn<game::KillerBee>("KillerBee", {0, 3});
  bee.objDirType = game::ObjectDirectionType::Right;
  h->Step();
  Play(1.9f);
  EXPECT_EQ(Triggers("body", "TriggerFire"), 0);
  Play(0.2f);
  EXPECT_EQ(Triggers("body", "TriggerFire"), 1);
  EXPECT_EQ(bee.Facing(), -1);
  Play(3.8f);
  EXPECT_EQ(Triggers("body", "TriggerFire"), 1);
  Play(0.2f);
  EXPECT_EQ(Triggers("body", "TriggerFire"), 2);
  EXPECT_EQ(bee.Facing(), 1);
}

// Unlike the standing bee, a moving one shoots as soon as a hover begins, so the count is already
// 1 before any time is played. The 3 unit leg takes one second after the 2 s hover: x is 1.5 at
// 2.5 s and 3 at 3.1 s.
TEST_F(HiveFixture, AMovingBeeHoversTwoSecondsAtEveryPointThenFliesTheLeg) {
  auto& bee = Bee({{0, 3}, {3, 3}});
  EXPECT_EQ(Triggers("body", "TriggerFire"), 1);
  Play(1.9f);
  EXPECT_NEAR(At(bee).x, 0, 1e-4f) << "hovering";
  Play(0.6f);
  EXPECT_NEAR(At(bee).x, 1.5f, 0.1f) << "3 units a second";
  Play(0.6f);
  EXPECT_NEAR(At(bee).x, 3, 1e-4f);
  EXPECT_EQ(Triggers("body", "TriggerFire"), 2) << "the next point's hover";
}

struct BurstCase {
  const char* name;
  game::ObjectDirectionType facing;
  float sign;  ///< which way along x the burst must fly
};

class BeeBurstTest : public HiveFixture, public ::testing::WithParamInterface<BurstCase> {};

// The velocity is multiplied by the row's sign, so one check serves both facings: a burst to the
// left has a negative x, and times -1 it is positive.
TEST_P(BeeBurstTest, TheBurstFliesDownAndAheadOfTheWayTheBeeFaces) {
  auto& bee = Spawn<game::KillerBee>("KillerBee", {0, 3});
  h->Step();
  bee.ChangeObjectDirectionType(GetParam().facing, true);
  engine::Transform* body = bee.transform().Find("dir/body");
  engine::Transform* shot = bee.transform().Find("dir/shot");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(shot, nullptr);
  auto* link = body->gameObject().GetComponent<game::KillerBeeAnimLink>();
  auto* fx = shot->gameObject().GetComponent<engine::ParticleSystem>();
  ASSERT_NE(link, nullptr);
  ASSERT_NE(fx, nullptr);
  // Clearing first means that the particles found below come from this one FireOn. The count is
  // asserted before the loop, because a loop over no particles would pass without checking
  // anything.
  fx->Clear();
  link->FireOn();
  fx->Simulate(1.f / 60);
  ASSERT_GT(fx->particleCount(), 0);
  for (const auto& p : fx->particles()) {
    EXPECT_LT(p.velocity.y, 0.f) << "down";
    EXPECT_GT(p.velocity.x * GetParam().sign, 0.f) << "ahead";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BeeBurstTest,
                         ::testing::Values(BurstCase{"FacingRight", game::ObjectDirectionType::Right, 1.f},
                                           BurstCase{"FacingLeft", game::ObjectDirectionType::Left, -1.f}),
                         [](const ::testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

// Seen from the bee's start at (10, 3), path 0 comes no nearer than (5, 8), about 7.1 away, while
// path 1 has (8, 4), about 2.2 away, so index 1 is chosen. Once home, the bee takes up its patrol
// again on the leg from point 0 to point 1.
TEST_F(HiveFixture, AKilledBeeOfAnIntactHiveFliesBackAlongTheNearestPathAfterFiveSeconds) {
  auto& bee = Bee({{10, 3}, {13, 3}});
  auto& hive = HiveWith({0, 3}, {&bee}, {{{0, 8}, {5, 8}}, {{2, 4}, {8, 4}}});
  bee.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  ASSERT_TRUE(bee.isDie);
  Play(4.9f);
  EXPECT_TRUE(bee.isDie);
  Play(0.2f);
  EXPECT_FALSE(bee.isDie);
  EXPECT_EQ(bee.respawnPathID, 1);
  ASSERT_EQ(bee.pathList.size(), 4u) << "the hive, the path's two points, the bee's start";
  EXPECT_NEAR(bee.pathList[0].x, hive.respawnTr->transform().position().x, 1e-4f);
  EXPECT_FALSE(bee.eyesightScript->isAttackReady) << "no stings on the way back";
  EXPECT_TRUE(bee.gameObject().CompareTag("Enemy"));
  Play(5.0f);
  EXPECT_TRUE(bee.eyesightScript->isAttackReady) << "home again";
  EXPECT_EQ(bee.enemyStatus, game::EnemyStatusType::Moving);
  EXPECT_EQ(bee.previousMoveStep, 0);
  EXPECT_EQ(bee.currentMoveStep, 1);
}

// The hive breaks at 4 s, while the 5 s return is still pending, and that cancels it: at 7 s, well
// past the due time, the bee is still dead.
TEST_F(HiveFixture, ABeeKilledASecondBeforeTheHiveBreaksNeverComesBack) {
  auto& bee = Bee({{10, 3}, {13, 3}});
  auto& hive = HiveWith({0, 3}, {&bee}, {{{2, 4}, {8, 4}}});
  bee.SetArrowHit();
  Play(4.0f);
  hive.TriggerEvent(game::TriggerEventType::ArrowAttack);
  EXPECT_TRUE(hive.isDie);
  EXPECT_TRUE(hive.gameObject().CompareTag("EnemyDie"));
  Play(3.0f);
  EXPECT_TRUE(bee.isDie);
}

// Anger halves both the hover, from 2 s to 1 s, and the 3 unit leg, from 1 s to 0.5 s, so the bee
// arrives at 1.5 s. The waits add up to 10.15 s, just past the end of the anger. The second hit
// must not start it again.
TEST_F(HiveFixture, ABrokenHiveMakesItsLivingBeesAngryForTenSecondsTwiceAsFast) {
  auto& bee = Bee({{0, 3}, {3, 3}});
  auto& hive = HiveWith({0, 0}, {&bee}, {});
  hive.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  EXPECT_TRUE(bee.isHiveBroken);
  EXPECT_TRUE(bee.angrySr->enabled());
  Play(0.95f);
  EXPECT_NEAR(At(bee).x, 0, 1e-4f);
  Play(0.6f);  // the hover ended at 1 s; the leg takes half a second
  EXPECT_NEAR(At(bee).x, 3, 1e-4f);
  Play(8.6f);
  EXPECT_FALSE(bee.isHiveBroken);
  EXPECT_FALSE(bee.angrySr->enabled());
  hive.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  EXPECT_FALSE(bee.isHiveBroken) << "a broken hive breaks once";
}

// At 5.5 s the bee has been back for half a second and is still on its way home. Killed again with
// the hive now broken, it gets no second return, so 6 s later, longer than the usual 5 s, it has
// not moved along x.
TEST_F(HiveFixture, ABeeKilledOnItsWayBackAfterTheHiveBrokeStaysWhereItFell) {
  auto& bee = Bee({{10, 3}, {13, 3}});
  auto& hive = HiveWith({0, 3}, {&bee}, {{{5, 3}}});
  bee.SetArrowHit();
  Play(5.5f);
  ASSERT_FALSE(bee.isDie);
  hive.TriggerEvent(game::TriggerEventType::ArrowAttack);
  bee.SetArrowHit();
  const Vec2 at = At(bee);
  Play(6.0f);
  EXPECT_TRUE(bee.isDie);
  EXPECT_NEAR(At(bee).x, at.x, 1e-4f);
  EXPECT_FALSE(bee.eyesightScript->isAttackReady);
}

// The broken hive is tried first, because the intact one ends the attempt and the status could no
// longer show that the broken one is harmless. The hives stand 5 units apart, so the first hero
// cannot touch the second hive.
TEST_F(HiveFixture, TouchingAnIntactHiveKillsTheHeroAndABrokenOneDoesNot) {
  auto& hive = HiveWith({0, 0}, {}, {});
  hive.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  Hero({0.1f, 0.6f});
  Play(0.1f);
  EXPECT_EQ(Status(), game::PlayStatusType::Play);
  auto& intact = HiveWith({5, 0}, {}, {});
  (void)intact;
  Hero({5.1f, 0.6f});
  Play(0.1f);
  EXPECT_EQ(Status(), game::PlayStatusType::GameOver);
}

}  // namespace

namespace {

// With no return path to follow, the bee still finds its way from the hive to its start. It goes
// back to Stay and not to Moving, since it never had a patrol of its own.
TEST_F(HiveFixture, AStandingBeeOfAHiveComesBackToWhereItStood) {
  auto& bee = Spawn<game::KillerBee>("KillerBee", {6, 3});
  h->Step();
  HiveWith({0, 3}, {&bee}, {});
  bee.SetArrowHit();
  Play(5.1f);
  ASSERT_FALSE(bee.isDie);
  Play(3.0f);
  EXPECT_NEAR(At(bee).x, 6, 1e-3f);
  EXPECT_NEAR(At(bee).y, 3, 1e-3f);
  EXPECT_EQ(bee.enemyStatus, game::EnemyStatusType::Stay);
  EXPECT_TRUE(bee.eyesightScript->isAttackReady);
}

}  // namespace
