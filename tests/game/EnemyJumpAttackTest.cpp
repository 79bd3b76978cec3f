// The hero's jump attack against real enemies: its attack sensor strikes the
// enemy's body in flight and the kinds that die to it die; a ghost does not,
// and the hero flying on into it dies.
#include <gtest/gtest.h>

#include "PlayerTestFixture.h"
#include "engine/io/Template.h"
#include "game/enemy/Enemy.h"

using playertest::PlayerFixture;

namespace {

struct StrikeCase {
  const char* kind;
  bool enemyDies;
  game::PlayStatusType afterwards;
};

class EnemyJumpAttackTest : public PlayerFixture, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(EnemyJumpAttackTest, TheSensorStrikesTheEnemyInTheFlightPath) {
  const StrikeCase& c = GetParam();
  engine::GameObject* go = engine::Template::Instantiate(c.kind, engine::Vec3{2.5f, 0, 0}, nullptr);
  ASSERT_NE(go, nullptr);
  game::Enemy* enemy = go->GetComponent<game::Enemy>();
  Airborne({0, 0.6f, 0}, {7, 1.5f}, 1);
  Idle(40);
  EXPECT_EQ(enemy->isDie, c.enemyDies);
  EXPECT_GE(Triggers("TriggerJumpAttack"), 1) << "the hero's strike pose plays either way";
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), c.afterwards);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyJumpAttackTest,
                         ::testing::Values(StrikeCase{"Skeleton", true, game::PlayStatusType::Play},
                                           StrikeCase{"Zombie", true, game::PlayStatusType::Play},
                                           StrikeCase{"Boar", true, game::PlayStatusType::Play},
                                           StrikeCase{"Ghost", false, game::PlayStatusType::GameOver}),
                         [](const ::testing::TestParamInfo<StrikeCase>& info) { return std::string(info.param.kind); });

}  // namespace
