// Breaking platforms and rolling rocks: the crack after 0.1 s in the area,
// summed over visits, the break on the next entry, the rock's start delay,
// its thud limit, the brittle rock's shatter and return, and reset areas.
#include <gtest/gtest.h>

#include "PlayerTestFixture.h"
#include "StageTestFixture.h"
#include "engine/io/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/BrokenFlat.h"
#include "game/stage/DungeonRockCircle.h"
#include "game/stage/MovingFlat.h"
#include "game/stage/MovingGuide.h"

using engine::Vec2;
using engine::Vec3;
using game::RockCircleType;

namespace {

// Runs platforms and rocks through the physics at 60 steps a second and checks their state,
// colliders and logged events. The visit table calls the platform's methods by hand in the order
// an area would, and the hero test then gets the same result from real landings. The rock tests
// share helpers that place a rock, lay ground and count sounds. Times in seconds are divided by
// this constant to get steps, and the cast drops any fraction.
constexpr float kFrame = 1.f / 60.f;

// ---- the breaking platform's rule, visit by visit -----------------------------------------------

struct VisitCase {
  const char* name;
  // Number of entries kept in stepGos. With three the platform can break, with two it stops at
  // cracked.
  int looks;
  std::vector<int> visits;  // physics steps spent in the area on each visit
  // 0 is whole, 1 cracked and 2 broken; it is also the index of the look that is shown.
  int hitCount;
  bool solid;
};

class BrokenFlatVisits : public stagetest::StageFixture, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(BrokenFlatVisits, CrackAfterATenthOfASecondInAllAndBreakOnTheNextEntry) {
  engine::GameObject* go = engine::Template::Instantiate("BrokenFlat", Vec3{0, 0, 0}, nullptr);
  ASSERT_NE(go, nullptr);
  auto& flat = *go->GetComponent<game::BrokenFlat>();
  // Shortens the template's list. A number above its own length would add empty entries, which the
  // loop at the end dereferences.
  flat.stepGos.resize(size_t(GetParam().looks));
  h->Step();
  for (int steps : GetParam().visits) {
    // What the area reports: the entry, then a stay each further step.
    flat.SetHitCount(nullptr);
    // The entry step counts towards the time as well. Visits of 3, 2 and 2 steps make 7 / 60 =
    // 0.117 s, enough to crack, while a single visit of 4 makes only 0.067 s.
    flat.BrokenTimer();
    h->Step();
    // Starts at 1 because the entry above has already used the visit's first step.
    for (int i = 1; i < steps; ++i) {
      flat.BrokenTimer();
      h->Step();
    }
  }
  EXPECT_EQ(flat.hitCount, GetParam().hitCount);
  EXPECT_EQ(flat.col->enabled(), GetParam().solid);
  // Exactly one look may be active, the one at hitCount; the others must be hidden.
  for (size_t i = 0; i < flat.stepGos.size(); ++i)
    EXPECT_EQ(flat.stepGos[i]->activeSelf(), int(i) == GetParam().hitCount) << "look " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenFlatVisits,
                         ::testing::Values(VisitCase{"TooShortToCrack", 3, {4}, 0, true},
                                           VisitCase{"OneStayCracks", 3, {12}, 1, true},
                                           VisitCase{"ShortVisitsAddUp", 3, {3, 2, 2}, 1, true},
                                           VisitCase{"ACrackedPlatformBreaksOnTheNextEntry", 3, {12, 1}, 2, false},
                                           VisitCase{"ABrokenPlatformStaysBroken", 3, {12, 1, 1, 1}, 2, false},
                                           VisitCase{"TwoLooksCrackButNeverBreak", 2, {12, 1, 1}, 1, true}),
                         [](const ::testing::TestParamInfo<VisitCase>& info) { return std::string(info.param.name); });

// ---- the breaking platform under the real hero -----------------------------------------------

class BrokenFlatHero : public playertest::PlayerFixture {};

TEST_F(BrokenFlatHero, TheHeroCracksItThenBreaksItOnTheNextLandingAndDropsThrough) {
  engine::GameObject* go = engine::Template::Instantiate("BrokenFlat", Vec3{0, 3, 0}, nullptr);
  ASSERT_NE(go, nullptr);
  auto& flat = *go->GetComponent<game::BrokenFlat>();
  Airborne({0, 3.6f, 0}, {0, 0}, 1);
  // Half a second covers the short fall and well over the 0.1 s of standing that cracks the
  // platform, yet without a new entry it must not break.
  h->Step(30);
  EXPECT_EQ(flat.hitCount, 1) << "cracked after standing on it";
  // The platform is at height 3, so the hero rests 0.25 above its origin.
  EXPECT_NEAR(player->transform().position().y, 3.25f, 0.02f);
  Airborne({0, 4.2f, 0}, {0, 0}, 1);  // off it, then down onto it again
  // About 1.7 s, time to land, break the platform and fall the three units to the floor.
  h->Step(100);
  EXPECT_EQ(flat.hitCount, 2);
  EXPECT_FALSE(flat.col->enabled());
  EXPECT_LT(player->transform().position().y, 0.1f) << "the hero fell through to the floor";
}

// ---- rolling rocks ------------------------------------------------------------------------------------

class RockTest : public stagetest::StageFixture {
 protected:
  // Kind and delay are set before any step runs, so the rock's first step already sees them.
  game::DungeonRockCircle& Rock(Vec3 at, RockCircleType type, float delay = 0) {
    engine::GameObject* go = engine::Template::Instantiate("DungeonRockCircle", at, nullptr);
    // EXPECT is used because ASSERT returns without a value, which a function returning a
    // reference does not allow.
    EXPECT_NE(go, nullptr);
    auto& rock = *go->GetComponent<game::DungeonRockCircle>();
    rock.rockType = type;
    rock.startDelay = delay;
    return rock;
  }
  engine::GameObject& Ground(Vec2 centre, Vec2 size, const char* tag = "Flat") {
    engine::GameObject& g = h->Create("Ground");
    g.SetTag(tag);
    g.transform().SetPosition({centre.x, centre.y, 0});
    g.AddComponent<engine::BoxCollider2D>().size = size;
    return g;
  }
  int Sounds(int id) const {
    int n = 0;
    // The comparison adds 1 for a matching id and 0 otherwise.
    for (auto& e : Events("sound")) n += e["id"] == id;
    return n;
  }
};

TEST_F(RockTest, ARockWithAStartDelayIsUnseenAndHarmlessUntilItDrops) {
  auto& rock = Rock({0, 2, 0}, RockCircleType::Normal, 3);
  Hero({0, 2});  // right where the rock waits
  // About 174 steps, just short of the 3 s delay; the 0.3 s further down carries the test past it.
  h->Step(int(2.9f / kFrame));
  EXPECT_FALSE(rock.isStart);
  EXPECT_FALSE(rock.sr->enabled());
  EXPECT_FALSE(rock.col->enabled());
  EXPECT_NEAR(rock.transform().position().y, 2, 1e-4f) << "it waits without falling";
  EXPECT_EQ(Status(), game::PlayStatusType::Play);
  h->Step(int(0.3f / kFrame));
  EXPECT_TRUE(rock.isStart);
  EXPECT_TRUE(rock.sr->enabled());
  EXPECT_EQ(Status(), game::PlayStatusType::GameOver) << "dropped onto the hero";
}

TEST_F(RockTest, ANormalRockRollingOverBumpsThudsAtMostTwiceASecond) {
  Ground({10, -0.5f}, {40, 1});
  // Each bump rises 0.1 above the ground, whose top is at 0. At 4 units a second the rock would
  // meet one every 0.7 / 4 = 0.175 s, far more often than it may thud.
  for (int i = 0; i < 16; ++i) Ground({1.f + float(i) * 0.7f, 0.05f}, {0.35f, 0.1f});  // bumps
  auto& rock = Rock({0, 0.6f, 0}, RockCircleType::Normal);
  h->Step();
  rock.rb->SetVelocity({4, 0});
  h->Step(2 * 60);
  EXPECT_GE(Sounds(3), 2);
  // Over 2 s that is one thud plus at most four more.
  EXPECT_LE(Sounds(3), 5) << "one thud, then at most one each 0.5 s";
}

TEST_F(RockTest, ABrittleRockShattersOnAMovingPlatformAndDropsAgainFromItsStart) {
  auto& guideGo = h->Create("Guide");
  auto& guide = guideGo.AddComponent<game::MovingGuide>();
  guide.points = {{0, 0}, {3, 0}};
  engine::GameObject* flatGo = engine::Template::Instantiate("MovingFlat", Vec3{0, 0, 0}, nullptr);
  auto& flat = *flatGo->GetComponent<game::MovingFlat>();
  flat.movingGuide = &guide;
  flat.moveSpeed = 1;
  auto& rock = Rock({0.5f, 3, 0}, RockCircleType::Broken);
  int shatteredAt = -1;
  for (int f = 0; f < 120 && shatteredAt < 0; ++f) {
    h->Step();
    // A rock still waiting for its start is hidden too, so isStart is needed to tell a shattered
    // one from it.
    if (rock.isStart && !rock.sr->enabled()) shatteredAt = f;
  }
  ASSERT_GE(shatteredAt, 0) << "it shattered on the platform";
  EXPECT_FALSE(rock.col->enabled());
  // About 33 steps. The 6 or so that follow reach 0.65 s, so the return must fall between these
  // two checks.
  h->Step(int(0.55f / kFrame));
  EXPECT_FALSE(rock.sr->enabled()) << "still gone at 0.55 s";
  h->Step(int(0.1f / kFrame));
  EXPECT_TRUE(rock.sr->enabled());
  EXPECT_TRUE(rock.col->enabled());
  EXPECT_NEAR(rock.transform().position().x, 0.5f, 0.05f);
  // The rock may already be falling again, so its height has some slack below the start at 3.
  EXPECT_GT(rock.transform().position().y, 2.8f) << "back at its start, dropping again";
}

struct KillCase {
  const char* name;
  RockCircleType type;
  int sound;  // what the rock plays after the kill
  bool staysShown;
};

class RockKills : public RockTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(RockKills, TheKillComesFirstThenTheRocksSound) {
  auto& rock = Rock({0, 3, 0}, GetParam().type);
  Hero({0, 1.5f});
  h->Step(40);
  EXPECT_EQ(Status(), game::PlayStatusType::GameOver);
  // -1 means not seen yet. The loop keeps the first position of each event, and since the trace is
  // in order, comparing positions compares times.
  long statusAt = -1, soundAt = -1;
  for (size_t i = 0; i < trace.size(); ++i) {
    if (statusAt < 0 && trace[i]["ev"] == "status") statusAt = long(i);
    if (soundAt < 0 && trace[i]["ev"] == "sound" && trace[i]["id"] == GetParam().sound) soundAt = long(i);
  }
  EXPECT_GE(statusAt, 0);
  // A sound that never came leaves -1 and fails here as well.
  EXPECT_GT(soundAt, statusAt);
  EXPECT_EQ(rock.sr->enabled(), GetParam().staysShown) << "a brittle rock shatters on the hero";
}

INSTANTIATE_TEST_SUITE_P(Table, RockKills,
                         ::testing::Values(KillCase{"NormalRockKeepsRolling", RockCircleType::Normal, 7, true},
                                           KillCase{"BrittleRockShatters", RockCircleType::Broken, 3, false}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(RockTest, AResetAreaSendsARockBackToItsStart) {
  Ground({0, -0.5f}, {40, 1});
  engine::GameObject* area = engine::Template::Instantiate("ObjectResetArea", Vec3{6, 0, 0}, nullptr);
  ASSERT_NE(area, nullptr);
  auto& rock = Rock({0, 0.5f, 0}, RockCircleType::Normal);
  h->Step();
  rock.rb->SetVelocity({5, 0});
  float farthest = 0, last = 0;
  int sentBack = 0;
  // 150 steps at 5 units a second cover 12.5 units. A lap is under 5.5, so there is room for two
  // returns.
  for (int i = 0; i < 150; ++i) {
    h->Step();
    const float x = rock.transform().position().x;
    farthest = std::max(farthest, x);
    // Rolling moves the rock only about 5 / 60 = 0.083 a step, so a jump back of more than 2 can
    // only be a reset.
    sentBack += x < last - 2;
    last = x;
    // Restores the forward speed lost to friction or a reset, and keeps the vertical speed so that
    // gravity still acts.
    rock.rb->SetVelocity({5, rock.rb->velocity().y});
  }
  EXPECT_LT(farthest, 5.5f) << "it never rolled into the area";
  EXPECT_GE(sentBack, 2) << "each time it reached the area it was back at its start";
}

}  // namespace
