// The accessibility options as the hero and the minimap meet them: the aim's
// sensitivity shortens only the drag that gives full power, the high-contrast
// look of the guide arc and touch marker, and the stripes on the minimap's
// deadly tiles and markers.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerTestFixture.h"
#include "engine/io/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Random.h"
#include "game/core/AccessibilityData.h"
#include "game/replay/ClearRecording.h"
#include "game/stage/MiniMapDangerPattern.h"

using game::AccessibilityData;
using playertest::PlayerFixture;
using playertest::PowerOf;

namespace {

// Drives the hero with synthetic drags and compares the jump, the touch marker and the guide line
// with the accessibility settings. SetStep writes the sensitivity into the game manager's data, so
// it has to run before the drag that should feel it. The minimap test builds its own small stage
// and needs no drag. The recording test at the end works on text alone and checks that the step
// survives being written and parsed.
class AccessibilityTest : public PlayerFixture {
 protected:
  void SetStep(int step) { gm().GetAccessibilityData().aimSensitivity = step; }
  // Gives null when the marker or its image is missing, so a comparison with a loaded sprite then
  // fails instead of crashing.
  std::shared_ptr<engine::Sprite> ImageOf(const char* name) {
    auto* rt = Marker(name);
    auto* image = rt ? rt->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->sprite : nullptr;
  }
};

struct PowerCase {
  const char* name;
  int step;
  float length;  ///< drag, canvas units
  // Power runs from 2 at a drag of 35 to 10 at the step's full length. For a drag of 80 at step 1,
  // where full is 125, that is 2 + 8 * (80 - 35) / (125 - 35) = 6.
  float power;   ///< newton seconds
};

class AimSensitivityTest : public AccessibilityTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(AimSensitivityTest, ADragJumpsWithThePowerOfItsStep) {
  SetStep(GetParam().step);
  DragAt(-90, GetParam().length);
  ASSERT_TRUE(player->isJumping);
  EXPECT_NEAR(player->inputPower, GetParam().power, 1e-4f);
  // The drag points down and the hero goes up. An impulse gives a speed equal to its own number
  // only on a body of mass 1, so this also pins the mass.
  EXPECT_NEAR(rb->velocity().y, GetParam().power, 1e-3f);
}

// At the normal step every drag plays exactly as the game always did (the
// shipped replays depend on it); the shorter steps reach full power sooner
// and keep the same shortest valid drag.
INSTANTIATE_TEST_SUITE_P(Steps, AimSensitivityTest,
                         ::testing::Values(PowerCase{"Normal60", 0, 60, PowerOf(60)},
                                           PowerCase{"Normal100", 0, 100, PowerOf(100)},
                                           PowerCase{"Normal175IsFull", 0, 175, 10},
                                           PowerCase{"Short125IsFull", 1, 125, 10},
                                           PowerCase{"Short80", 1, 80, 2 + 8 * 45.f / 90.f},
                                           PowerCase{"Shortest90IsFull", 2, 90, 10},
                                           PowerCase{"Shortest60", 2, 60, 2 + 8 * 25.f / 55.f},
                                           PowerCase{"Shortest150StaysFull", 2, 150, 10},
                                           PowerCase{"AStepOutsideReadsAsNormal", 7, 100, PowerOf(100)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessibilityTest, TheShortestValidDragIsTheSameAtEveryStep) {
  for (int step : {0, 1, 2}) {
    SetStep(step);
    // The hero is put back before each drag, because the valid drag of the round before left it
    // jumping.
    Place({0, 0, 0});
    // The limit itself is still too short: 35 gives no jump, 36 does.
    DragAt(-90, 35);
    EXPECT_FALSE(player->isJumping) << "step " << step;
    Place({0, 0, 0});
    DragAt(-90, 36);
    EXPECT_TRUE(player->isJumping) << "step " << step;
  }
}

TEST_F(AccessibilityTest, TheKnobStopsWhereTheJumpReachesFullPower) {
  for (int step : {0, 1, 2}) {
    SetStep(step);
    Place({0, 0, 0});
    Down({360, 640});
    // A drag of 240 is longer than full power needs at any of the three steps (175, 125 and 90),
    // so the knob has to stop short of the finger.
    Move({360, 640 + 240});
    const float full = AccessibilityData::FullPowerDragLength(step);
    // Screen y grows downwards and anchored y upwards, hence the minus sign.
    EXPECT_NEAR(Marker("touch_knob")->anchoredPosition().y, -full, 1e-3f) << "step " << step;
    EXPECT_NEAR(Marker("touch_bar")->sizeDelta().x, full, 1e-3f) << "step " << step;
    // Ends the drag, so the next round begins with a new touch.
    Up({360, 640 + 240});
  }
}

TEST_F(AccessibilityTest, TheHighContrastLookSwapsTheArcAndTheMarkersPictures) {
  auto* guide = player->shotGuideLine.Get();
  ASSERT_NE(guide, nullptr);
  // Kept from before any switch, as the reference for the normal look.
  const auto normalDot = guide->sprite;
  const auto normalRing = ImageOf("touch_ring");
  player->SetAimContrast(false);
  EXPECT_EQ(guide->sprite, normalDot) << "the normal look is the templates' own";
  EXPECT_EQ(ImageOf("touch_ring"), normalRing);

  player->SetAimContrast(true);
  EXPECT_TRUE(player->isHighContrastAim);
  // Compares pointers, not pictures, so it relies on Resources handing out the same sprite object
  // for the same path.
  EXPECT_EQ(guide->sprite, engine::Resources::Load<engine::Sprite>("Sprites/UI/guide_dot_contrast"));
  EXPECT_FLOAT_EQ(guide->width, game::Player::kContrastGuideWidth);
  EXPECT_FLOAT_EQ(guide->color.a, 1.f);
  for (const char* name : {"touch_ring", "touch_knob", "touch_bar"})
    EXPECT_EQ(ImageOf(name), engine::Resources::Load<engine::Sprite>(std::string("Sprites/UI/") + name + "_contrast"))
        << name;
}

TEST_F(AccessibilityTest, TheDangerPatternStripesTheDeadlyTilesAndMarkersOnly) {
  auto& root = h->Create("StageRoot");
  auto& deadly = engine::GameObject::Create("DeathObject_MiniMap", &root.transform());
  // Moved off the origin so that a striped copy left at the origin would show.
  deadly.transform().SetLocalPosition({2, 3, 0});
  auto& tiles = deadly.AddComponent<engine::Tilemap>();
  auto spike = std::make_shared<engine::TileAsset>();
  spike->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Common/minimap_danger");
  const int index = tiles.AddTileAsset(spike);
  // Scattered cells, one with negative coordinates, show that the copy follows the map's real
  // shape.
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {5, 2}, {-3, -1}}) tiles.SetTileIndex(x, y, index);
  auto marker = [&](const char* name, const char* sprite) -> engine::SpriteRenderer& {
    auto& go = engine::GameObject::Create(name, &root.transform());
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.sprite = engine::Resources::Load<engine::Sprite>(sprite);
    return sr;
  };
  auto& bar = marker("axe_marker", "Sprites/Common/minimap_danger");
  // A sliced bar can be any size, so its stripes must repeat over 5 by 0.5 and not be stretched;
  // the checks on its child look for that.
  bar.drawMode = engine::SpriteDrawMode::Sliced;
  bar.size = {5, 0.5f};
  auto& enemy = marker("enemy_marker", "Sprites/Enemy/minimap_enemy");
  auto& stone = marker("stone_marker", "Sprites/Common/minimap_stone");

  // The three are the tilemap, the bar and the enemy; the stone is not counted.
  EXPECT_EQ(game::MiniMapDangerPattern::Apply(root), 3);

  engine::Transform* copy = root.transform().Find(game::MiniMapDangerPattern::kTileCopyName);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->localPosition().x, 2.f);
  auto* stripes = copy->gameObject().GetComponent<engine::Tilemap>();
  ASSERT_NE(stripes, nullptr);
  // The tiles span x -3 to 5 and y -1 to 2. The scan goes one cell further on each side to catch
  // stray stripes.
  for (int y = -2; y <= 3; ++y)
    for (int x = -4; x <= 6; ++x) EXPECT_EQ(stripes->HasTile(x, y), tiles.HasTile(x, y)) << x << "," << y;
  EXPECT_EQ(stripes->GetTile(5, 2)->sprite, engine::Resources::Load<engine::Sprite>("Sprites/Common/minimap_hatch"));

  // The bar gets its stripes as a child object and keeps its own sprite, whereas the enemy's
  // sprite is replaced.
  engine::Transform* barStripes = bar.transform().Find(game::MiniMapDangerPattern::kMarkerChildName);
  ASSERT_NE(barStripes, nullptr);
  auto* sr = barStripes->gameObject().GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sr->drawMode, engine::SpriteDrawMode::Tiled);
  EXPECT_FLOAT_EQ(sr->size.x, 5.f);
  EXPECT_FLOAT_EQ(sr->size.y, 0.5f);
  EXPECT_EQ(enemy.sprite, engine::Resources::Load<engine::Sprite>("Sprites/Enemy/minimap_enemy_striped"));
  EXPECT_EQ(stone.sprite, engine::Resources::Load<engine::Sprite>("Sprites/Common/minimap_stone"));
  EXPECT_EQ(stone.transform().childCount(), 0) << "a stone is no danger";
}

}  // namespace

namespace {

// A recorded clear keeps the sensitivity it was played at, so showing it
// again replays the same jumps whatever the player has chosen since.
TEST(RecordedAimTest, ARecordingKeepsItsSensitivityStepAndOldOnesReadAsNormal) {
  game::ClearRecording r;
  r.rngState = engine::Random().State();
  r.frames.push_back({1.f / 60, std::nullopt});
  r.clearFrame = 2;
  // Two frames of 1/60 s, in line with the clear frame above.
  r.seconds = 1.0 / 30;
  for (int step : {0, 1, 2}) {
    r.aimSensitivity = step;
    const std::string text = r.ToText();
    // At step 0 the text has no such line, so the round trip below also shows that a missing line
    // reads as 0.
    EXPECT_EQ(text.find("aim ") != std::string::npos, step != 0) << "the line only when it is not the normal step";
    game::ClearRecording back;
    std::string error;
    ASSERT_TRUE(game::ClearRecording::Parse(text, "rec", back, error)) << error;
    EXPECT_EQ(back.aimSensitivity, step);
  }
  r.aimSensitivity = 1;
  std::string bad = r.ToText();
  // Both strings have five characters, so only the digit changes and the rest of the recording
  // stays valid.
  bad.replace(bad.find("aim 1"), 5, "aim 5");
  game::ClearRecording back;
  std::string error;
  // A recording with a step outside 0 to 2 is refused, while the live setting treats such a step
  // as normal.
  EXPECT_FALSE(game::ClearRecording::Parse(bad, "rec", back, error));
  EXPECT_NE(error.find("'aim'"), std::string::npos) << error;
}

}  // namespace
