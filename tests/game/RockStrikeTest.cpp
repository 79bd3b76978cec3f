// A rolling rock against the dead in its way: it strikes an enemy as a plain
// arrow does (a ghost is not harmed), a brittle rock shatters on the blow,
// and the hero standing by is not touched.
#include <gtest/gtest.h>

#include <string>

#include "EnemyTestFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/DungeonRockCircle.h"

using enemytest::EnemyFixture;
using engine::Vec2;
using engine::Vec3;
using game::RockCircleType;

namespace {

struct RockStrikeCase {
  const char* name;
  const char* kind;
  RockCircleType type;
  bool enemyDies;
  bool rockShatters;
};

class RockStrikeTest : public EnemyFixture, public ::testing::WithParamInterface<RockStrikeCase> {};

TEST_P(RockStrikeTest, ARockDroppedOnAnEnemyStrikesItAsAPlainArrowDoes) {
  const RockStrikeCase& c = GetParam();
  AddGroundBelow();
  Hero({-6, 0.6f});  // out of the rock's way
  game::Enemy& enemy = Spawn(c.kind, {0, 0});
  engine::GameObject* go = engine::Template::Instantiate("DungeonRockCircle", Vec3{0, 4, 0}, nullptr);
  ASSERT_NE(go, nullptr);
  auto& rock = *go->GetComponent<game::DungeonRockCircle>();
  rock.rockType = c.type;
  bool shattered = false;
  for (int f = 0; f < 60; ++f) {
    h->Step();
    shattered = shattered || (rock.isStart && !rock.sr->enabled());
  }
  EXPECT_EQ(enemy.GetEnemyDie(), c.enemyDies);
  EXPECT_EQ(shattered, c.rockShatters);
  EXPECT_EQ(Status(), game::PlayStatusType::Play) << "the hero was never touched";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RockStrikeTest,
    ::testing::Values(RockStrikeCase{"SkeletonUnderARock", "Skeleton", RockCircleType::Normal, true, false},
                      RockStrikeCase{"ZombieUnderARock", "Zombie", RockCircleType::Normal, true, false},
                      RockStrikeCase{"SkeletonUnderABrittleRock", "Skeleton", RockCircleType::Broken, true, true},
                      RockStrikeCase{"GhostUnderARock", "Ghost", RockCircleType::Normal, false, false}),
    [](const ::testing::TestParamInfo<RockStrikeCase>& info) { return std::string(info.param.name); });

}  // namespace
