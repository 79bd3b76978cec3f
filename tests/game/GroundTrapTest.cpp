// Ground traps: the places a Range trap may take, a trap without room, the
// decorations that always leave one showing, and the one firing per attempt.
#include <gtest/gtest.h>

#include <cmath>

#include "StageTestFixture.h"
#include "engine/core/Engine.h"
#include "engine/io/Template.h"
#include "game/core/Const.h"
#include "game/stage/DungeonGroundTrap.h"
#include "game/stage/MovingGuide.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::DungeonGroundTrap;
using game::DungeonTrapPositionType;

namespace {

// ---- the five places of a Range trap ---------------------------------------------------------

struct RangeCase {
  // Becomes the suffix of the generated test name, so each row needs a different one made of
  // letters and digits only.
  const char* name;
  std::vector<float> xs;
  // Margin kept free at both ends: with points at 2 and 10 and a margin of 1, the trap may stand
  // from 3 to 9.
  float inner;
  // Index of the place from the left, 0 to 4; the five places split the free span into four equal
  // steps.
  int k;
  bool room;
  // Compared only when room is true, so the value in a row without room is a filler.
  float x;
};

class TrapRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TrapRangeTest, StandsAtOneOfFiveEvenPlacesInsideTheMargins) {
  const RangeCase& c = GetParam();
  std::vector<Vec3> pts;
  for (float x : c.xs) pts.push_back({x, 1, 0});
  // Starts far outside every expected place, so a result that was never written fails the
  // comparison.
  float x = -100;
  EXPECT_EQ(DungeonGroundTrap::RangeX(pts, c.inner, c.k, x), c.room);
  if (c.room) {
    EXPECT_NEAR(x, c.x, 1e-5f);
  }
}

// Span 3 to 9 gives steps of 6 / 4 = 1.5, hence 3, 4.5, 6, 7.5 and 9. A margin of 4 shrinks the
// span to the single point 6, which still counts as room; 4.5 would put the left end at 6.5, past
// the right end at 5.5.
INSTANTIATE_TEST_SUITE_P(Table, TrapRangeTest,
                         ::testing::Values(RangeCase{"First", {2, 10}, 1, 0, true, 3},
                                           RangeCase{"Second", {2, 10}, 1, 1, true, 4.5f},
                                           RangeCase{"Middle", {2, 10}, 1, 2, true, 6},
                                           RangeCase{"Fourth", {2, 10}, 1, 3, true, 7.5f},
                                           RangeCase{"Last", {2, 10}, 1, 4, true, 9},
                                           RangeCase{"PointsInAnyOrder", {10, 6, 2}, 1, 4, true, 9},
                                           RangeCase{"MarginsMeet", {2, 10}, 4, 3, true, 6},
                                           RangeCase{"NoRoom", {2, 10}, 4.5f, 0, false, 0}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

class TrapFixture : public stagetest::StageFixture {
 protected:
  DungeonGroundTrap& Trap() {
    GameObject* go = engine::Template::Instantiate("DungeonGroundTrap", {0, 0, 0}, nullptr);
    EXPECT_NE(go, nullptr);
    return *go->GetComponent<DungeonGroundTrap>();
  }
  // Builds a guide whose movePoints refer to new scene objects, in the order given.
  game::MovingGuide& Guide(std::vector<Vec2> at) {
    GameObject& go = h->Create("Guide");
    auto& g = go.AddComponent<game::MovingGuide>();
    for (size_t i = 0; i < at.size(); ++i) {
      GameObject& p = h->Create("Point" + std::to_string(i));
      p.transform().SetPosition({at[i].x, at[i].y, 0});
      g.movePoints.emplace_back(&p);
    }
    return g;
  }
  // Counts over the whole trace since set-up, so a later check for 1 means that nothing further
  // was played.
  int Sounds(int id) {
    int n = 0;
    for (auto& e : Events("sound")) n += e["id"] == id;
    return n;
  }
};

// ---- placement by the seeded random source -------------------------------------------------------

class TrapSeedTest : public TrapFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TrapSeedTest, ARangeTrapFromTwoToTenWithAMarginOfOneStandsOnlyAtItsFivePlaces) {
  // Seeded before the trap is created, so a failing seed can be run again with the same draws.
  engine::Engine::Get().random().Seed(uint64_t(GetParam()));
  auto& trap = Trap();
  trap.positionType = DungeonTrapPositionType::Range;
  trap.innerOffsetX = 1;
  trap.positionGuide = engine::Ref<game::MovingGuide>(&Guide({{2, 1}, {10, 1}}));
  trap.Place();
  const Vec3 p = trap.transform().position();
  EXPECT_NEAR(p.y, 1, 1e-5f);
  bool onePlace = false;
  for (float x : {3.f, 4.5f, 6.f, 7.5f, 9.f}) onePlace = onePlace || std::fabs(p.x - x) < 1e-4f;
  EXPECT_TRUE(onePlace) << p.x;
  EXPECT_TRUE(trap.gameObject().activeSelf());
}

TEST_P(TrapSeedTest, APointTrapStandsAtOneOfTheGuidesPoints) {
  engine::Engine::Get().random().Seed(uint64_t(GetParam()));
  auto& trap = Trap();
  // The position type is left as the template sets it; this test relies on that being the choice
  // among points.
  trap.positionGuide = engine::Ref<game::MovingGuide>(&Guide({{2, 1}, {5, 2}, {9, 3}}));
  trap.Place();
  const Vec3 p = trap.transform().position();
  // Exact comparison is meant: the trap must take a point's coordinates unchanged, and these small
  // whole numbers have exact float values.
  const bool atPoint = (p.x == 2 && p.y == 1) || (p.x == 5 && p.y == 2) || (p.x == 9 && p.y == 3);
  EXPECT_TRUE(atPoint) << p.x << ", " << p.y;
}

TEST_P(TrapSeedTest, ATrapWithOneDecorationAlwaysShowsItAndWithTwoAtLeastOne) {
  engine::Engine::Get().random().Seed(uint64_t(GetParam()));
  auto& trap = Trap();
  // Stops the test here if the template has other than two decorations, since both are indexed
  // below.
  ASSERT_EQ(trap.frontImgs.size(), 2u);
  trap.Decorate();
  EXPECT_TRUE(trap.frontImgs[0]->activeSelf() || trap.frontImgs[1]->activeSelf());
  // With one entry left there is no other to fall back on, so it must show whatever the seed
  // draws.
  trap.frontImgs.pop_back();
  trap.Decorate();
  EXPECT_TRUE(trap.frontImgs[0]->activeSelf());
}

// The end of the range is exclusive: every test of the suite runs with seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, TrapSeedTest, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Seed" + std::to_string(info.param); });

TEST_F(TrapFixture, ATrapWhoseMarginsLeaveNoRoomIsOutForTheAttempt) {
  auto& trap = Trap();
  trap.positionType = DungeonTrapPositionType::Range;
  // The left limit becomes 2 + 5 = 7 and the right one 10 - 5 = 5, so no place remains and the
  // whole object is switched off.
  trap.innerOffsetX = 5;
  trap.positionGuide = engine::Ref<game::MovingGuide>(&Guide({{2, 1}, {10, 1}}));
  trap.Place();
  EXPECT_FALSE(trap.gameObject().activeSelf());
}

TEST_F(TrapFixture, ATrapWithoutAGuideStaysWhereItIsLaid) {
  auto& trap = Trap();
  trap.transform().SetPosition({4, 2, 0});
  trap.Place();
  EXPECT_EQ(trap.transform().position().x, 4);
  EXPECT_TRUE(trap.gameObject().activeSelf());
}

// ---- setting off and springing --------------------------------------------------------------

TEST_F(TrapFixture, TheHeroSetsItOffOnceAndItSpringsAfterDelayTime) {
  auto& trap = Trap();
  h->Step();
  GameObject& stakes = *trap.deathPart;
  EXPECT_FALSE(stakes.activeSelf());
  GameObject& hero = Body("Hero", "PlayerBody", {0, 0.5f}, {0.5f, 0.6f});
  h->Step(2);
  EXPECT_TRUE(trap.isPush);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_TRAP_HIT), 1);
  // The hero leaves before the delay is over, which shows that the spring needs no lasting
  // contact.
  hero.transform().SetPosition({0, 5, 0});
  h->Step(50);  // 0.85 s
  EXPECT_FALSE(trap.isSpring);
  // At the same pace these frames add about 0.2 s, so the delay has to end between roughly 0.85 s
  // and 1.05 s.
  h->Step(12);
  EXPECT_TRUE(trap.isSpring);
  EXPECT_TRUE(stakes.activeSelf());
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_WOOD_TRAP_ON), 1);
  // Spent: stepping on it again fires nothing.
  hero.transform().SetPosition({0, 0.5f, 0});
  // Longer than the 62 frames the first firing was given, so a second spring would have been heard
  // by now.
  h->Step(80);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_TRAP_HIT), 1);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_WOOD_TRAP_ON), 1);
}

}  // namespace
