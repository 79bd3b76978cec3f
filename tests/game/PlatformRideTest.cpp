// The carrying rule of the riding platforms, with the real hero: a landing
// on the top face rides, a touch from the side or below does not, the ride
// holds across a rest, and a flowing platform lets go when it starts over.
#include <gtest/gtest.h>

#include "PlayerTestFixture.h"
#include "engine/io/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/FlowPlat.h"
#include "game/stage/GrowFlat.h"
#include "game/stage/GrowFlatCol.h"
#include "game/stage/GrowNeedle.h"
#include "game/stage/GrowNeedleBaseFlat.h"
#include "game/stage/MovingFlat.h"
#include "game/stage/MovingGuide.h"

using engine::Vec2;
using engine::Vec3;

namespace {

class PlatformRideTest : public playertest::PlayerFixture {
 protected:
  game::MovingGuide& Guide(std::vector<Vec2> points) {
    auto& go = h->Create("Guide");
    auto& guide = go.AddComponent<game::MovingGuide>();
    guide.points = std::move(points);
    return guide;
  }
  template <class T>
  T& Platform(const char* kind, std::vector<Vec2> points, float speed) {
    engine::GameObject* go = engine::Template::Instantiate(kind, Vec3{points[0].x, points[0].y, 0}, nullptr);
    EXPECT_NE(go, nullptr);
    T& p = *go->GetComponent<T>();
    p.movingGuide = &Guide(std::move(points));
    p.moveSpeed = speed;
    return p;
  }
  bool Rides(const engine::Component& platform) const { return player->transform().parent() == &platform.transform(); }
};

struct Approach {
  const char* name;
  Vec3 from;      // the hero's feet, world units (the platform is 3 x 0.5 at (0, 3))
  Vec2 velocity;  // units per second
  bool carried;
};

class PlatformApproaches : public PlatformRideTest, public ::testing::WithParamInterface<Approach> {};

TEST_P(PlatformApproaches, OnlyALandingOnTheTopFaceRides) {
  auto& flat = Platform<game::MovingFlat>("MovingFlat", {{0, 3}, {0.5f, 3}}, 0.1f);
  Airborne(GetParam().from, GetParam().velocity, GetParam().velocity.x < 0 ? -1 : 1);
  bool everRode = false;
  for (int i = 0; i < 45; ++i) {
    h->Step();
    everRode = everRode || flat.ride.IsRiding();
  }
  EXPECT_EQ(everRode, GetParam().carried);
  EXPECT_EQ(Rides(flat), GetParam().carried);
}

INSTANTIATE_TEST_SUITE_P(Table, PlatformApproaches,
                         ::testing::Values(Approach{"FromAbove", {0.3f, 4.2f, 0}, {0, 0}, true},
                                           Approach{"FromAboveNearTheEdge", {1.3f, 4.2f, 0}, {0, 0}, true},
                                           Approach{"FromTheLeftSide", {-3, 2.5f, 0}, {8, 1}, false},
                                           Approach{"FromTheRightSide", {3, 2.5f, 0}, {-8, 1}, false},
                                           Approach{"FromBelow", {0.2f, 0.8f, 0}, {0, 6}, false}),
                         [](const ::testing::TestParamInfo<Approach>& info) { return std::string(info.param.name); });

TEST_F(PlatformRideTest, TheRiderIsCarriedAcrossAWholeLegAndItsRest) {
  // 0 -> 1 along 3 units at 2 units per second (1.5 s), then a rest of 1 s, then back.
  auto& flat = Platform<game::MovingFlat>("MovingFlat", {{0, 3}, {3, 3}}, 2);
  Airborne({0, 3.6f, 0}, {0, 0}, 1);
  for (int i = 0; i < 40 && !flat.ride.IsRiding(); ++i) h->Step();
  ASSERT_TRUE(flat.ride.IsRiding());
  const float offset = player->transform().position().x - flat.transform().position().x;
  const float feet = player->transform().position().y - flat.transform().position().y;
  float maxSink = 0, maxOffsetDrift = 0;
  for (int i = 0; i < 150; ++i) {  // 2.5 s: the rest of the leg, the rest and the start back
    h->Step();
    ASSERT_TRUE(Rides(flat)) << "frame " << i;
    const Vec3 hero = player->transform().position(), p = flat.transform().position();
    maxOffsetDrift = std::max(maxOffsetDrift, std::abs(hero.x - p.x - offset));
    maxSink = std::max(maxSink, feet - (hero.y - p.y));
  }
  EXPECT_LT(maxOffsetDrift, 0.01f);
  EXPECT_LT(maxSink, 0.02f) << "the hero sinks into the platform";
  EXPECT_TRUE(player->GetIsGround());
}

struct RideSpeed {
  const char* name;
  Vec2 leg;     // from the first point to the second, world units
  float speed;  // units per second
};

class RideSpeeds : public PlatformRideTest, public ::testing::WithParamInterface<RideSpeed> {};

// Every direction and speed a layout may give: the rider neither sinks into
// the platform nor comes loose from it, legs and rests alike.
TEST_P(RideSpeeds, TheRiderStaysOnTheTopFaceWithoutSinkingOrComingLoose) {
  const Vec2 from{0, 4};
  auto& flat = Platform<game::MovingFlat>("MovingFlat", {from, from + GetParam().leg}, GetParam().speed);
  Airborne({0.5f, 4.3f, 0}, {0, 0}, 1);  // just above it, so even a fast one is caught
  for (int i = 0; i < 60 && !flat.ride.IsRiding(); ++i) h->Step();
  ASSERT_TRUE(flat.ride.IsRiding());
  const float legTime = GetParam().leg.Length() / GetParam().speed;
  float worstSink = 0, worstLift = 0;
  for (int i = 0; i < int((2 * legTime + 2.5f) * 60); ++i) {  // there, rest, back, rest
    h->Step();
    ASSERT_TRUE(Rides(flat)) << "came loose at frame " << i;
    const float gap = player->transform().position().y - (flat.transform().position().y + 0.25f);
    worstSink = std::max(worstSink, -gap);
    worstLift = std::max(worstLift, gap);
  }
  EXPECT_LT(worstSink, 0.02f);
  EXPECT_LT(worstLift, 0.05f);
  EXPECT_TRUE(player->GetIsGround());
}

INSTANTIATE_TEST_SUITE_P(Table, RideSpeeds,
                         ::testing::Values(RideSpeed{"SideSlow", {4, 0}, 1}, RideSpeed{"SideFast", {6, 0}, 8},
                                           RideSpeed{"UpAndDownSlow", {0, 3}, 1}, RideSpeed{"UpAndDown", {0, 3}, 2},
                                           RideSpeed{"UpAndDownFast", {0, 4}, 6}, RideSpeed{"Slanted", {4, 3}, 4}),
                         [](const ::testing::TestParamInfo<RideSpeed>& info) { return std::string(info.param.name); });

TEST_F(PlatformRideTest, AFlowingPlatformLetsItsRiderGoWhenItStartsOver) {
  auto& flow = Platform<game::FlowPlat>("FlowPlat", {{0, 3}, {3, 3}}, 2);
  Airborne({0, 3.6f, 0}, {0, 0}, 1);
  for (int i = 0; i < 40 && !flow.ride.IsRiding(); ++i) h->Step();
  ASSERT_TRUE(flow.ride.IsRiding());
  ASSERT_TRUE(Rides(flow));
  while (flow.transform().position().x < 2.9f) h->Step();
  for (int i = 0; i < 10; ++i) h->Step();  // the end of the path and the jump back to its start
  EXPECT_LT(flow.transform().position().x, 1.f);
  EXPECT_FALSE(flow.ride.IsRiding());
  EXPECT_FALSE(Rides(flow));
  EXPECT_GT(player->transform().position().x, 2.f) << "the hero stays where the platform left it";
}

TEST_F(PlatformRideTest, ALandingAfterLeavingTheTopRegistersTheRideAgain) {
  auto& flat = Platform<game::MovingFlat>("MovingFlat", {{0, 3}, {0.5f, 3}}, 0.1f);
  Airborne({0, 3.6f, 0}, {0, 0}, 1);
  for (int i = 0; i < 20; ++i) h->Step();
  ASSERT_TRUE(flat.ride.IsRiding());
  player->SetDefaultParent();
  Airborne({0, 4.5f, 0}, {0, 0}, 1);  // lifted off: the contact ends
  h->Step(3);
  EXPECT_FALSE(flat.ride.IsRiding());
  for (int i = 0; i < 40; ++i) h->Step();
  EXPECT_TRUE(flat.ride.IsRiding());
  EXPECT_TRUE(Rides(flat));
}

struct ColumnSpot {
  const char* name;
  float dx;  // from the column's middle; the column is 2 units wide
};

class ColumnRides : public PlatformRideTest, public ::testing::WithParamInterface<ColumnSpot> {};

TEST_P(ColumnRides, AHeroAnywhereOnAGrowingColumnIsCarriedUpAndDown) {
  engine::GameObject* go = engine::Template::Instantiate("GrowFlat", Vec3{5, 0, 0}, nullptr);
  ASSERT_NE(go, nullptr);
  auto& column = *go->GetComponent<game::GrowFlat>();
  column.targetHeight = 3;
  column.startType = game::GrowFlatStartType::Down;  // rests 2 s at its lowest first
  Airborne({5 + GetParam().dx, 1.5f, 0}, {0, 0}, 1);
  h->Step(60);
  auto* ride = go->transform().Find("top/ride")->gameObject().GetComponent<game::GrowFlatCol>();
  ASSERT_TRUE(ride->ride.IsRiding());
  float worst = 0;
  for (int i = 0; i < 5 * 60; ++i) {  // up in 1 s, 2 s of rest, down in 1 s
    h->Step();
    const float top = column.directionTr->transform().position().y;
    worst = std::max(worst, std::abs(player->transform().position().y - top));
  }
  EXPECT_LT(worst, 0.12f) << "the hero's feet stay on the top";
  EXPECT_NEAR(player->transform().position().x, 5 + GetParam().dx, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Table, ColumnRides,
                         ::testing::Values(ColumnSpot{"Middle", 0}, ColumnSpot{"NearTheLeftEdge", -0.85f},
                                           ColumnSpot{"NearTheRightEdge", 0.85f}),
                         [](const ::testing::TestParamInfo<ColumnSpot>& info) { return std::string(info.param.name); });

struct NeedleDungeon {
  const char* name;
  int dungeon;
  int standing;  // needles standing after three jumps
};

class NeedleJumps : public PlatformRideTest, public ::testing::WithParamInterface<NeedleDungeon> {};

TEST_P(NeedleJumps, ThreeQuickJumpsFromANeedleGround) {
  gm().SetCurrentDungeonID(GetParam().dungeon, true);
  player->currentDungeonID = GetParam().dungeon;
  engine::GameObject* go = engine::Template::Instantiate("GrowNeedleBaseFlat", Vec3{0, 0.5f, 0}, nullptr);
  ASSERT_NE(go, nullptr);
  go->GetComponent<engine::BoxCollider2D>()->size = {16, 1};
  go->GetComponent<engine::SpriteRenderer>()->size = {16, 1};
  auto& ground = *go->GetComponent<game::GrowNeedleBaseFlat>();
  Place({-3, 1, 0});
  for (int jump = 0; jump < 3; ++jump) {
    ASSERT_TRUE(player->GetIsGround()) << "jump " << jump;
    DragAt(-120, 80);  // up and to the right, a short hop
    for (int i = 0; i < 120 && !player->GetIsGround(); ++i) Idle();
    Idle(2);
  }
  Idle(60);
  int standing = 0;
  for (auto& n : ground.needles) standing += n->gameObject().activeSelf();
  EXPECT_EQ(standing, GetParam().standing);
  EXPECT_EQ(gm().GetCurrentPlayStatusType(), game::PlayStatusType::Play) << "the hero never lands on a needle";
}

INSTANTIATE_TEST_SUITE_P(Table, NeedleJumps,
                         ::testing::Values(NeedleDungeon{"SecondDungeonLeavesTwo", 1, 2},
                                           NeedleDungeon{"FirstDungeonGrowsNone", 0, 0}),
                         [](const ::testing::TestParamInfo<NeedleDungeon>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
