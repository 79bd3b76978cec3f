// The eater flower's 5-second cycle with its pollen, its bite and its return;
// the assassin's throw at every leg start, its knives out, stuck, back and
// caught, and the knives of a fallen assassin flying on.
#include <gtest/gtest.h>

#include "EnemyTestFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemy/DarkElfAssassin.h"
#include "game/enemy/DarkElfAssassinKnife.h"
#include "game/enemy/EaterFlower.h"
#include "game/enemy/EnemyEyesightCol.h"

using enemytest::EnemyFixture;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// ---- the eater flower ------------------------------------------------------------------

class FlowerTest : public EnemyFixture {
 protected:
  // The fields are set between the spawn and the first step, so the flower's first frame already
  // runs with them. Tests count their times from after that one step.
  game::EaterFlower& Flower(bool randomDelay, bool comesBack = false) {
    auto& f = Spawn<game::EaterFlower>("EaterFlower", {0, 0});
    f.isRandomDelay = randomDelay;
    f.isResurrection = comesBack;
    f.objDirType = game::ObjectDirectionType::Right;
    h->Step();
    return f;
  }
};

// Two timers run off one cycle: the puff at 2 s and the turn at 5 s. The checks fall at 1.95,
// 2.05, 5.05 and 7.05 s, so the second puff comes 2 s after the turn and not 5 s after the start.
TEST_F(FlowerTest, PuffsItsPollenTwoSecondsIntoEveryFiveSecondTurn) {
  auto& f = Flower(false);
  EXPECT_FLOAT_EQ(f.stepTime, 5.f);
  Play(1.95f);
  EXPECT_EQ(Triggers("body", "TriggerAttack"), 0);
  Play(0.1f);
  EXPECT_EQ(Triggers("body", "TriggerAttack"), 1);
  EXPECT_EQ(f.anim->GetInteger("AttackType"), 1);
  EXPECT_EQ(f.Facing(), 1);
  Play(3.0f);
  EXPECT_EQ(f.Facing(), -1) << "turned at 5 s";
  Play(2.0f);
  EXPECT_EQ(Triggers("body", "TriggerAttack"), 2);
}

// The test reads the drawn delay back and builds its waits on it, so it holds for whatever value
// comes up. With a delay of 1.5 s the checks fall at 3.4 s, before the puff, and at 3.6 s, after
// it.
TEST_F(FlowerTest, ARandomStartWaitsUpToTwoSeconds) {
  auto& f = Flower(true);
  EXPECT_GE(f.startDelay, 0.f);
  EXPECT_LE(f.startDelay, 2.f);
  Play(f.startDelay + 1.9f);
  EXPECT_EQ(Triggers("body", "TriggerAttack"), 0);
  Play(0.2f);
  EXPECT_EQ(Triggers("body", "TriggerAttack"), 1);
}

TEST_F(FlowerTest, ABiteThreeSecondsInFinishesTheSameTurnAfterItsDelay) {
  auto& f = Flower(false);
  Play(3.0f);
  ASSERT_TRUE(f.Attack());
  EXPECT_EQ(f.anim->GetInteger("AttackType"), 0);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_ENEMY_SWORD_ATTACK), 1);
  Play(2.9f);
  EXPECT_EQ(f.Facing(), 1) << "the cycle stood still for the bite";
  Play(0.2f);
  EXPECT_EQ(f.Facing(), -1) << "turned 6 s after the cycle began";
}

// The same flower takes both hits and isResurrection stays true throughout, so only the kind of
// hit can explain the different outcome after equal waits of 8.1 s.
TEST_F(FlowerTest, ComesBackAfterABiteOfTheHeroButNotAfterFire) {
  auto& f = Flower(false, true);
  f.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  Play(8.1f);
  EXPECT_FALSE(f.isDie);
  f.SetFireArrowHit();
  Play(8.1f);
  EXPECT_TRUE(f.isDie);
}

// ---- the assassin ------------------------------------------------------------------------

TEST(AssassinThrowPointsTest, FiveTargetsOverThePathOnTheSideItFaces) {
  // Comparing whole vectors of x checks the number and order of the targets too. Exact float
  // equality is fine here because the expected values are small whole numbers.
  auto xs = [](const std::vector<Vec3>& points) {
    std::vector<float> out;
    for (auto& p : points) out.push_back(p.x);
    return out;
  };
  // The last argument shifts the five targets by one step: on a path from 0 to 6, true gives 0 to
  // 4 and false gives 1 to 5, and neither reaches the far end. A path of no length still gives
  // five targets, all on the same point.
  EXPECT_EQ(xs(game::DarkElfAssassin::ThrowPoints(0, 6, 1, 0, true)), (std::vector<float>{0, 1, 2, 3, 4}));
  EXPECT_EQ(xs(game::DarkElfAssassin::ThrowPoints(0, 6, 1, 0, false)), (std::vector<float>{1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(game::DarkElfAssassin::ThrowPoints(0, 6, 1, 0, false)[0].y, 1.4f);
  EXPECT_EQ(xs(game::DarkElfAssassin::ThrowPoints(3, 3, 1, 0, true)), (std::vector<float>{3, 3, 3, 3, 3}));
}

class AssassinTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    h->Create("EnemyField");
  }
  game::DarkElfAssassin& Assassin(const std::vector<Vec2>& path) {
    return Walker<game::DarkElfAssassin>("DarkElfAssassin", game::EnemyMoveType::MoveAndStand, path);
  }
};

// The assassin has to stay at x = 0 for the whole round trip of its knives: the flight out, about
// 5 s stuck, and the flight back. It cannot sting while it throws, so isAttackReady is the
// opposite of isThrowing at both ends of the test.
TEST_F(AssassinTest, ThrowsBothKnivesAtTheLegsStartAndWalksOnOnlyWhenBothAreCaught) {
  auto& a = Assassin({{0, 0}, {6, 0}});
  EXPECT_TRUE(a.isThrowing);
  EXPECT_FALSE(a.eyesightScript->isAttackReady);
  Play(0.6f);  // the throw clip lets both knives go
  EXPECT_EQ(a.throwCount, 2);
  EXPECT_EQ(a.knifeCount, 0);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_ENEMY_SWORD_ATTACK), 2);
  const Vec3 t0 = a.knives[0]->targetPosition, t1 = a.knives[1]->targetPosition;
  EXPECT_NE(t0.x, t1.x) << "two different targets";
  // The two targets differ, so the flights may differ in length too. The slower knife decides when
  // both are back, which is why the waits are built on the larger moveTime.
  const float longest = std::max(a.knives[0]->moveTime, a.knives[1]->moveTime);
  Play(longest + 5.0f);
  EXPECT_TRUE(a.isThrowing) << "still waiting for its knives";
  EXPECT_NEAR(At(a).x, 0, 1e-4f);
  Play(longest + 0.2f);
  EXPECT_FALSE(a.isThrowing);
  EXPECT_EQ(a.knifeCount, 2);
  EXPECT_TRUE(a.eyesightScript->isAttackReady);
  // The start is measured only after the catch, so the distance covers exactly the one second that
  // follows.
  const float x = At(a).x;
  Play(1.0f);
  EXPECT_NEAR(At(a).x - x, 2.5f, 0.1f) << "walking at 2.5 a second";
}

TEST_F(AssassinTest, AKnifeTouchingTheHeroEndsTheAttempt) {
  auto& a = Assassin({{0, 0}, {6, 0}});
  Hero({1.2f, 0.6f});  // between the hand and the nearest target
  (void)a;
  Play(1.0f);
  EXPECT_EQ(Status(), game::PlayStatusType::GameOver);
}

TEST_F(AssassinTest, KnivesOfAFallenAssassinFlyStraightOnUntilAPlatformStopsThem) {
  AddGroundBelow();
  GameObject& wall = h->Create("Wall");
  wall.SetTag("Flat");
  wall.SetLayer(engine::Layers::NameToLayer("Flat"));
  wall.transform().SetPosition({-4, 2, 0});
  wall.AddComponent<engine::BoxCollider2D>().size = {1, 6};
  auto& a = Assassin({{0, 1}, {6, 1}});
  // After 2.5 s both knives have left the hand, and with the long wait at their targets neither
  // can be back yet, so the death finds them still out.
  Play(2.5f);
  a.TriggerEvent(game::TriggerEventType::ArrowAttack);
  game::DarkElfAssassinKnife* k = a.knives[0].Get();
  float leftmost = 10;
  // The loop ends when the knife is stopped, and the bound of 480 steps keeps a knife that is
  // never stopped from hanging the test. The leftmost x is kept on every step because the final
  // position alone would not show how far it flew.
  for (int i = 0; i < 60 * 8 && !k->isCatch; ++i) {
    h->Step();
    leftmost = std::min(leftmost, k->transform().position().x);
  }
  EXPECT_LT(leftmost, -2.f) << "on past the throw's start";
  EXPECT_GT(leftmost, -3.8f) << "no further than the wall";
  EXPECT_TRUE(k->isCatch) << "the wall stopped it";
  EXPECT_EQ(a.knifeCount, 0) << "a dead hand catches nothing";
}

}  // namespace
