// Fires that set arrows burning and particles that kill the hero.
#include <gtest/gtest.h>

#include "EnemyTestFixture.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemy/Arrow.h"
#include "game/enemy/EnemyArcher.h"
#include "game/stage/StageFireObject.h"

namespace {

// EnemyFixture under a suite name of its own. The arrow test runs straight on it, and
// DeathParticleTest derives from it to add a parameter.
class FireFixture : public enemytest::EnemyFixture {};

TEST_F(FireFixture, AnArrowFlyingThroughAFireBurnsAndOneAlreadyBurningKeepsBurning) {
  auto& archer = Spawn<game::EnemyArcher>("SkeletonArcher", {-30, 0});
  h->Step();
  Area<game::StageFireObject>("Fire", {0, 0.25f}, {0.6f, 1});
  game::Arrow* arrow = archer.arrows[0].Get();
  game::Arrow* burning = archer.arrows[1].Get();
  ASSERT_TRUE(arrow && burning);
  // Lit before the shot, so crossing the fire is a second lighting for this arrow and must not put
  // it out.
  burning->SetFireHit();
  arrow->SetFire({-3, 0.25f}, 1);
  burning->SetFire({-3, 0.25f}, 1);
  // 36 frames, in which the arrows fly from x -3 to the fire at x 0.
  Play(0.6f);
  EXPECT_TRUE(arrow->isFire);
  EXPECT_TRUE(burning->isFire);
}

struct ParticleCase {
  const char* name;
  const char* tag;
  bool kills;
};

class DeathParticleTest : public FireFixture, public ::testing::WithParamInterface<ParticleCase> {};

TEST_P(DeathParticleTest, ItsParticlesKillOnlyTheHero) {
  engine::GameObject& go = h->Create("Emitter");
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  auto& deadly = go.AddComponent<game::DeathParticleSystem>();
  // The test doesn't switch collision on itself; without it the particle system would have no hits
  // to report.
  EXPECT_TRUE(ps.collision.enabled);
  engine::GameObject& other = Body("Other", GetParam().tag, {0, 0});
  // Called directly, with no particle emitted and no frame run, so the outcome depends on the tag
  // of the object hit.
  deadly.OnParticleHit(other);
  // Any status other than Play counts as a kill, which relies on the fixture starting in Play.
  EXPECT_EQ(Status() != game::PlayStatusType::Play, GetParam().kills);
}

INSTANTIATE_TEST_SUITE_P(Tags, DeathParticleTest,
                         ::testing::Values(ParticleCase{"Player", "Player", true},
                                           ParticleCase{"PlayerBody", "PlayerBody", true},
                                           ParticleCase{"Enemy", "Enemy", false}, ParticleCase{"Flat", "Flat", false}),
                         [](const ::testing::TestParamInfo<ParticleCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
