// The common enemy: where each move pattern starts, facing, the hop, the
// attack delay that resumes the interrupted phase, contact kills, death and
// the return from death, game over, and paths that cannot be walked.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyTestFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/EnemyEyesightCol.h"
#include "game/enemy/Zombie.h"

using enemytest::EnemyFixture;
using engine::Vec2;
using game::EnemyMoveType;
using game::EnemyStatusType;

namespace {

// Two legs of 2 units each, with 2 as the last index; the starting rules and the loop order below
// depend on there being three points.
const std::vector<Vec2> kThreePoints = {{0, 0}, {2, 0}, {4, 0}};

// ---- pure shapes ------------------------------------------------------------------------

TEST(EnemyHopTest, TheHopBeginsAtTheMiddlePeaksAtThreeQuartersAtAQuarterOfTheLegAndLandsAtTheEnd) {
  struct Case {
    float t, expected;
  };
  // A quarter of this leg is 1, so the expected heights read as fractions of the peak. The case t
  // = 0.625 is half-way up the rise from 0.5 to 0.75 and expects sin(pi / 4), about 0.707, which
  // rules out a straight-line rise.
  const float leg = 4;
  const Case cases[] = {{0, 0},        {0.25f, 0}, {0.5f, 0},
                        {0.75f, 1.0f}, {1, 0},     {0.625f, 1.0f * std::sin(0.5f * 3.14159265f * 0.5f)}};
  for (const Case& c : cases) EXPECT_NEAR(game::Enemy::HopHeight(c.t, leg), c.expected, 1e-4f) << "t " << c.t;
}

// The value at 0.5 lies above 0.5, which is what makes the rise quick at first. The clamp matters
// for a late frame: a quarter sine wave carried on to 2 would have come back down to 0 instead of
// holding 1.
TEST(EnemyHopTest, TheEaseOutSineRisesFromZeroToOneSteepestAtTheStart) {
  EXPECT_FLOAT_EQ(game::Enemy::CurveEaseOutSine(0), 0);
  EXPECT_FLOAT_EQ(game::Enemy::CurveEaseOutSine(1), 1);
  EXPECT_GT(game::Enemy::CurveEaseOutSine(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(game::Enemy::CurveEaseOutSine(2), 1) << "clamped";
}

// ---- start-up --------------------------------------------------------------------------

struct StartCase {
  const char* name;
  EnemyMoveType pattern;
  // The index asked for, which may lie outside the path; `previous` and `current` are the ends of
  // the leg that results.
  int start;
  int previous, current;
  bool reverse;
};

class EnemyStartTest : public EnemyFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EnemyStartTest, TheFirstLegGoesFromTheStartPointToTheNextByThePatternsRule) {
  const StartCase& c = GetParam();
  game::Enemy& e = Walker("Skeleton", c.pattern, kThreePoints, c.start);
  EXPECT_EQ(e.enemyStatus, EnemyStatusType::Moving);
  EXPECT_EQ(e.previousMoveStep, c.previous);
  EXPECT_EQ(e.currentMoveStep, c.current);
  EXPECT_EQ(e.isReverse, c.reverse);
}

// The two looping patterns differ at the last point: LoopMoving goes straight on to point 0, while
// LoopMovingAndStand first goes back to point 1. Both still report `isReverse`, so that flag alone
// does not say which way the leg runs. Starts outside the path are pulled to its ends: 7 becomes 2
// and -3 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Patterns, EnemyStartTest,
    ::testing::Values(StartCase{"BackAndForthFromTheFirst", EnemyMoveType::Moving, 0, 0, 1, false},
                      StartCase{"BackAndForthFromTheMiddle", EnemyMoveType::MoveAndStand, 1, 1, 2, false},
                      StartCase{"BackAndForthFromTheLastWalksBackwards", EnemyMoveType::Moving, 2, 2, 1, true},
                      StartCase{"HopFromTheLastWalksBackwards", EnemyMoveType::MoveAndJump, 2, 2, 1, true},
                      StartCase{"LoopFromTheLastGoesToTheFirst", EnemyMoveType::LoopMoving, 2, 2, 0, true},
                      StartCase{"LoopWithPausesFromTheLastGoesToTheSecondToLast", EnemyMoveType::LoopMovingAndStand, 2,
                                2, 1, true},
                      StartCase{"AStartBeyondThePathIsTheLastPoint", EnemyMoveType::Moving, 7, 2, 1, true},
                      StartCase{"ANegativeStartIsTheFirstPoint", EnemyMoveType::Moving, -3, 0, 1, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The backward start above lasts for one leg, 2 to 1; after it the order is 2, 0, 1, as in a plain
// loop.
TEST_F(EnemyFixture, ALoopWithPausesStartedAtTheLastPointGoesBackOneLegThenLoopsForwards) {
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::LoopMovingAndStand, kThreePoints, 2);
  std::vector<int> legs;
  int last = -1;
  // Gives up after 14 seconds of 60 steps, so a walk that gets stuck fails the comparison instead
  // of hanging the run.
  for (int i = 0; i < 60 * 14 && legs.size() < 4; ++i) {
    // Notes a target once, when it changes and the enemy is walking rather than pausing. Starting
    // `last` at -1 makes the first leg count as a change.
    if (e.currentMoveStep != last && !e.isDelayTime) legs.push_back(last = e.currentMoveStep);
    h->Step();
  }
  EXPECT_EQ(legs, (std::vector<int>{1, 2, 0, 1}));
}

// The pattern asks for a walk but there is no guide, and the first step turns it into Stand. The
// checks fall just after 2 s and 4 s, so each sees one more turn.
TEST_F(EnemyFixture, WithoutAPathOrStandingAnEnemyTurnsAroundEveryTwoSeconds) {
  game::Enemy& e = Spawn("Skeleton");
  e.moveType = EnemyMoveType::Moving;  // no guide: a standing enemy all the same
  e.objDirType = game::ObjectDirectionType::Right;
  h->Step();
  EXPECT_EQ(e.moveType, EnemyMoveType::Stand);
  EXPECT_EQ(e.enemyStatus, EnemyStatusType::Stay);
  EXPECT_EQ(e.Facing(), 1);
  Play(2.05f);
  EXPECT_EQ(e.Facing(), -1);
  Play(2.0f);
  EXPECT_EQ(e.Facing(), 1);
}

// The leg goes straight up, so the difference in x is 0 and gives no side. Starting from Left
// shows that a zero is not taken for right.
TEST_F(EnemyFixture, TwoPointsWithTheSameXKeepTheFacingForThatLeg) {
  game::Enemy& e = Spawn("Skeleton");
  e.objDirType = game::ObjectDirectionType::Left;
  e.moveType = EnemyMoveType::Moving;
  e.movingGuide = &Guide({{0, 0}, {0, 2}});
  h->Step();
  EXPECT_EQ(e.Facing(), -1);
  Play(1.0f);
  EXPECT_NEAR(At(e).y, 1.0f, 0.05f);
  EXPECT_EQ(e.Facing(), -1);
}

// At one unit a second the end at x = 2 is reached after 2 s, and the remaining 0.5 s lead back to
// 1.5. With this pattern no pause comes between the legs.
TEST_F(EnemyFixture, ALegFacesItsWayAndTheWalkTurnsAtTheEnds) {
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::Moving, {{0, 0}, {2, 0}});
  EXPECT_EQ(e.Facing(), 1);
  Play(2.5f);
  EXPECT_EQ(e.Facing(), -1);
  EXPECT_NEAR(At(e).x, 1.5f, 0.05f);
}

// ---- paths that cannot be walked -----------------------------------------------------------

TEST_F(EnemyFixture, APathOfOnePointMakesAStandingEnemy) {
  // Must be created before the enemy, since the message is logged while it starts up.
  test::LogCapture log;
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::Moving, {{3, 1}});
  EXPECT_EQ(e.enemyStatus, EnemyStatusType::Stay);
  EXPECT_TRUE(log.Contains("a walk needs two"));
  // Nothing is checked afterwards; the enemy just has to get through its updates with a path it
  // cannot walk.
  Play(0.5f);
}

// Each leg has length 0, so it is over the moment it starts, and a loop has no end point to stop
// at. An update that kept taking up new legs until one used time would never return, and dividing
// by the length would spoil the position, which is why the coordinates are checked too.
TEST_F(EnemyFixture, APathWhosePointsAllLieTogetherDoesNotFreezeTheGame) {
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::LoopMoving, {{1, 1}, {1, 1}, {1, 1}});
  Play(1.0f);
  EXPECT_EQ(e.enemyStatus, EnemyStatusType::Moving);
  EXPECT_NEAR(At(e).x, 1, 1e-4f);
  EXPECT_NEAR(At(e).y, 1, 1e-4f);
}

// ---- the hop -------------------------------------------------------------------------------

TEST_F(EnemyFixture, AHopPeaksAtThreeQuartersOfTheLegAtAQuarterOfItsLength) {
  // Speed 1 over a 4-unit leg: 4 s, the hop from 2 s, its peak at 3 s, 1 unit high.
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::MoveAndJump, {{0, 0}, {4, 0}});
  // Just before the half-way mark at 2 s; the enemy is still on the ground.
  Play(1.9f);
  EXPECT_FALSE(e.isJumping);
  EXPECT_NEAR(At(e).y, 0, 1e-4f);
  Play(1.1f);
  EXPECT_TRUE(e.isJumping);
  EXPECT_NEAR(At(e).x, 3.0f, 0.02f);
  EXPECT_NEAR(At(e).y, 1.0f, 0.01f);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_ENEMY_JUMP), 1);
  EXPECT_EQ(Triggers("body", "TriggerJump"), 1);
  // 4.05 s in all: the leg is over and the pause at its end has begun, so x and y can be checked
  // tightly.
  Play(1.05f);
  EXPECT_FALSE(e.isJumping) << "landed at the end point";
  EXPECT_TRUE(e.isDelayTime);
  EXPECT_NEAR(At(e).x, 4.0f, 1e-4f);
  EXPECT_NEAR(At(e).y, 0, 1e-4f);
}

// Attack returns true, yet neither `isAttack` nor the status changes, so a caller cannot take true
// to mean that a delay has begun. The enemy covers its half unit in the next half second as if
// nothing had happened; a freeze would leave it hanging in the air.
TEST_F(EnemyFixture, AnAttackDuringAHopOnlyPlaysTheJumpAttackAndCostsNoDelay) {
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::MoveAndJump, {{0, 0}, {4, 0}});
  Play(2.5f);
  ASSERT_TRUE(e.isJumping);
  const float x = At(e).x;
  EXPECT_TRUE(e.Attack());
  EXPECT_EQ(e.enemyStatus, EnemyStatusType::Moving);
  EXPECT_FALSE(e.isAttack);
  // The trigger may still be waiting or may already have been used by the animator, depending on
  // when in the frame it was set; either one counts.
  EXPECT_TRUE(e.anim->IsTriggerSet("TriggerJumpAttack") || Triggers("body", "TriggerJumpAttack") == 1);
  Play(0.5f);
  EXPECT_NEAR(At(e).x, x + 0.5f, 0.02f);
}

// ---- attack delay ------------------------------------------------------------------------

TEST_F(EnemyFixture, AnAttackMidLegFreezesTheEnemyForASecondAndItWalksOnFromTheSamePlace) {
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::Moving, {{0, 0}, {4, 0}});
  Play(1.0f);
  const Vec2 at = At(e);
  // The progress on the leg. The delay must not add to it, or the enemy would jump forward when it
  // walks again.
  const float timer = e.timer;
  ASSERT_TRUE(e.Attack());
  EXPECT_EQ(e.enemyStatus, EnemyStatusType::AttackDelay);
  EXPECT_FALSE(e.Attack()) << "refused during the delay";
  Play(0.95f);
  EXPECT_NEAR(At(e).x, at.x, 1e-4f);
  // Now 1.05 s since the attack, so about 0.05 s of walking has already happened. That is where
  // the extra 0.05 in the last two checks comes from.
  Play(0.1f);
  EXPECT_EQ(e.enemyStatus, EnemyStatusType::Moving);
  EXPECT_EQ(e.previousMoveStep, 0);
  EXPECT_EQ(e.currentMoveStep, 1);
  EXPECT_FALSE(e.isAttack);
  Play(1.0f);
  EXPECT_NEAR(e.timer, timer + 1.0f + 0.05f, 0.05f);
  EXPECT_NEAR(At(e).x, at.x + 1.05f, 0.05f);
}

// The walk of one unit takes 1 s, so the attack falls about 0.5 s into the pause. After the
// one-second delay the pause is still on at 0.1 s and over by 0.6 s; the time spent pausing before
// the attack therefore counts, and the enemy does not skip to its next leg.
TEST_F(EnemyFixture, AnAttackDuringAPauseResumesThePauseWhereItWas) {
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::MoveAndStand, {{0, 0}, {1, 0}});
  Play(1.5f);
  ASSERT_TRUE(e.isDelayTime);
  ASSERT_TRUE(e.Attack());
  Play(1.1f);
  EXPECT_TRUE(e.isDelayTime) << "the rest of the pause";
  Play(0.5f);
  EXPECT_FALSE(e.isDelayTime);
}

// The sight clears its own flag when it asks for an attack, and the enemy has to set it again when
// the delay ends. Without that, an enemy could attack just once.
TEST_F(EnemyFixture, TheSightIsNotReadyDuringTheDelayAndReadyAgainAfterIt) {
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::Moving, kThreePoints);
  game::EnemyEyesightCol* sight = e.eyesightScript.Get();
  ASSERT_NE(sight, nullptr);
  e.eyesightScript->isAttackReady = false;  // as the sight does when it asks
  ASSERT_TRUE(e.Attack());
  Play(1.1f);
  EXPECT_TRUE(sight->isAttackReady);
  EXPECT_TRUE(sight->IsAreaEnabled());
}

// ---- contact ------------------------------------------------------------------------------

struct ContactCase {
  const char* name;
  bool dead;
  game::PlayStatusType expected;
};

class EnemyContactTest : public EnemyFixture, public ::testing::WithParamInterface<ContactCase> {};

// The kill comes before the hero is placed on the body, so the dead row never has him touching a
// living enemy. The living row shows that the same spot really is a contact.
TEST_P(EnemyContactTest, TheHeroTouchingTheBodyDiesOnlyWhenTheEnemyLives) {
  const ContactCase& c = GetParam();
  game::Enemy& e = Spawn("Skeleton", {0, 0});
  h->Step();
  if (c.dead) e.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  Hero({0.2f, 0.6f});
  Play(0.1f);
  EXPECT_EQ(Status(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bodies, EnemyContactTest,
                         ::testing::Values(ContactCase{"Living", false, game::PlayStatusType::GameOver},
                                           ContactCase{"Dead", true, game::PlayStatusType::Play}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- death ----------------------------------------------------------------------------------

TEST_F(EnemyFixture, ADeadEnemyTakesTheDeadTagAndLayerHidesItsMarkerAndStopsForGood) {
  // Three points leave plenty of path ahead, so the unchanged x after 2 s means the enemy stopped
  // and did not just reach an end.
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::Moving, kThreePoints);
  Play(0.5f);
  e.TriggerEvent(game::TriggerEventType::ArrowAttack);
  EXPECT_TRUE(e.isDie);
  // Contact tests go by this tag, and "EnemyDie" is not among those that kill the player.
  EXPECT_TRUE(e.gameObject().CompareTag("EnemyDie"));
  EXPECT_EQ(e.gameObject().layer(), engine::Layers::NameToLayer("Masking"));
  EXPECT_FALSE(e.minimapSr->enabled());
  EXPECT_FALSE(e.eyesightScript->isAttackReady);
  const Vec2 at = At(e);
  Play(2.0f);
  EXPECT_NEAR(At(e).x, at.x, 1e-4f);
  EXPECT_FALSE(e.Attack());
}

// The path is raised to y = 1 and killed at 3 s, at the top of the hop. A walking enemy is moved
// along its path by code, so death has to make the body Dynamic for gravity to act on it.
TEST_F(EnemyFixture, AnEnemyKilledInTheAirFalls) {
  AddGroundBelow();
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::MoveAndJump, {{0, 1}, {4, 1}});
  Play(3.0f);
  ASSERT_TRUE(e.isJumping);
  e.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  EXPECT_EQ(e.rigid->bodyType(), engine::RigidbodyType2D::Dynamic);
  const float y = At(e).y;
  Play(0.3f);
  EXPECT_LT(At(e).y, y - 0.2f);
}

// The walker's path at y = 5 keeps the two apart. The hopper is in the air at 2.5 s and has 1.5 s
// of its leg left, which it completes despite the game being over; the walker stops where it is.
TEST_F(EnemyFixture, GameOverFreezesEveryEnemyButOneInTheAirWhichLandsFirst) {
  game::Enemy& walker = Walker("Skeleton", EnemyMoveType::Moving, {{0, 5}, {8, 5}});
  game::Enemy& hopper = Walker("Skeleton", EnemyMoveType::MoveAndJump, {{0, 0}, {4, 0}});
  Play(2.5f);
  ASSERT_TRUE(hopper.isJumping);
  gm().GameOver();
  const Vec2 walkerAt = At(walker);
  Play(2.0f);
  EXPECT_NEAR(At(walker).x, walkerAt.x, 1e-4f);
  EXPECT_FALSE(hopper.isJumping);
  EXPECT_NEAR(At(hopper).x, 4, 1e-4f) << "stops at the start of the pause";
  EXPECT_NEAR(At(hopper).y, 0, 1e-4f);
}

// The eight seconds come in two parts: 5 s lying dead, then 3 s in the status Reserrection.
// `isDie` stays true through both, so that status alone does not mean the zombie is alive. The
// check at 7.95 s still finds it dead, the one at 8.1 s alive.
TEST_F(EnemyFixture, AZombieKilledByTheJumpAttackRisesEightSecondsLaterAndWalksOnFromWhereItFell) {
  auto& z = Walker<game::Zombie>("Zombie", EnemyMoveType::Moving, {{0, 0}, {4, 0}});
  z.isResurrection = true;
  Play(2.0f);
  const Vec2 at = At(z);
  const float timer = z.timer;
  z.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  EXPECT_EQ(z.enemyStatus, EnemyStatusType::Die);
  Play(5.05f);
  EXPECT_EQ(z.enemyStatus, EnemyStatusType::Reserrection);
  EXPECT_TRUE(z.isDie);
  EXPECT_EQ(Triggers("body", "TriggerResurrection"), 1);
  Play(2.9f);
  EXPECT_TRUE(z.isDie) << "still rising";
  Play(0.15f);
  EXPECT_FALSE(z.isDie);
  EXPECT_EQ(z.enemyStatus, EnemyStatusType::Moving);
  EXPECT_TRUE(z.gameObject().CompareTag("Enemy"));
  EXPECT_TRUE(z.minimapSr->enabled());
  EXPECT_TRUE(z.eyesightScript->isAttackReady);
  // Place and leg progress must both be kept. With the timer back at 0 the zombie would jump to
  // the start of its leg.
  EXPECT_NEAR(At(z).x, at.x, 0.05f);
  EXPECT_NEAR(z.timer, timer, 0.05f);
  Play(1.0f);
  // A zombie covers half a unit a second here, where the skeletons cover one.
  EXPECT_NEAR(At(z).x, at.x + 0.5f, 0.05f) << "walks on at its own speed";
}

// Two interruptions overlap: the attack holds back a walk, then death cuts into the delay. What
// must be resumed is the walk. Returning to the delay would leave the zombie in a phase whose
// attack is long over, and an `isAttack` left set could make it refuse later attacks.
TEST_F(EnemyFixture, AZombieKilledDuringItsAttackDelayWalksOnAfterItsReturn) {
  auto& z = Walker<game::Zombie>("Zombie", EnemyMoveType::Moving, {{0, 0}, {4, 0}});
  z.isResurrection = true;
  Play(2.0f);
  const Vec2 at = At(z);
  ASSERT_TRUE(z.Attack());
  Play(0.5f);
  z.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  Play(8.1f);
  ASSERT_FALSE(z.isDie);
  EXPECT_EQ(z.enemyStatus, EnemyStatusType::Moving) << "the walk the attack interrupted, not the delay";
  EXPECT_FALSE(z.isAttack);
  // Two seconds at half a unit a second give the 1.0 expected below.
  Play(2.0f);
  EXPECT_NEAR(At(z).x, at.x + 1.0f, 0.1f);
  EXPECT_TRUE(z.Attack()) << "and it can attack again";
}

// Death in the air makes the body Dynamic and drops it to the ground, so the return has to undo
// that: Kinematic again, and back at the height of the path. Left Dynamic, gravity would go on
// pulling against the walk.
TEST_F(EnemyFixture, AZombieThatFellFromItsHopWalksItsPathAgainAfterItsReturn) {
  AddGroundBelow();
  auto& z = Walker<game::Zombie>("Zombie", EnemyMoveType::MoveAndJump, {{0, 1}, {2, 1}});
  z.isResurrection = true;
  // At half a unit a second the 2-unit leg takes 4 s and the hop begins at 2 s, so 3 s is its
  // highest point.
  Play(3.0f);
  ASSERT_TRUE(z.isJumping);
  z.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  Play(8.2f);
  ASSERT_FALSE(z.isDie);
  EXPECT_EQ(z.rigid->bodyType(), engine::RigidbodyType2D::Kinematic);
  Play(2.0f);
  EXPECT_NEAR(At(z).y, 1, 1e-3f) << "on its path, not fallen through it";
}

// The Ref is taken before Remove, because the plain reference `e` must not be used once the step
// has destroyed the enemy.
TEST_F(EnemyFixture, RemoveStopsTheEnemyAndDestroysIt) {
  game::Enemy& e = Walker("Skeleton", EnemyMoveType::Moving, kThreePoints);
  engine::Ref<game::Enemy> ref = &e;
  e.Remove();
  h->Step();
  EXPECT_FALSE(ref);
}

}  // namespace
