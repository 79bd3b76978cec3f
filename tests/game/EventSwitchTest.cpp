// Floor switches and wall gates: what weighs on a switch, the staying
// switch's watch, arrows that stop on a switch without a sound, and the
// gates' travel, turn-arounds and ignored repeats.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyTestFixture.h"
#include "engine/io/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Const.h"
#include "game/enemy/Arrow.h"
#include "game/enemy/EnemyArcher.h"
#include "game/stage/DungeonEventSwitch.h"
#include "game/stage/DungeonWallGate.h"

using engine::GameObject;
using engine::Vec2;
using game::DungeonEventSwitch;
using game::DungeonSwitchType;
using game::DungeonWallGate;
using game::EventOperation;
using game::GateMoveType;

namespace {

constexpr float kFrame = 1.f / 60.f;

class EventFixture : public enemytest::EnemyFixture {
 protected:
  template <class T>
  T& Make(const char* kind, Vec2 at) {
    GameObject* go = engine::Template::Instantiate(kind, {at.x, at.y, 0}, nullptr);
    EXPECT_NE(go, nullptr);
    return *go->GetComponent<T>();
  }
  /// A switch on the floor at x 0 whose enter list opens `gate` and whose exit list shuts it.
  DungeonEventSwitch& Switch(DungeonSwitchType type, DungeonWallGate* gate = nullptr) {
    auto& s = Make<DungeonEventSwitch>("DungeonEventSwitch", {0, 0});
    s.switchType = type;
    if (gate) {
      s.enterActions.push_back({engine::Ref<GameObject>(&gate->gameObject()), EventOperation::EventGateOpen});
      s.exitActions.push_back({engine::Ref<GameObject>(&gate->gameObject()), EventOperation::EventGateClose});
    }
    return s;
  }
  int Sounds(int id) {
    int n = 0;
    for (auto& e : Events("sound")) n += e["id"] == id;
    return n;
  }
};

// ---- what weighs on a switch -------------------------------------------------------------

struct WeightCase {
  const char* name;
  const char* tag;
  bool presses;
};

class SwitchWeightTest : public EventFixture, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(SwitchWeightTest, OnlyTheFiveWeightsPressAnEnterSwitch) {
  auto& s = Switch(DungeonSwitchType::Enter);
  h->Step();
  EXPECT_FALSE(s.isPush);
  Body("Weight", GetParam().tag, {0, 0.4f}, {0.5f, 0.5f});
  h->Step(3);
  EXPECT_EQ(s.isPush, GetParam().presses);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_ENTER_SWITCH_PUSH), GetParam().presses ? 1 : 0);
  EXPECT_NEAR(s.switchTr->transform().localPosition().y, GetParam().presses ? 0.f : s.buttonOffsetY, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Tags, SwitchWeightTest,
                         ::testing::Values(WeightCase{"Player", "Player", true},
                                           WeightCase{"PlayerBody", "PlayerBody", true},
                                           WeightCase{"Enemy", "Enemy", true}, WeightCase{"EnemyDie", "EnemyDie", true},
                                           WeightCase{"Arrow", "Arrow", true}, WeightCase{"Flat", "Flat", false},
                                           WeightCase{"Untagged", "Untagged", false}),
                         [](const ::testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

TEST_F(EventFixture, ContactsOutsidePlayPressNothing) {
  auto& s = Switch(DungeonSwitchType::Enter);
  gm().SetCurrentPlayStatusType(game::PlayStatusType::Clear);
  Body("Hero", "Player", {0, 0.4f}, {0.5f, 0.5f});
  h->Step(3);
  EXPECT_FALSE(s.isPush);
}

TEST_F(EventFixture, AnArrowShotOntoAnEnterSwitchPressesItAndStopsThereWithoutAHitSound) {
  auto& archer = Spawn<game::EnemyArcher>("SkeletonArcher", {-30, 0});
  h->Step();
  auto& s = Switch(DungeonSwitchType::Enter);
  game::Arrow* arrow = archer.arrows[0].Get();
  ASSERT_NE(arrow, nullptr);
  arrow->SetFire({-3, 0.25f}, 1);
  Play(1);
  EXPECT_TRUE(s.isPush);
  EXPECT_TRUE(arrow->isHit);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_ENTER_SWITCH_PUSH), 1);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_ARROW_HIT), 0);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_ARROW_FIRE_HIT), 0);
}

TEST_F(EventFixture, AnEnterSwitchStaysDownWhenItsWeightLeaves) {
  auto& gate = Make<DungeonWallGate>("DungeonWallGate", {5, 1.5f});
  auto& s = Switch(DungeonSwitchType::Enter, &gate);
  GameObject& hero = Body("Hero", "Player", {0, 0.4f}, {0.5f, 0.5f});
  h->Step(3);
  ASSERT_TRUE(s.isPush);
  hero.transform().SetPosition({0, 5, 0});
  Play(0.5f);
  EXPECT_TRUE(s.isPush);
  EXPECT_FLOAT_EQ(gate.openPercent, 1);
}

// ---- the staying switch ------------------------------------------------------------------

TEST_F(EventFixture, AFallenEnemyKeepsAStaySwitchDownUntilItRisesAndWalksOff) {
  auto& gate = Make<DungeonWallGate>("DungeonWallGate", {5, 1.5f});
  auto& s = Switch(DungeonSwitchType::Stay, &gate);
  GameObject& enemy = Body("Enemy", "EnemyDie", {0, 0.3f}, {0.8f, 0.3f});
  Play(2);
  EXPECT_TRUE(s.isPush);
  EXPECT_FLOAT_EQ(gate.openPercent, 1);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_STAY_SWITCH_PUSH), 1);
  // It comes back to life: still a weight.
  enemy.SetTag("Enemy");
  Play(0.5f);
  EXPECT_TRUE(s.isPush);
  // It walks off: the switch comes up and its exit list shuts the gate.
  enemy.transform().SetPosition({3, 0.3f, 0});
  h->Step(2);
  EXPECT_FALSE(s.isPush);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_STAY_SWITCH_PULL), 1);
  EXPECT_TRUE(gate.isCloseStart);
  Play(0.3f);
  EXPECT_FLOAT_EQ(gate.openPercent, 0);
}

TEST_F(EventFixture, AHeroJumpingOffAStaySwitchReleasesItAtTheFirstCheckOutsideTheCastBox) {
  auto& gate = Make<DungeonWallGate>("DungeonWallGate", {5, 1.5f});
  auto& s = Switch(DungeonSwitchType::Stay, &gate);
  GameObject& hero = Body("Hero", "Player", {0, 0.6f}, {0.5f, 1.2f});  // feet on the floor
  Play(0.5f);
  ASSERT_TRUE(s.isPush);
  // The cast box covers the area (0..0.5) and half its height above: up to 0.75.
  hero.transform().SetPosition({0, 0.7f + 0.6f, 0});  // feet at 0.7: still inside
  h->Step(2);
  EXPECT_TRUE(s.isPush);
  hero.transform().SetPosition({0, 0.8f + 0.6f, 0});  // feet at 0.8: out
  h->Step();
  EXPECT_FALSE(s.isPush);
  EXPECT_TRUE(gate.isCloseStart) << "the exit list ran at that check";
  // Landing on it again presses it again.
  hero.transform().SetPosition({0, 0.6f, 0});
  h->Step(2);
  EXPECT_TRUE(s.isPush);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_STAY_SWITCH_PUSH), 2);
}

TEST_F(EventFixture, AnEnemyWalkingAsAKinematicBodyPressesASwitch) {
  // Enemies walk as kinematic bodies, and two bodies that are not dynamic
  // never meet: the switch's own body is what lets an enemy press it.
  auto& gate = Make<DungeonWallGate>("DungeonWallGate", {5, 1.5f});
  auto& s = Switch(DungeonSwitchType::Stay, &gate);
  GameObject& walker = Body("Walker", "Enemy", {-3, 0.5f}, {0.6f, 1.0f});
  walker.GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  Play(0.2f);
  EXPECT_FALSE(s.isPush);
  walker.transform().SetPosition({0, 0.5f, 0});
  Play(0.3f);
  EXPECT_TRUE(s.isPush);
  EXPECT_FLOAT_EQ(gate.openPercent, 1);
  walker.transform().SetPosition({3, 0.5f, 0});
  Play(0.3f);
  EXPECT_FALSE(s.isPush);
  EXPECT_FLOAT_EQ(gate.openPercent, 0);
}

// A Stay switch turned over (under a block, on a wall) watches the side its
// button faces: a weight lying in its area there holds it down without a
// single let-go (a watch looking the wrong way would let it up and press it
// again every frame), and it comes up once the weight is beyond the cast.
struct TurnedCase {
  const char* name;
  float degrees;
};

class TurnedStaySwitchTest : public EventFixture, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(TurnedStaySwitchTest, HoldsWhileAWeightLiesOnTheSideItsButtonFaces) {
  auto& s = Switch(DungeonSwitchType::Stay);
  s.transform().SetLocalRotation(GetParam().degrees);
  const float rad = GetParam().degrees * 3.14159265f / 180.f;
  const Vec2 up{-std::sin(rad), std::cos(rad)};
  auto along = [&](float d) { return engine::Vec3{up.x * d, up.y * d, 0}; };
  GameObject& weight = Body("Weight", "EnemyDie", {0, 0}, {0.3f, 0.3f});
  weight.transform().SetPosition(along(0.3f));
  Play(0.5f);
  EXPECT_TRUE(s.isPush);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_STAY_SWITCH_PUSH), 1) << "pressed once, never let go meanwhile";
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_STAY_SWITCH_PULL), 0);
  weight.transform().SetPosition(along(1.2f));
  h->Step(2);
  EXPECT_FALSE(s.isPush);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_STAY_SWITCH_PULL), 1);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedStaySwitchTest,
                         ::testing::Values(TurnedCase{"Upright", 0}, TurnedCase{"UpsideDown", 180},
                                           TurnedCase{"OnALeftWall", -90}, TurnedCase{"OnARightWall", 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventFixture, SetEventPressesASwitchFromOutsideAndRunsItsList) {
  auto& gate = Make<DungeonWallGate>("DungeonWallGate", {5, 1.5f});
  auto& s = Switch(DungeonSwitchType::Enter, &gate);
  h->Step();
  s.SetEvent();
  EXPECT_TRUE(s.isPush);
  EXPECT_TRUE(gate.isOpenStart);
}

// ---- gates -------------------------------------------------------------------------------

struct GateCase {
  const char* name;
  GateMoveType type;
  Vec2 travel;
  float angle;
};

class GateDirectionTest : public EventFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateDirectionTest, OpensGateSizeUnitsItsWayInASixthOfASecond) {
  const GateCase& c = GetParam();
  auto& gate = Make<DungeonWallGate>("DungeonWallGate", {5, 2});
  gate.gateMoveType = c.type;
  h->Step();
  EXPECT_NEAR(gate.gateTr->transform().rotation(), c.angle, 1e-4f);
  gate.EventGateOpen();  // places it at once, then 0.1 a frame
  h->Step(5);
  EXPECT_NEAR(gate.openPercent, 0.5f, 1e-4f);
  h->Step(5);
  EXPECT_FLOAT_EQ(gate.openPercent, 1);
  const engine::Vec3 p = gate.gateTr->transform().position();
  EXPECT_NEAR(p.x, 5 + c.travel.x, 1e-4f);
  EXPECT_NEAR(p.y, 2 + c.travel.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Directions, GateDirectionTest,
                         ::testing::Values(GateCase{"Up", GateMoveType::Up, {0, 3}, 0},
                                           GateCase{"Down", GateMoveType::Down, {0, -3}, 0},
                                           GateCase{"Left", GateMoveType::Left, {-3, 0}, -90},
                                           GateCase{"Right", GateMoveType::Right, {3, 0}, -90}),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(EventFixture, OpeningAnOpenGateDoesNothingAndPlaysNoSound) {
  auto& gate = Make<DungeonWallGate>("DungeonWallGate", {5, 2});
  h->Step();
  gate.EventGateOpen();
  gate.EventGateOpen();  // again while it opens: ignored
  Play(0.5f);
  ASSERT_FLOAT_EQ(gate.openPercent, 1);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_GATE_OPEN_AND_CLOSE), 1);
  gate.isOpenStart = false;  // even without its flag, an open gate stays
  gate.EventGateOpen();
  h->Step();
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_GATE_OPEN_AND_CLOSE), 1);
  EXPECT_FLOAT_EQ(gate.openPercent, 1);
  // Shutting a shut gate is ignored just the same.
  auto& shut = Make<DungeonWallGate>("DungeonWallGate", {9, 2});
  h->Step();
  shut.EventGateClose();
  h->Step();
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_GATE_OPEN_AND_CLOSE), 1);
  EXPECT_FALSE(shut.isCloseStart);
}

TEST_F(EventFixture, AGateAskedToCloseWhileHalfOpenTurnsBackAndIsShutAfterATwelfthOfASecond) {
  auto& gate = Make<DungeonWallGate>("DungeonWallGate", {5, 2});
  h->Step();
  gate.EventGateOpen();
  h->Step(5);  // five steps of 1/60 s: half open
  ASSERT_NEAR(gate.openPercent, 0.5f, 1e-4f);
  gate.EventGateClose();
  h->Step(4);
  EXPECT_NEAR(gate.openPercent, 0.1f, 1e-4f) << "turned back from where it stood";
  h->Step();
  EXPECT_FLOAT_EQ(gate.openPercent, 0);  // 1/12 s of closing steps
  EXPECT_NEAR(gate.gateTr->transform().position().y, 2, 1e-4f);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_COMMON_GATE_OPEN_AND_CLOSE), 2);
}

TEST_F(EventFixture, TouchingTheGateKillsTheHero) {
  Make<DungeonWallGate>("DungeonWallGate", {5, 2});
  Hero({5.6f, 2});
  h->Step(3);
  EXPECT_EQ(CallCount("GameOver") + (Status() == game::PlayStatusType::Play ? 0 : 1) > 0, true);
  EXPECT_EQ(Sounds(game::Const::SOUND_CLIP_ENEMY_ATTACK), 1);
}

// ---- the wiring's operations ---------------------------------------------------------------

TEST(EventOperationTest, TheThreeOperationsAreKnownByTheirNamesAndNothingElse) {
  EventOperation op{};
  EXPECT_TRUE(DungeonEventSwitch::ParseOperation("EventGateOpen", op));
  EXPECT_EQ(op, EventOperation::EventGateOpen);
  EXPECT_TRUE(DungeonEventSwitch::ParseOperation("EventGateClose", op));
  EXPECT_EQ(op, EventOperation::EventGateClose);
  EXPECT_TRUE(DungeonEventSwitch::ParseOperation("SetEvent", op));
  EXPECT_EQ(op, EventOperation::SetEvent);
  for (const char* bad : {"", "eventgateopen", "Remove", "EventGateOpen "})
    EXPECT_FALSE(DungeonEventSwitch::ParseOperation(bad, op)) << bad;
}

}  // namespace
