// Archers and arrows: the ray that grows after every turn and stops at the
// first wall, the shot and the 3-second wait, the pool, and the arrows'
// flight, hits, fire and return to the pocket.
#include <gtest/gtest.h>

#include "EnemyTestFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/Arrow.h"
#include "game/enemy/EnemyArcher.h"
#include "game/enemy/EnemyEyesightCol.h"
#include "game/enemy/Ghost.h"

using enemytest::EnemyFixture;
using engine::GameObject;
using engine::Vec2;

namespace {

// ---- the ray's length --------------------------------------------------------------------

struct RayCase {
  const char* name;
  // `scale` is how far the growth has come, from 0 to 1, and `wall` the distance to the first wall
  // in units.
  float scale, wall;
  bool growing;
  float expected;
};

class ArcherRayLengthTest : public ::testing::TestWithParam<RayCase> {};

// While growing, the length is 0.5 + 9.5 * scale, then cut to the wall distance. At scale 0.5 that
// gives 0.5 + 4.75 = 5.25 with the wall at 10, but 3 with the wall at 3. When not growing the full
// 10 is cut the same way.
TEST_P(ArcherRayLengthTest, GrowsFromHalfAUnitToTenNeverPastTheWall) {
  const RayCase& c = GetParam();
  EXPECT_NEAR(game::EnemyArcher::RayLength(c.scale, c.wall, c.growing), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, ArcherRayLengthTest,
                         ::testing::Values(RayCase{"RightAfterATurn", 0, 10, true, 0.5f},
                                           RayCase{"HalfASecondLater", 0.5f, 10, true, 5.25f},
                                           RayCase{"GrownFull", 1, 10, false, 10},
                                           RayCase{"WallThreeUnitsAhead", 0.5f, 3, true, 3},
                                           RayCase{"GrownUpToTheWall", 1, 3, false, 3}),
                         [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

// Adds to the enemy fixture the object that things in flight hang under, and helpers for placing
// archers and walls. The dark elf tests build on it too.
class ArcherFixture : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    // Has to exist before an archer fires or an elf jumps: arrows in flight and the elf's range
    // are moved under it, as the tests below check through their parent.
    field = &h->Create("EnemyField");
  }
  // The facing is set before the first step, so the archer already has it when it starts up. The
  // returned archer has therefore lived one frame.
  game::EnemyArcher& Archer(Vec2 at, game::ObjectDirectionType facing) {
    auto& a = Spawn<game::EnemyArcher>("SkeletonArcher", at);
    a.objDirType = facing;
    h->Step();
    return a;
  }
  /// A wall ("Flat" on the layer "Flat") whose near face is at x.
  void Wall(float x) {
    // The box is 1 wide and centred at x + 0.5, which puts its left side at x: Wall(3) covers 3 to
    // 4. With height 4 around y = 1 it reaches from -1 to 3.
    GameObject& go = h->Create("Wall");
    go.SetTag("Flat");
    go.SetLayer(engine::Layers::NameToLayer("Flat"));
    go.transform().SetPosition({x + 0.5f, 1, 0});
    go.AddComponent<engine::BoxCollider2D>().size = {1, 4};
  }
  // The width of the collider that detects the hero. The drawn range is a separate size, so tests
  // that care about both check `rangeSr` as well.
  float RaySize(game::EnemyArcher& a) { return a.eyesightScript->col->size.x; }
  GameObject* field = nullptr;
};

// After 0.5 s the growth is half done: 0.5 + 9.5 * 0.5 = 5.25. The ray gains 9.5 units a second,
// so the tolerance of 0.2 forgives about 0.02 s of frame timing. At 1.05 s growth is over and the
// length can be checked tightly.
TEST_F(ArcherFixture, HalfASecondAfterATurnTheRayIsFiveAndAQuarterUnitsAndFullAfterOne) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  Play(0.5f);
  EXPECT_NEAR(RaySize(a), 5.25f, 0.2f);
  Play(0.55f);
  EXPECT_NEAR(RaySize(a), 10.f, 1e-3f);
  EXPECT_NEAR(a.eyesightScript->rangeSr->size.x, 10.f, 1e-3f);
}

TEST_F(ArcherFixture, AWallThreeUnitsAheadCutsTheRayAndItsReach) {
  Wall(3);
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  Play(1.1f);
  EXPECT_NEAR(RaySize(a), 3.f, 0.01f);
  EXPECT_NEAR(a.eyesightScript->rangeSr->size.x, 3.f, 0.01f);
}

TEST_F(ArcherFixture, AfterEveryTurnTheRayStartsShortAgain) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  // Stops just short of the turn at 2 s, to show the ray at full length first.
  Play(1.95f);
  EXPECT_NEAR(RaySize(a), 10.f, 1e-3f);
  Play(0.15f);  // turned at 2 s
  EXPECT_EQ(a.Facing(), -1);
  // About 0.1 s after the turn the ray should be near 0.5 + 0.95 = 1.45, so 2 leaves room for a
  // few frames and still rules out a ray that kept its length.
  EXPECT_LT(RaySize(a), 2.f);
}

// Follows one attack from sight to hit. At 0.1 s the ray is about 1.45 long and the hero stands at
// 3, so nothing happens; by 0.5 s it would be 5.25 and has passed him. The shot itself comes later
// than the switch to AttackDelay, which is why the bow sound is checked after another second.
TEST_F(ArcherFixture, TheHeroInTheRayIsShotAtAndTheArcherWaitsThreeSeconds) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  Hero({3, 0.6f});
  Play(0.1f);
  EXPECT_EQ(a.enemyStatus, game::EnemyStatusType::Stay) << "the ray has not reached it yet";
  Play(0.4f);
  ASSERT_EQ(a.enemyStatus, game::EnemyStatusType::AttackDelay);
  EXPECT_FLOAT_EQ(a.stepTime, 3.f);
  EXPECT_EQ(a.eyesightScript->sr->sprite, a.eyesightScript->raySps[1]) << "the attack view";
  Play(1.0f);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_BOW_FIRE), 1);
  // The pool hands out its first free arrow, and with none used yet that is index 0.
  game::Arrow* shot = a.arrows[0].Get();
  ASSERT_NE(shot, nullptr);
  EXPECT_FALSE(shot->GetReady());
  EXPECT_FALSE(a.eyesightScript->IsAreaEnabled()) << "the sight is off after the shot";
  EXPECT_EQ(Status(), game::PlayStatusType::GameOver) << "the arrow reached the hero";
}

TEST_F(ArcherFixture, WithEveryArrowInUseTheArcherDrawsButNothingFlies) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  // Sends the whole pool off at a height of 20, away from everything, so that no arrow is ready
  // when the archer asks for one.
  for (auto& arrow : a.arrows) arrow->SetFire({0, 20}, 1);
  // Counted here and compared afterwards, so any sound made while emptying the pool does not
  // matter.
  const int before = Sounds(game::Const::SOUND_CLIP_COMMON_BOW_FIRE);
  a.SetFire({1, 1});
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_BOW_FIRE), before);
  EXPECT_TRUE(a.eyesightScript->IsAreaEnabled()) << "the sight stays on";
}

// The state changes at once, so a dead archer cannot attack in the same frame, but the animation
// trigger comes from a later step. Code that waits for the trigger must let frames pass.
TEST_F(ArcherFixture, AKilledArcherLosesItsSightAndPlaysItsDeathAFrameLater) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  a.SetArrowHit();
  EXPECT_TRUE(a.isDie);
  EXPECT_FALSE(a.eyesightScript->isAttackReady);
  EXPECT_FALSE(a.eyesightScript->IsAreaEnabled());
  EXPECT_EQ(Triggers("body", "TriggerDie"), 0);
  h->Step(2);
  EXPECT_EQ(Triggers("body", "TriggerDie"), 1);
}

// An arrow in flight is a child of the field, not of the archer, so destroying the archer's object
// would not by itself take it along; Remove has to deal with it. The Ref turns false once its
// target is gone, after the step.
TEST_F(ArcherFixture, RemoveTakesItsArrowsInFlightWithIt) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  engine::Ref<game::Arrow> flying = a.arrows[0];
  flying->SetFire({0, 20}, 1);
  EXPECT_EQ(flying->transform().parent(), &field->transform());
  a.Remove();
  h->Step();
  EXPECT_FALSE(flying);
}

// ---- arrows ------------------------------------------------------------------------------

TEST(ArrowTiltTest, TheTiltStaysWithinAQuarterTurnAndTheMirroringGivesTheSide) {
  // The tilt ignores the sign of x: (-1, 1) and (1, 1) both give 45, and a falling arrow gives
  // -45. Left or right comes from the mirrored x scale on `directionTr`, so a tilt that also held
  // the side would turn the arrow round twice.
  EXPECT_NEAR(game::Arrow::TiltFor({-1, 1}), 45, 1e-4f);
  EXPECT_NEAR(game::Arrow::TiltFor({1, 1}), 45, 1e-4f);
  EXPECT_NEAR(game::Arrow::TiltFor({-1, -1}), -45, 1e-4f);
  EXPECT_NEAR(game::Arrow::TiltFor({-1, 0}), 0, 1e-4f);
}

struct ArrowHitCase {
  const char* name;
  bool burning;
  bool ghostDies;
};

class ArrowGhostTest : public ArcherFixture, public ::testing::WithParamInterface<ArrowHitCase> {};

// Fires the same shot plain and burning at a ghost three units ahead. Both rows expect `isHit`, so
// a plain arrow is spent too; the kill and the fire sound are what differ.
TEST_P(ArrowGhostTest, OnlyABurningArrowKillsAGhost) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  a.eyesightScript->SetAttackReady(false);  // this archer only lends its arrow
  auto& ghost = Spawn<game::Ghost>("Ghost", {4, 0});
  h->Step();
  game::Arrow* arrow = a.arrows[0].Get();
  // Lit before launch, so it burns for the whole flight.
  if (GetParam().burning) arrow->SetFireHit();
  arrow->SetFire({1, 0.6f}, 1);
  Play(1.0f);
  EXPECT_TRUE(arrow->isHit);
  EXPECT_EQ(ghost.isDie, GetParam().ghostDies);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_ARROW_FIRE_HIT), GetParam().burning ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowGhostTest,
                         ::testing::Values(ArrowHitCase{"Plain", false, false}, ArrowHitCase{"Burning", true, true}),
                         [](const ::testing::TestParamInfo<ArrowHitCase>& info) {
                           return std::string(info.param.name);
                         });

// Two things end at different times. The flame object goes out at the hit, but `isFire` holds
// until the arrow is back in its pocket, so `isFire` cannot be used to tell whether a flame is
// showing. The reset on return matters because the pool uses the arrow again, and the next shot
// must not start as a burning one.
TEST_F(ArcherFixture, ABurningArrowHittingAWallSoundsPlainAndReturnsToItsPocketASecondLater) {
  Wall(5);
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  a.eyesightScript->SetAttackReady(false);
  game::Arrow* arrow = a.arrows[1].Get();
  arrow->SetFireHit();
  EXPECT_TRUE(arrow->fireGo->activeSelf());
  arrow->SetFire({1, 3}, 1);
  Play(1.0f);
  ASSERT_TRUE(arrow->isHit);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_ARROW_HIT), 1);
  EXPECT_FALSE(arrow->fireGo->activeSelf()) << "the flame is out";
  EXPECT_TRUE(arrow->isFire) << "still counts as burning until it is back";
  EXPECT_FALSE(arrow->GetReady());
  // Together with the time left over from the first second, this is past the one-second wait after
  // the hit.
  Play(1.05f);
  EXPECT_TRUE(arrow->GetReady());
  EXPECT_FALSE(arrow->isFire);
  EXPECT_EQ(arrow->transform().parent(), &a.bulletPocketTr->transform());
}

// The counterpart to the wall: the same burning arrow makes the fire sound when it meets the hero,
// so the sound depends on what was hit as well as on the flame.
TEST_F(ArcherFixture, ABurningArrowHittingTheHeroSoundsItsFireAndEndsTheAttempt) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  a.eyesightScript->SetAttackReady(false);
  Hero({4, 0.6f});
  game::Arrow* arrow = a.arrows[0].Get();
  arrow->SetFireHit();
  arrow->SetFire({1, 0.6f}, 1);
  Play(1.0f);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_ARROW_FIRE_HIT), 1);
  EXPECT_EQ(Status(), game::PlayStatusType::GameOver);
}

// The arrow starts at (-1, 1) and the hero's place is (-4, 4), a difference of (-3, 3), so it must
// climb one unit for each unit it goes left. The tilt is 45 and the side comes from the x scale of
// -1.
TEST_F(ArcherFixture, AnAimedArrowFliesTowardItsTarget) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Left);
  a.eyesightScript->SetAttackReady(false);
  a.SetPlayerPosition({-4, 4});
  a.SetFireTarget({-1, 1});
  game::Arrow* arrow = a.arrows[0].Get();
  ASSERT_FALSE(arrow->GetReady());
  EXPECT_NEAR(arrow->angleTr->transform().localRotation(), 45, 1e-3f);
  EXPECT_EQ(arrow->directionTr->transform().localScale().x, -1);
  Play(0.3f);
  const Vec2 p = arrow->transform().position().xy();
  EXPECT_LT(p.x, -1.3f);
  // On the line through (-1, 1), x = -2 gives y = 2; both sides of the comparison are then 1.
  EXPECT_NEAR(p.y - 1, -(p.x + 1), 0.05f) << "along the diagonal";
}

// Ends a flight from outside, with no collider involved. The position is taken right after the
// call, so the arrow may not even finish the frame's movement; 1.05 s later it has gone through
// the same return as after an ordinary hit.
TEST_F(ArcherFixture, AnArrowStoppedByASwitchStopsAtOnceAndIsBackASecondLater) {
  game::EnemyArcher& a = Archer({0, 0}, game::ObjectDirectionType::Right);
  a.eyesightScript->SetAttackReady(false);
  game::Arrow* arrow = a.arrows[2].Get();
  arrow->SetFire({1, 3}, 1);
  Play(0.2f);
  arrow->SetHitEvent(-1);
  const Vec2 p = arrow->transform().position().xy();
  Play(0.5f);
  EXPECT_NEAR(arrow->transform().position().x, p.x, 1e-3f);
  Play(0.55f);
  EXPECT_TRUE(arrow->GetReady());
}

}  // namespace

// ---- the dark elf ---------------------------------------------------------------------------

#include "game/enemy/DarkElfArcher.h"

namespace {

// For a walk of 8 from x = 0 the range is 4 wide around x = 2, covering 0 to 4. Walking the other
// way, from 8 to 0, it lies around 6 and covers 4 to 8, so the side follows the starting point and
// not the direction of the axis.
TEST(DarkElfRangeTest, TheRangeLiesOverTheHalfOfTheWalkNextToWhereItCameFrom) {
  Vec2 center, size;
  game::DarkElfArcher::RangeFor({0, 1, 0}, 8, 8, center, size);
  EXPECT_NEAR(center.x, 2, 1e-4f);
  EXPECT_NEAR(center.y, 1, 1e-4f);
  EXPECT_NEAR(size.x, 4, 1e-4f);
  EXPECT_NEAR(size.y, 2, 1e-4f);
  game::DarkElfArcher::RangeFor({8, 1, 0}, 0, 8, center, size);
  EXPECT_NEAR(center.x, 6, 1e-4f);
}

// Between 0.25 and 0.75 the width is full * (t - 0.25) / 0.5. Half-way through the jump that is 4
// * 0.5 = 2; before and after, it is held at 0 and at the full 4.
TEST(DarkElfRangeTest, TheGaugeFillsFromAQuarterToThreeQuartersOfTheJump) {
  const struct { float t, width; } cases[] = {{0, 0}, {0.25f, 0}, {0.5f, 2}, {0.75f, 4}, {1, 4}};
  for (auto c : cases) EXPECT_NEAR(game::DarkElfArcher::GaugeWidth(c.t, 4), c.width, 1e-4f) << c.t;
}

class DarkElfTest : public ArcherFixture {
 protected:
  game::DarkElfArcher& Elf(const std::vector<Vec2>& path, int start = 0) {
    return Walker<game::DarkElfArcher>("DarkElfArcher", game::EnemyMoveType::MoveAndJump, path, start);
  }
};

// The start index 2 is ignored: the first leg is 0 to 1. Its 4 units take 4 / 1.5 = 2.67 s, then
// the elf jumps on the spot for about a second, facing back. The next leg has to set the facing
// again, or the elf would walk to point 2 backwards.
TEST_F(DarkElfTest, AnElfWalksFromPointZeroToOneWhateverItsStartAndFacesEveryWalk) {
  auto& elf = Elf({{0, 0}, {4, 0}, {8, 0}}, 2);
  EXPECT_EQ(elf.previousMoveStep, 0);
  EXPECT_EQ(elf.currentMoveStep, 1);
  EXPECT_FLOAT_EQ(elf.moveSpeed, 1.5f);
  Play(4.0f / 1.5f + 0.05f);
  EXPECT_TRUE(elf.isJumping);
  EXPECT_EQ(elf.Facing(), -1) << "turned back towards where it came from";
  Play(1.05f);
  EXPECT_FALSE(elf.isJumping);
  EXPECT_EQ(elf.currentMoveStep, 2) << "walks on up the path";
  EXPECT_EQ(elf.Facing(), 1) << "and faces that way";
}

// For a leg from 0 to 4 the range is centred at x = 1 and is 2 wide when full. About 0.5 s into
// the one-second jump the gauge is half filled, so the width is about 1. At about 0.8 s the mark
// of three quarters has passed and the range is back under the elf's own pocket.
TEST_F(DarkElfTest, TheRangeIsLaidUnderTheFieldDuringTheJumpAndPutAwayAtThreeQuarters) {
  auto& elf = Elf({{0, 0}, {4, 0}});
  game::EnemyEyesightCol* range = elf.jumpEyesightCol.Get();
  ASSERT_NE(range, nullptr);
  Play(4.0f / 1.5f + 0.05f);
  ASSERT_TRUE(elf.isJumping);
  EXPECT_EQ(range->transform().parent(), &field->transform());
  EXPECT_NEAR(range->transform().position().x, 1, 1e-3f);
  Play(0.45f);  // half the jump (1 s for a 4-unit walk)
  EXPECT_NEAR(range->col->size.x, 1.0f, 0.1f) << "half the range's width";
  EXPECT_GT(elf.transform().position().y, 0.5f) << "in the air";
  Play(0.3f);
  EXPECT_EQ(elf.jumpStep, 1);
  EXPECT_EQ(range->transform().parent(), &elf.bulletPocketTr->transform());
}

TEST_F(DarkElfTest, AHeroInTheRangeIsShotAtFromTheAirOncePerJump) {
  auto& elf = Elf({{0, 0}, {4, 0}});
  // The hero is placed 0.3 s before the elf arrives, when it is already far past x = 1 and looking
  // the other way. Placed earlier, he would be met by the walking elf instead.
  Play(4.0f / 1.5f - 0.3f);
  Hero({1.0f, 0.1f});  // in the range next to point 0, behind the elf's ray
  Play(0.3f + 0.6f);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_BOW_FIRE), 1);
  // Counts arrows that are not ready; exactly one shows that staying in the range for several
  // frames does not fire again within the jump.
  int inFlight = 0;
  for (auto& a : elf.arrows) inFlight += !a->GetReady();
  EXPECT_EQ(inFlight, 1);
  EXPECT_NEAR(elf.targetPosition.x, 1.0f, 0.05f);
  // The elf aims at the hero's middle, so the offset is added to the height of 0.1 he was placed
  // at.
  EXPECT_NEAR(elf.targetPosition.y, 0.1f + game::Const::PLAYER_CENTER_OFFSET_Y, 0.05f);
  EXPECT_EQ(elf.enemyStatus, game::EnemyStatusType::Moving) << "no delay in the air";
}

// The path lies at y = 1 so there is room to fall. The elf dies about 0.4 s into the jump, before
// the three-quarter mark at which the range would be put away anyway, so it must be the death that
// does it. Left under the field, the range would outlive its elf's jump.
TEST_F(DarkElfTest, AnElfKilledInTheAirFallsAndItsRangeIsPutAway) {
  AddGroundBelow();
  auto& elf = Walker<game::DarkElfArcher>("DarkElfArcher", game::EnemyMoveType::MoveAndJump, {{0, 1}, {4, 1}});
  Play(4.0f / 1.5f + 0.4f);
  ASSERT_TRUE(elf.isJumping);
  elf.TriggerEvent(game::TriggerEventType::EnemyPlayerAttack);
  EXPECT_EQ(elf.jumpEyesightCol->transform().parent(), &elf.bulletPocketTr->transform());
  const float y = elf.transform().position().y;
  Play(0.3f);
  EXPECT_LT(elf.transform().position().y, y - 0.2f);
}

}  // namespace
