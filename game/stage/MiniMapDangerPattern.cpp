/*
 * Finds the danger signs of the minimap below a stage root and stripes them in one of three ways:
 * deadly tiles get a second tilemap on top, danger markers get a tiled child sprite, and enemy
 * markers have their sprite swapped. Apply recognises the tiles by object name and the markers by
 * sprite, and counts what it changed. Run it once per stage, because a second run would lay
 * further stripes over the tiles and danger markers.
 */
#include "game/stage/MiniMapDangerPattern.h"

#include <memory>

#include "engine/core/Layers.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"

namespace game {

namespace {

constexpr const char* kLayerMiniMap = "MiniMap";
constexpr const char* kDeathTileCopy = "DeathObject_MiniMap";
// The stripes sit right above what they mark.
constexpr int kTileStripeOrder = -148;

std::shared_ptr<engine::Sprite> Load(const char* path) { return engine::Resources::Load<engine::Sprite>(path); }

void StripeTiles(engine::Tilemap& deadly) {
  engine::GameObject& source = deadly.gameObject();
  engine::GameObject& copy = engine::GameObject::Create(MiniMapDangerPattern::kTileCopyName, source.transform().parent());
  // The copy has the same parent as the source, so the same local pose and cell size put its cells
  // right over the source's.
  copy.transform().SetLocalPosition(source.transform().localPosition());
  copy.transform().SetLocalRotation(source.transform().localRotation());
  copy.transform().SetLocalScale(source.transform().localScale());
  copy.SetLayer(engine::Layers::NameToLayer(kLayerMiniMap));
  auto& stripes = copy.AddComponent<engine::Tilemap>();
  stripes.cellSize = deadly.cellSize;
  stripes.Resize(deadly.originX(), deadly.originY(), deadly.width(), deadly.height());
  auto tile = std::make_shared<engine::TileAsset>();
  tile->sprite = Load(MiniMapDangerPattern::kTileSprite);
  tile->collider = engine::TileCollider::None;
  tile->name = "minimap_hatch";
  const int index = stripes.AddTileAsset(tile);
  // Cell coordinates start at the origin, which need not be 0: with originX -2 and width 4, x runs
  // from -2 to 1.
  for (int y = deadly.originY(); y < deadly.originY() + deadly.height(); ++y)
    for (int x = deadly.originX(); x < deadly.originX() + deadly.width(); ++x)
      if (deadly.HasTile(x, y)) stripes.SetTileIndex(x, y, index);
  auto& r = copy.AddComponent<engine::TilemapRenderer>();
  r.SetSortingLayerName(kLayerMiniMap);
  r.sortingOrder = kTileStripeOrder;
}

void StripeMarker(engine::SpriteRenderer& marker) {
  engine::GameObject& go = engine::GameObject::Create(MiniMapDangerPattern::kMarkerChildName, &marker.transform());
  go.SetLayer(marker.gameObject().layer());
  auto& sr = go.AddComponent<engine::SpriteRenderer>();
  sr.sprite = Load(MiniMapDangerPattern::kMarkerSprite);
  sr.drawMode = engine::SpriteDrawMode::Tiled;
  // Tiled drawing fills an explicit size. A Simple marker is drawn at its sprite's own size, so
  // that is taken; otherwise the marker's size field holds.
  sr.size = marker.drawMode == engine::SpriteDrawMode::Simple && marker.sprite ? marker.sprite->size() : marker.size;
  sr.SetSortingLayerName(kLayerMiniMap);
  sr.sortingOrder = marker.sortingOrder + 1;
}

}  // namespace

int MiniMapDangerPattern::Apply(engine::GameObject& stageRoot) {
  int striped = 0;
  for (engine::Tilemap* tm : stageRoot.GetComponentsInChildren<engine::Tilemap>(true))
    if (tm->gameObject().name() == kDeathTileCopy) {
      StripeTiles(*tm);
      ++striped;
    }
  const auto danger = Load("Sprites/Common/minimap_danger");
  const auto enemy = Load("Sprites/Enemy/minimap_enemy");
  // When this is null, enemy markers keep their plain sprite and are not counted.
  const auto stripedEnemy = Load(kEnemySprite);
  for (engine::SpriteRenderer* sr : stageRoot.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    if (!sr->sprite) continue;
    // Sprites are compared by identity, so this relies on Load returning the same object that the
    // stage's markers hold.
    if (danger && sr->sprite == danger) {
      StripeMarker(*sr);
      ++striped;
    } else if (enemy && sr->sprite == enemy && stripedEnemy) {
      sr->sprite = stripedEnemy;
      ++striped;
    }
  }
  return striped;
}

}  // namespace game
