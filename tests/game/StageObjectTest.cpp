// The stage objects of a stage map: magic stones, the clear gate, reset
// areas, deadly areas, the start marker and the stage-object base.
#include <gtest/gtest.h>

#include "StageTestFixture.h"
#include "engine/core/Layers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/MagicStone.h"
#include "game/stage/ObjectResetArea.h"
#include "game/stage/StageClearGate.h"
#include "game/stage/StageDeathObject.h"
#include "game/stage/StageStartPosition.h"

using engine::Vec3;
using game::ObjectDirectionType;
using game::PlayStatusType;
using stagetest::StageFixture;

namespace {

class StageObjectTest : public StageFixture {};

/// A stage object that counts what the stage and others asked of it.
class CountingObject : public game::StageObject {
 public:
  void TriggerEvent(game::TriggerEventType type) override {
    ++events;
    last = type;
    StageObject::TriggerEvent(type);
  }
  int events = 0;
  game::TriggerEventType last = game::TriggerEventType::EnemyPlayerAttack;
};

}  // namespace

TEST_F(StageObjectTest, AStoneTouchedByBothPlayerCollidersInOneStepCountsOnce) {
  auto& stone = Area<game::MagicStone>("Stone", {0, 0.6f}, {0.8f, 0.8f});
  auto& visible = h->Create("direction", &stone.transform());
  stone.directionTr = &visible.transform();
  stone.myType = game::MagicStoneType::Fire;
  h->Step();        // the stone's start-up hook finds its collider
  Hero({0, 0.6f});  // both colliders overlap the stone from the first step on
  h->Step(3);

  EXPECT_EQ(gm().GetCurrentGetStone(), 1);
  EXPECT_EQ(gm().GetCurrentMagicStoneType(), game::MagicStoneType::Fire);
  EXPECT_EQ(CallCount("Stones1"), 1);
  EXPECT_EQ(CallCount("Stones2"), 0);
  EXPECT_TRUE(stone.isHit);
  EXPECT_FALSE(visible.activeSelf());
  ASSERT_TRUE(stone.myCol);
  EXPECT_FALSE(stone.myCol->enabled());
  EXPECT_EQ(Events("sound").size(), 1u);
  EXPECT_EQ(Events("vibration").size(), 1u);
}

TEST_F(StageObjectTest, AStoneTouchingTheHeroInItsVeryFirstFrameCountsOnce) {
  // The physics step of a frame comes before the start-up hooks: the stone
  // laid on the hero is touched before its own start-up has run.
  auto& stone = Area<game::MagicStone>("Stone", {0, 0.6f}, {0.8f, 0.8f});
  auto& visible = h->Create("direction", &stone.transform());
  stone.directionTr = &visible.transform();
  engine::GameObject& hero = Hero({0, 0.6f});
  h->Step();
  EXPECT_EQ(gm().GetCurrentGetStone(), 1);
  EXPECT_TRUE(stone.isHit);
  ASSERT_TRUE(stone.myCol);
  EXPECT_FALSE(stone.myCol->enabled());

  // Leaving the stone and coming back, frame after frame, takes nothing more.
  for (int i = 0; i < 4; ++i) {
    hero.transform().SetPosition({3, 0.6f, 0});
    h->Step(2);
    hero.transform().SetPosition({0, 0.6f, 0});
    h->Step(2);
  }
  EXPECT_EQ(gm().GetCurrentGetStone(), 1);
  EXPECT_EQ(CallCount("Stones1"), 1);
  EXPECT_EQ(CallCount("Stones2"), 0);
  EXPECT_EQ(Events("sound").size(), 1u);
}

TEST_F(StageObjectTest, AStoneIsTakenByEitherColliderButNotOutsidePlay) {
  struct Case {
    const char* tag;
    PlayStatusType status;
    int stones;
  } cases[] = {{"Player", PlayStatusType::Play, 1},
               {"PlayerBody", PlayStatusType::Play, 1},
               {"Enemy", PlayStatusType::Play, 0},
               {"Player", PlayStatusType::GameOver, 0},
               {"PlayerBody", PlayStatusType::Clear, 0}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " in " + game::ToString(c.status));
    gm().CurrentGetStoneReset();
    gm().SetCurrentPlayStatusType(c.status);
    auto& stone = Area<game::MagicStone>("Stone", {x, 0}, {0.8f, 0.8f});
    h->Step();
    Body("Toucher", c.tag, {x, 0});
    h->Step(2);
    EXPECT_EQ(gm().GetCurrentGetStone(), c.stones);
    EXPECT_EQ(stone.isHit, c.stones == 1);
    x += 10;
  }
}

TEST_F(StageObjectTest, TheClearGateIgnoresPlayerBodyAndFiresOnceForThePlayer) {
  auto& gate = Area<game::StageClearGate>("Gate", {0, 1}, {1, 2});
  auto& body = Body("SecondCollider", "PlayerBody", {0, 1});
  h->Step(3);
  EXPECT_FALSE(gate.isClear);
  EXPECT_EQ(Status(), PlayStatusType::Play);
  EXPECT_EQ(CallCount("SetClearPopupOpen"), 0);

  engine::Destroy(body);
  Body("MainCollider", "Player", {0, 1});
  h->Step(3);
  EXPECT_TRUE(gate.isClear);
  EXPECT_EQ(Status(), PlayStatusType::Clear);
  EXPECT_EQ(CallCount("SetClearPopupOpen"), 1);
  auto sounds = Events("sound");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front()["id"], game::Const::SOUND_CLIP_STAGE_CLEAR);

  // Leaving and entering again after it fired, even back in Play, does nothing.
  gm().SetCurrentPlayStatusType(PlayStatusType::Play);
  Body("Again", "Player", {0, 1});
  h->Step(3);
  EXPECT_EQ(Status(), PlayStatusType::Play);
  EXPECT_EQ(CallCount("SetClearPopupOpen"), 1);
}

TEST_F(StageObjectTest, APlayerAlreadyInsideAResetAreaDiesAtOnce) {
  auto& area = Area<game::ObjectResetArea>("ResetArea", {0, 0}, {4, 4});
  Hero({0, 0});
  h->Step(2);
  EXPECT_EQ(Status(), PlayStatusType::GameOver);
  EXPECT_EQ(CallCount("SetGameOverPlayerAnimation"), 1);
  (void)area;
}

TEST_F(StageObjectTest, AResetAreaKillsAPlayerStayingInsideOncePlayResumes) {
  // The player is inside while the stage is still being rebuilt: the entry
  // is ignored, and the first step in Play kills it all the same.
  gm().SetCurrentPlayStatusType(PlayStatusType::Retry);
  Area<game::ObjectResetArea>("ResetArea", {0, 0}, {4, 4});
  Body("Hero", "Player", {0, 0});
  h->Step(3);
  EXPECT_EQ(Status(), PlayStatusType::Retry);
  gm().SetCurrentPlayStatusType(PlayStatusType::Play);
  h->Step();
  EXPECT_EQ(Status(), PlayStatusType::GameOver);
}

TEST_F(StageObjectTest, AResetAreaSendsDeadlyStageObjectsBackAndIgnoresThoseWithout) {
  Area<game::ObjectResetArea>("ResetArea", {0, 0}, {4, 4});
  auto& rock = Body("Rock", "DeathObject", {0, 0}, {1, 1});
  auto& counter = rock.AddComponent<CountingObject>();
  Body("Loose", "DeathObject", {1, 1}, {0.5f, 0.5f});  // no stage object: nothing happens
  h->Step(2);
  EXPECT_EQ(counter.events, 1);
  EXPECT_EQ(counter.last, game::TriggerEventType::ResetPosition);
  EXPECT_FALSE(rock.activeSelf());  // the base reaction: out for the rest of the attempt
  EXPECT_EQ(Status(), PlayStatusType::Play);
}

TEST_F(StageObjectTest, AResetAreaLeavesThePlatformOfADeadlyChildAlone) {
  Area<game::ObjectResetArea>("ResetArea", {0, 0}, {4, 4});
  // A platform outside the area carrying a row of needles that reaches into it.
  auto& platform = Body("Platform", "Flat", {3, 0}, {1, 0.5f});
  auto& carrier = platform.AddComponent<CountingObject>();
  auto& needles = h->Create("Needles", &platform.transform());
  needles.SetTag("DeathObject");
  needles.transform().SetLocalPosition({-1.5f, 0, 0});
  needles.AddComponent<engine::BoxCollider2D>().size = {1, 0.3f};
  // A needle child that is a stage object of its own is sent back by itself.
  auto& own = h->Create("OwnNeedle", &platform.transform());
  own.SetTag("DeathObject");
  own.transform().SetLocalPosition({-2.5f, 1, 0});
  own.AddComponent<engine::BoxCollider2D>().size = {0.3f, 0.3f};
  auto& ownObject = own.AddComponent<CountingObject>();
  h->Step(2);
  EXPECT_EQ(carrier.events, 0) << "the platform was switched off for its needles";
  EXPECT_TRUE(platform.activeSelf());
  EXPECT_EQ(ownObject.events, 1);
  EXPECT_EQ(ownObject.last, game::TriggerEventType::ResetPosition);
}

TEST_F(StageObjectTest, TheResetAreaTakesTheDrawnRectangle) {
  auto& go = h->Create("ResetArea");
  auto& sr = go.AddComponent<engine::SpriteRenderer>();
  sr.sprite = engine::Resources::Load<engine::Sprite>("Sprites/Stage/reset_area");
  ASSERT_TRUE(sr.sprite);
  sr.drawMode = engine::SpriteDrawMode::Sliced;
  sr.size = {3, 2};
  auto& box = go.AddComponent<engine::BoxCollider2D>();
  box.isTrigger = true;
  auto& area = go.AddComponent<game::ObjectResetArea>();
  h->Step();
  EXPECT_EQ(go.layer(), engine::Layers::NameToLayer("Guide"));
  EXPECT_EQ(box.size, (engine::Vec2{3, 2}));
  // The sprite sits on its pivot; the box covers exactly what is drawn.
  engine::Vec2 pivot = sr.sprite->pivot;
  EXPECT_FLOAT_EQ(box.offset.x, (0.5f - pivot.x) * 3);
  EXPECT_FLOAT_EQ(box.offset.y, (0.5f - pivot.y) * 2);
  EXPECT_EQ(area.col.Get(), &box);
}

TEST_F(StageObjectTest, DeadlyAreasKillEitherPlayerColliderDuringPlayOnly) {
  struct Case {
    const char* tag;
    PlayStatusType status;
    PlayStatusType after;
  } cases[] = {{"Player", PlayStatusType::Play, PlayStatusType::GameOver},
               {"PlayerBody", PlayStatusType::Play, PlayStatusType::GameOver},
               {"Enemy", PlayStatusType::Play, PlayStatusType::Play},
               {"Player", PlayStatusType::Clear, PlayStatusType::Clear}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    gm().SetCurrentPlayStatusType(c.status);
    Area<game::StageDeathObject>("Spikes", {x, 0}, {1, 1});
    Body("Toucher", c.tag, {x, 0});
    h->Step(2);
    EXPECT_EQ(Status(), c.after);
    x += 10;
  }
}

TEST_F(StageObjectTest, TheStartMarkerGivesItsPositionAndFacing) {
  struct Case {
    ObjectDirectionType dir;
    int facing;
  } cases[] = {{ObjectDirectionType::None, 1}, {ObjectDirectionType::Right, 1}, {ObjectDirectionType::Left, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(game::ToString(c.dir));
    auto& parent = h->Create("Layer");
    parent.transform().SetPosition({2, 3, 0});
    auto& go = h->Create("Start", &parent.transform());
    go.transform().SetLocalPosition({4, 1, 0});
    auto& marker = go.AddComponent<game::StageStartPosition>();
    marker.objDirType = c.dir;
    auto [pos, facing] = marker.GetPlayerStartInfo();
    EXPECT_EQ(pos, (Vec3{6, 4, 0}));
    EXPECT_EQ(facing, c.facing);
    EXPECT_EQ(go.layer(), engine::Layers::NameToLayer("Guide"));  // a guide: on the layer "Guide"
  }
}

TEST_F(StageObjectTest, TheBaseMirrorsForLeftOnlyAndDeactivatesOnAnyEvent) {
  auto& go = h->Create("Thing");
  auto& obj = go.AddComponent<game::StageObject>();
  obj.ChangeObjectDirectionType(ObjectDirectionType::Left, false);
  EXPECT_EQ(go.transform().localScale(), (Vec3{-1, 1, 1}));
  obj.ChangeObjectDirectionType(ObjectDirectionType::None, true);
  EXPECT_EQ(go.transform().localScale(), (Vec3{1, 1, 1}));
  obj.ChangeObjectDirectionType(ObjectDirectionType::Left, false);
  obj.ChangeObjectDirectionType(ObjectDirectionType::Right, false);
  EXPECT_EQ(go.transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(obj.objDirType, ObjectDirectionType::None);  // the facing field is not written
  obj.TriggerEvent(game::TriggerEventType::ArrowAttack);
  EXPECT_FALSE(go.activeSelf());
}
