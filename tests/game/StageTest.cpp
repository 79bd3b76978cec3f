// The stage root: collecting its stage objects (inactive ones too), the
// start of an attempt, the layer and minimap set-up at the end of that
// frame, and the end of the attempt.
#include <gtest/gtest.h>

#include <vector>

#include "StageTestFixture.h"
#include "engine/core/Layers.h"
#include "engine/io/TiledMap.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"
#include "game/stage/MagicStone.h"
#include "game/stage/Stage.h"
#include "game/stage/StageDeathObject.h"
#include "game/stage/StageStartPosition.h"
#include "game/stage/TutorialSign.h"

using engine::GameObject;
using engine::Vec2;
using stagetest::StageFixture;

namespace {

// One list shared by all noting objects, so that it holds the order of calls between objects and
// not just the calls of one.
std::vector<std::string> gLog;

/// A stage object that notes the stage's calls by its object's name.
class NotingObject : public game::StageObject {
 public:
  void Init() override { gLog.push_back("Init:" + gameObject().name()); }
  void Remove() override {
    gLog.push_back("Remove:" + gameObject().name());
    // The inherited removal still runs after the note, so the object is noted without losing what
    // a stage object normally does when it is removed.
    StageObject::Remove();
  }
};

class StageTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The list outlives a test, so the notes of an earlier one would otherwise stand before those
    // of this one.
    gLog.clear();
  }
  GameObject* Find(GameObject& root, const std::string& name) {
    GameObject* found = nullptr;
    root.ForEachInTree([&](GameObject& g) {
      // The walk goes on after a match, so the first check keeps the earliest object in tree
      // order. Objects already destroyed but still in the tree are passed over. The result is null
      // when nothing fits, which the tests use to show that an object is absent.
      if (!found && g.name() == name && !g.IsDestroyed()) found = &g;
    });
    return found;
  }
  /// The test map, built as the stage scene builds a stage.
  game::Stage& BuildTestStage() {
    GameObject* root = engine::TiledMap::Instantiate("stages/StageTest");
    // These checks are EXPECT because GoogleTest's ASSERT can stand only in a function that
    // returns void.
    EXPECT_NE(root, nullptr);
    game::Stage* stage = root ? root->GetComponent<game::Stage>() : nullptr;
    EXPECT_NE(stage, nullptr);
    return *stage;
  }
};

}  // namespace

TEST_F(StageTest, InactiveStageObjectsAreCollectedInitialisedAndRemovedInTreeOrder) {
  // Held outside the block because the references made inside end with it, while the stage can be
  // examined only after the scope has closed.
  GameObject* rootPtr = nullptr;
  {
    engine::ConstructionScope scope;  // as a map arrives: the tree first, then Awake
    GameObject& root = h->Create("D_9_S_9");
    rootPtr = &root;
    auto& a = h->Create("a", &root.transform());
    a.AddComponent<NotingObject>();
    auto& off = h->Create("off", &root.transform());
    off.AddComponent<NotingObject>();
    // Its child "under_off" stays active itself and is inactive only through this parent, so both
    // kinds of inactive object are covered.
    off.SetActive(false);
    h->Create("under_off", &off.transform()).AddComponent<NotingObject>();
    // Made last but placed under "a", so it must come second in the log. An order by creation
    // would put it fourth.
    h->Create("b", &a.transform()).AddComponent<NotingObject>();
    // The two pins span the stage's area: from (1, 2) to (21, 32) the size is (20, 30), and the
    // centre is (1 + 10, 2 + 15) = (11, 17).
    h->Create("start_pin", &root.transform()).transform().SetLocalPosition({1, 2, 0});
    h->Create("end_pin", &root.transform()).transform().SetLocalPosition({21, 32, 0});
    root.AddComponent<game::Stage>();
  }
  game::Stage& stage = *rootPtr->GetComponent<game::Stage>();
  ASSERT_EQ(stage.GetStageObjects().size(), 4u);
  EXPECT_EQ(stage.GetRectPoint(), (Vec2{1, 2}));
  EXPECT_EQ(stage.GetRectSize(), (Vec2{20, 30}));
  EXPECT_EQ(stage.GetCenterPoint(), (Vec2{11, 17}));

  {
    test::LogCapture log;  // this stage has no start marker and no camera bounds
    // Both missing parts are reported in the log, and the call still goes on to initialise the
    // stage objects, as the four Init notes below show.
    stage.StageInit();
    EXPECT_TRUE(log.Contains("startPositionGuid"));
    EXPECT_TRUE(log.Contains("cameraLimitCol"));
  }
  stage.StageRemove();
  using V = std::vector<std::string>;
  // Depth first, with a parent before its children, and removal in the same order as
  // initialisation, not reversed.
  EXPECT_EQ(gLog, (V{"Init:a", "Init:b", "Init:off", "Init:under_off", "Remove:a", "Remove:b", "Remove:off",
                     "Remove:under_off"}));
  // The reference is taken before the step because a plain pointer could not tell afterwards that
  // the object is gone. StageRemove has been called, but the destruction is looked for after the
  // frame.
  engine::Ref<GameObject> root(rootPtr);
  h->Step();
  EXPECT_FALSE(root);
}

TEST_F(StageTest, TheTestMapGivesItsStartFacingBoundsAndStageObjects) {
  game::Stage& stage = BuildTestStage();
  EXPECT_EQ(stage.GetRectPoint(), (Vec2{0, 0}));
  EXPECT_EQ(stage.GetRectSize(), (Vec2{40, 14}));
  // start marker, three stones, the gate, the deadly tiles and the reset area
  EXPECT_EQ(stage.GetStageObjects().size(), 7u);
  auto info = stage.StageInit();
  EXPECT_EQ(info.position.xy(), (Vec2{4, 2}));
  EXPECT_EQ(info.direction, 1);
  // A fatal check, since the next line reads through the pointer. The same holds for the counts of
  // stones and signs before they are indexed.
  ASSERT_NE(info.cameraLimitCol, nullptr);
  EXPECT_EQ(info.cameraLimitCol->WorldPoints().size(), 4u);
  auto stones = stage.gameObject().GetComponentsInChildren<game::MagicStone>();
  ASSERT_EQ(stones.size(), 3u);
  // The index relies on the stones coming in tree order, so reordering them in the test map would
  // change which one is read here.
  EXPECT_EQ(stones[1]->myType, game::MagicStoneType::Fire);
  EXPECT_TRUE(stones[0]->directionTr);
  auto signs = stage.gameObject().GetComponentsInChildren<game::TutorialSign>();
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0]->GetTutorialID(), 0);
  EXPECT_EQ(signs[0]->gameObject().tag(), "TutorialSign");
}

TEST_F(StageTest, AtTheEndOfTheFirstFrameTilemapsTakeTheirLayersAndMinimapCopies) {
  game::Stage& stage = BuildTestStage();
  GameObject& root = stage.gameObject();
  // The originals are looked up before the step and the same pointers are used after it: the
  // set-up changes these objects in place and adds the copies beside them.
  GameObject* base = Find(root, "Base");
  GameObject* death = Find(root, "DeathObject");
  ASSERT_TRUE(base && death);
  stage.StageInit();
  EXPECT_EQ(Find(root, "Base_MiniMap"), nullptr);  // not before the end of the frame
  // One step reaches the end of the first frame, where the layers are assigned and the copies
  // made.
  h->Step();

  const int miniMap = engine::Layers::NameToLayer("MiniMap");
  GameObject* bg = Find(root, "minimap_bg");
  ASSERT_NE(bg, nullptr);
  auto* bgSr = bg->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(bgSr, nullptr);
  EXPECT_EQ(bgSr->size, (Vec2{40, 14}));
  EXPECT_EQ(bgSr->drawMode, engine::SpriteDrawMode::Sliced);
  // The background has the lowest order of the three minimap pieces checked here: -1000, against
  // -149 for the deadly tiles and -99 for the ground.
  EXPECT_EQ(bgSr->sortingOrder, -1000);
  EXPECT_EQ(bgSr->sortingLayerName(), "MiniMap");
  // The centre of the 40 by 14 area is (20, 7). The object sits at depth 100, apart from its
  // sorting order.
  EXPECT_EQ(bg->transform().position(), (engine::Vec3{20, 7, 100}));
  EXPECT_EQ(bg->layer(), miniMap);

  // The ground: on "Flat"; its copy under "Grid" draws the same cells and
  // has nothing of its physics.
  EXPECT_EQ(base->layer(), engine::Layers::NameToLayer("Flat"));
  GameObject* baseCopy = Find(root, "Base_MiniMap");
  ASSERT_NE(baseCopy, nullptr);
  EXPECT_EQ(baseCopy->parent()->name(), "Grid");
  EXPECT_EQ(baseCopy->layer(), miniMap);
  auto* copyMap = baseCopy->GetComponent<engine::Tilemap>();
  auto* baseMap = base->GetComponent<engine::Tilemap>();
  ASSERT_TRUE(copyMap && baseMap);
  // All 560 cells are compared. ASSERT ends the test at the first difference and names its cell,
  // where EXPECT could print hundreds.
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(copyMap->HasTile(x, y), baseMap->HasTile(x, y)) << x << "," << y;
  // A copy that kept its colliders or body would add a second ground to the physics in the same
  // place as the first.
  EXPECT_EQ(baseCopy->GetComponent<engine::TilemapCollider2D>(), nullptr);
  EXPECT_EQ(baseCopy->GetComponent<engine::CompositeCollider2D>(), nullptr);
  EXPECT_EQ(baseCopy->GetComponent<engine::Rigidbody2D>(), nullptr);
  ASSERT_NE(baseCopy->GetComponent<engine::TilemapRenderer>(), nullptr);
  EXPECT_EQ(baseCopy->GetComponent<engine::TilemapRenderer>()->sortingOrder, -99);
  EXPECT_EQ(baseCopy->GetComponent<engine::TilemapRenderer>()->sortingLayerName(), "MiniMap");

  // The deadly tiles: one merged trigger on "PlayerHitOnly"; the copy red, harmless.
  EXPECT_EQ(death->layer(), engine::Layers::NameToLayer("PlayerHitOnly"));
  auto* rb = death->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Static);
  auto* composite = death->GetComponent<engine::CompositeCollider2D>();
  ASSERT_NE(composite, nullptr);
  // A trigger reports the touch without pushing back, so the hero can enter the deadly tiles and
  // be noticed there.
  EXPECT_TRUE(composite->isTrigger);
  GameObject* deathCopy = Find(root, "DeathObject_MiniMap");
  ASSERT_NE(deathCopy, nullptr);
  // The copy must lose both the deadly component and the collider, or the picture for the minimap
  // would take part in play.
  EXPECT_EQ(deathCopy->GetComponent<game::StageDeathObject>(), nullptr);
  EXPECT_EQ(deathCopy->GetComponent<engine::TilemapCollider2D>(), nullptr);
  EXPECT_EQ(deathCopy->GetComponent<engine::Tilemap>()->color, engine::Color::Red());
  EXPECT_EQ(deathCopy->GetComponent<engine::TilemapRenderer>()->sortingOrder, -149);

  // Every stage tilemap draws on "Character"; the background spans the area.
  EXPECT_EQ(base->GetComponent<engine::TilemapRenderer>()->sortingLayerName(), "Character");
  EXPECT_EQ(death->GetComponent<engine::TilemapRenderer>()->sortingLayerName(), "Character");
  GameObject* bgSprite = Find(root, "BG_sprite");
  ASSERT_NE(bgSprite, nullptr);
  // The sprite is sized and centred from the same area as the minimap background: 40 by 14 around
  // (20, 7).
  EXPECT_EQ(bgSprite->GetComponent<engine::SpriteRenderer>()->size, (Vec2{40, 14}));
  EXPECT_EQ(bgSprite->transform().position().xy(), (Vec2{20, 7}));
}

TEST_F(StageTest, RemovingTheStageTakesTheWholeMapAway) {
  game::Stage& stage = BuildTestStage();
  engine::Ref<GameObject> root(&stage.gameObject());
  stage.StageInit();
  // This step lets the end-of-frame set-up finish first, so the stage is removed with its minimap
  // copies already in the tree.
  h->Step();
  stage.StageRemove();
  // The root is checked after another frame, which gives the removal time to take effect.
  h->Step();
  EXPECT_FALSE(root);
}
