// The collision-tag tests every contact shares, and the interface hit test
// that keeps a touch on a button from aiming the hero.
#include <gtest/gtest.h>

#include "TestHarness.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/CommonPhysics.h"
#include "game/stage/CommonScript.h"

using game::CommonPhysics;

namespace {

// Runs every tag through all six tests, in both the collider and the contact form, so the two
// overloads cannot drift apart. The last column follows from two others: a tag kills the player
// exactly when it is a death object or a living enemy. A new tag needs a row with all six answers.
TEST(CommonPhysicsTest, EachTestAnswersOnlyToItsTags) {
  test::Harness h;
  struct Case {
    const char* tag;
    bool player, plat, death, enemy, event, playerDeath;
  };
  const Case cases[] = {
      {"Player", true, false, false, false, false, false},
      {"PlayerBody", false, false, false, false, false, false},  // the second collider is not "Player"
      {"Flat", false, true, false, false, false, false},
      {"MovingFlat", false, true, false, false, false, false},
      {"DeathObject", false, false, true, false, false, true},
      {"Enemy", false, false, false, true, false, true},
      {"EnemyDie", false, false, false, false, false, false},  // a dead enemy does not kill
      {"EventObject", false, false, false, false, true, false},
      {"Untagged", false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    auto& go = h.Create(c.tag);
    go.SetTag(c.tag);
    auto& col = go.AddComponent<engine::BoxCollider2D>();
    // Both fields point at the same object here, so this table does not tell which of them an
    // overload reads.
    engine::Collision2D contact;
    contact.collider = &col;
    contact.gameObject = &go;
    EXPECT_EQ(CommonPhysics::GetHitPlayer(col), c.player) << c.tag;
    EXPECT_EQ(CommonPhysics::GetHitPlayer(contact), c.player) << c.tag;
    EXPECT_EQ(CommonPhysics::GetHitPlat(col), c.plat) << c.tag;
    EXPECT_EQ(CommonPhysics::GetHitPlat(contact), c.plat) << c.tag;
    EXPECT_EQ(CommonPhysics::GetHitDeathObject(col), c.death) << c.tag;
    EXPECT_EQ(CommonPhysics::GetHitDeathObject(contact), c.death) << c.tag;
    EXPECT_EQ(CommonPhysics::GetHitEnemy(col), c.enemy) << c.tag;
    EXPECT_EQ(CommonPhysics::GetHitEnemy(contact), c.enemy) << c.tag;
    EXPECT_EQ(CommonPhysics::GetHitEventObject(col), c.event) << c.tag;
    EXPECT_EQ(CommonPhysics::GetHitEventObject(contact), c.event) << c.tag;
    EXPECT_EQ(CommonPhysics::GetPlayerDeath(col), c.playerDeath) << c.tag;
    EXPECT_EQ(CommonPhysics::GetPlayerDeath(contact), c.playerDeath) << c.tag;
  }
}

// The collider sits on a child of an object tagged "Enemy", but the child has no such tag, so the
// contact is harmless. Once the child itself is tagged "DeathObject" the same contact kills.
// Looking up the parent's tag would break the first expectation.
TEST(CommonPhysicsTest, AContactIsJudgedByTheTouchingColliderNotTheBodyItBelongsTo) {
  test::Harness h;
  auto& body = h.Create("Enemy");
  body.SetTag("Enemy");
  auto& shield = h.Create("Shield", &body.transform());
  auto& col = shield.AddComponent<engine::BoxCollider2D>();
  engine::Collision2D contact;
  contact.collider = &col;
  contact.gameObject = &shield;
  EXPECT_FALSE(CommonPhysics::GetPlayerDeath(contact));
  shield.SetTag("DeathObject");
  EXPECT_TRUE(CommonPhysics::GetPlayerDeath(contact));
}

TEST(CommonScriptTest, AnInvisibleRaycastTargetCountsAsInterfaceAndTheWorldDoesNot) {
  test::Harness h;
  auto& canvas = h.Create("StageUICanvas");
  canvas.AddComponent<engine::ui::RectTransform>();
  canvas.AddComponent<engine::ui::Canvas>();
  auto& blocker = h.Create("blocker", &canvas.transform());
  // A 200 by 100 area in one corner of the canvas; the point (50, 50) used below falls inside it.
  blocker.AddComponent<engine::ui::RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100});
  auto& image = blocker.AddComponent<engine::ui::Image>();
  image.color = engine::Color::Clear();  // drawn invisible, still takes touches
  auto& label = h.Create("label", &canvas.transform());
  // The same size in the opposite corner across, where the point (650, 50) falls.
  label.AddComponent<engine::ui::RectTransform>().Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100});
  label.AddComponent<engine::ui::Image>().raycastTarget = false;  // shown, but lets touches through

  // The points below are thought out in canvas units, while the hit test takes them scaled by the
  // canvas factor. Without this multiplication the test would depend on the screen size the
  // harness happens to use.
  const engine::Vec2 scale{engine::ui::CanvasScaleFactor(), engine::ui::CanvasScaleFactor()};
  EXPECT_TRUE(game::CommonScript::IsOverUIElement({50 * scale.x, 50 * scale.y}));
  EXPECT_FALSE(game::CommonScript::IsOverUIElement({360 * scale.x, 640 * scale.y})) << "the play area";
  EXPECT_FALSE(game::CommonScript::IsOverUIElement({650 * scale.x, 50 * scale.y})) << "not a raycast target";
  // The counter-check: the same point stops counting once the image no longer takes raycasts, so
  // the first answer came from this image and not from the canvas around it.
  image.raycastTarget = false;
  EXPECT_FALSE(game::CommonScript::IsOverUIElement({50 * scale.x, 50 * scale.y}));
}

}  // namespace
