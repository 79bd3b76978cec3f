/*
 * Gathers a stage's objects, measures its playing area and prepares its layers, minimap and
 * background. Awake must come first: it fills stageObjects and the rectangle (rectPoint, endPoint,
 * rectSize, centerPoint) that the later steps read. StageInit initialises the objects, returns the
 * start data and queues LayerSetting for the end of the frame. LayerSetting copies the tilemaps
 * for the minimap, sets layers and colliders, and fills what the camera shows beyond the playing
 * area. StageRemove takes the objects down before it destroys the stage itself.
 */
#include "game/stage/Stage.h"

#include <algorithm>
#include <cmath>
#include <memory>


#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"
#include "game/core/GameManager.h"
#include "game/stage/MiniMapDangerPattern.h"
#include "game/stage/StageObject.h"
#include "game/stage/StageStartPosition.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kStartPin = "start_pin";
constexpr const char* kEndPin = "end_pin";
constexpr const char* kGrid = "Grid";
constexpr const char* kBase = "Base";
constexpr const char* kDeathObject = "DeathObject";
constexpr const char* kBgSprite = "BG_sprite";
constexpr const char* kMiniMapBgSprite = "Sprites/Common/minimap_bg";
constexpr const char* kLayerMiniMap = "MiniMap";
constexpr const char* kLayerFlat = "Flat";
constexpr const char* kLayerPlayerHitOnly = "PlayerHitOnly";
constexpr const char* kLayerCharacter = "Character";

// The walk has no early stop, so the first match is kept by testing found. Objects already
// destroyed are passed over.
GameObject* FindByName(GameObject& root, const char* name) {
  GameObject* found = nullptr;
  root.ForEachInTree([&](GameObject& go) {
    if (!found && !go.IsDestroyed() && go.name() == name) found = &go;
  });
  return found;
}

// A name without a layer gives a negative index, and the object then keeps the layer it has.
void SetLayerByName(GameObject& go, const char* name) {
  int layer = engine::Layers::NameToLayer(name);
  if (layer >= 0) go.SetLayer(layer);
}

}  // namespace

GameObject* Stage::FindInTree(const char* name) const { return FindByName(gameObject(), name); }

void Stage::Awake() {
  // Depth first, a parent before its children, inactive objects included:
  // an object switched off in the map still takes part in Init and Remove.
  stageObjects.clear();
  for (StageObject* o : gameObject().GetComponentsInChildren<StageObject>(true)) stageObjects.emplace_back(o);

  GameObject* startPin = FindInTree(kStartPin);
  GameObject* endPin = FindInTree(kEndPin);
  if (!startPin || !endPin)
    LOG_WARN("stage '%s': no '%s' or '%s' object; the playing area is empty", gameObject().name().c_str(),
             startPin ? kEndPin : kStartPin, kEndPin);
  // Without a start pin the rectangle begins at the stage's own position; without an end pin its
  // size is zero.
  rectPoint = startPin ? startPin->transform().position().xy() : transform().position().xy();
  endPoint = endPin ? endPin->transform().position().xy() : rectPoint;
  // The end pin is taken as the upper right corner. Pins at (2, 1) and (34, 19) give a size of
  // (32, 18) and a centre of (18, 10).
  rectSize = endPoint - rectPoint;
  centerPoint = rectPoint + rectSize * 0.5f;
}

StageStartInfo Stage::StageInit() {
  // The list holds references, so an entry whose object is gone is skipped.
  for (auto& ref : stageObjects)
    if (StageObject* o = ref.Get()) o->Init();

  StageStartInfo info;
  if (StageStartPosition* start = startPositionGuid.Get()) {
    auto [pos, dir] = start->GetPlayerStartInfo();
    info.position = pos;
    info.direction = dir;
  } else {
    LOG_WARN("stage '%s': field 'startPositionGuid' is not set; the player starts at the stage's origin",
             gameObject().name().c_str());
    // Only the position is filled in here; the direction keeps the default of StageStartInfo.
    info.position = transform().position();
  }
  StartRoutine(ILayerSetting());
  info.cameraLimitCol = cameraLimitCol.Get();
  if (!info.cameraLimitCol)
    LOG_WARN("stage '%s': field 'cameraLimitCol' is not set; the camera is not confined", gameObject().name().c_str());
  return info;
}

// Objects get their Remove while the stage still exists, and the list is emptied before the stage
// is destroyed.
void Stage::StageRemove() {
  for (auto& ref : stageObjects)
    if (StageObject* o = ref.Get()) o->Remove();
  stageObjects.clear();
  engine::Destroy(gameObject());
}

engine::Routine Stage::ILayerSetting() {
  // Waiting here means LayerSetting sees the tilemaps as the objects' Init left them.
  co_await engine::EndOfFrame();
  LayerSetting();
}

void Stage::MakeMiniMapCopy(engine::Tilemap& source, GameObject* grid, const char* copyName, int sortingOrder,
                            engine::Color tint) {
  engine::Transform& src = source.transform();
  // A fresh object beside the original with only a tilemap and its renderer:
  // nothing of the original's physics or behaviour comes along.
  GameObject& copy = GameObject::Create(copyName, src.parent());
  // The local values describe the same place only while the copy shares the source's parent, so
  // the move under the grid comes afterwards.
  copy.transform().SetLocalPosition(src.localPosition());
  copy.transform().SetLocalRotation(src.localRotation());
  copy.transform().SetLocalScale(src.localScale());
  if (grid && src.parent() != &grid->transform()) copy.transform().SetParent(&grid->transform(), true);
  engine::Tilemap& tm = copy.AddComponent<engine::Tilemap>();
  tm.CopyFrom(source);
  // The tint multiplies the copied colour channel by channel: 1 leaves a channel as it is, 0
  // removes it.
  tm.color = {tm.color.r * tint.r, tm.color.g * tint.g, tm.color.b * tint.b, tm.color.a * tint.a};
  auto& r = copy.AddComponent<engine::TilemapRenderer>();
  r.SetSortingLayerName(kLayerMiniMap);
  r.sortingOrder = sortingOrder;
  SetLayerByName(copy, kLayerMiniMap);
}

// Surrounds the playing area with plain ground where the camera sees past it. It picks a tile from
// the base map, works out the seen and the playing area in cells, and fills the difference on a
// new tilemap. The base map itself is not changed.
void Stage::FillBeyondTheFrame(engine::Tilemap& base, engine::Vec2 viewSize) {
  const engine::Vec2 cell = base.cellSize;
  // The cell size is a divisor below, so zero or less must stop here.
  if (cell.x <= 0 || cell.y <= 0 || base.width() <= 0 || base.height() <= 0) return;
  // The small tolerance keeps rounding in the sizes from starting a fill when the view just
  // matches the playing area.
  if (viewSize.x <= rectSize.x + 1e-3f && viewSize.y <= rectSize.y + 1e-3f) return;

  // The inner ground: the tile most often found with ground on all four
  // sides (the frame's fill, not an edge with grass or roots on it); in a
  // map whose walls are one tile thick, on the most sides there are.
  std::shared_ptr<engine::TileAsset> inner;
  // Starts strict and loosens: tiles with four solid neighbours, then at least three, then at
  // least two. In a straight wall one tile thick, an inner tile has just two. The loop ends at the
  // first level that finds a tile.
  for (int sides = 4; sides >= 2 && !inner; --sides) {
    // One counter per palette entry, indexed by the tile index; an empty cell has a negative index
    // and is skipped.
    std::vector<int> counts(base.palette().size(), 0);
    for (int y = base.originY(); y < base.originY() + base.height(); ++y)
      for (int x = base.originX(); x < base.originX() + base.width(); ++x) {
        const int i = base.GetTileIndex(x, y);
        if (i < 0) continue;
        const int solid = int(base.HasTile(x - 1, y)) + int(base.HasTile(x + 1, y)) + int(base.HasTile(x, y - 1)) +
                          int(base.HasTile(x, y + 1));
        if (solid >= sides) ++counts[size_t(i)];
      }
    // On a tie the entry that comes first in the palette wins. An empty palette gives end(), which
    // must not be read.
    const auto most = std::max_element(counts.begin(), counts.end());
    if (most != counts.end() && *most > 0) inner = base.palette()[size_t(most - counts.begin())];
  }
  if (!inner) return;

  // The cells of the seen area outside the playing area, in the base's grid.
  const engine::Vec2 origin = base.transform().position().xy();
  // Positions are taken relative to the base map and divided by the cell size, so the result fits
  // a base without rotation and with a scale of 1.
  const engine::Vec2 lo = centerPoint - viewSize * 0.5f - origin, hi = centerPoint + viewSize * 0.5f - origin;
  const engine::Vec2 inLo = rectPoint - origin, inHi = endPoint - origin;
  // Rounded outward with one spare cell on each side, so no gap shows at the edge of the view.
  // With the base at (2, 1), cells of 1, a centre of (18, 10) and a view of 40 by 20, x runs from
  // -5 up to but not including 37.
  const int x0 = int(std::floor(lo.x / cell.x)) - 1, x1 = int(std::ceil(hi.x / cell.x)) + 1;
  const int y0 = int(std::floor(lo.y / cell.y)) - 1, y1 = int(std::ceil(hi.y / cell.y)) + 1;
  // The playing area is rounded to the nearest cell, so a pin slightly off the grid still hits the
  // right border: 31.98 gives 32, where plain rounding down would give 31.
  const int ix0 = int(std::floor(inLo.x / cell.x + 0.5f)), ix1 = int(std::floor(inHi.x / cell.x + 0.5f));
  const int iy0 = int(std::floor(inLo.y / cell.y + 0.5f)), iy1 = int(std::floor(inHi.y / cell.y + 0.5f));

  GameObject& go = GameObject::Create("Base_Beyond", base.transform().parent());
  go.transform().SetLocalPosition(base.transform().localPosition());
  go.transform().SetLocalRotation(base.transform().localRotation());
  go.transform().SetLocalScale(base.transform().localScale());
  auto& fill = go.AddComponent<engine::Tilemap>();
  fill.cellSize = cell;
  fill.color = base.color;
  fill.Resize(x0, y0, x1 - x0, y1 - y0);
  // The tile is copied before its collider is switched off. Changing the shared asset would take
  // the collider from the base map's own tile.
  auto tile = std::make_shared<engine::TileAsset>(*inner);
  tile->collider = engine::TileCollider::None;
  const int index = fill.AddTileAsset(tile);
  // The upper bounds are exclusive. For a playing area of cells 0..31 (ix0 = 0, ix1 = 32), column
  // 31 stays empty and column 32 is filled.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (x < ix0 || x >= ix1 || y < iy0 || y >= iy1) fill.SetTileIndex(x, y, index);
  auto& r = go.AddComponent<engine::TilemapRenderer>();
  r.SetSortingLayerName(kLayerCharacter);
  if (auto* baseRenderer = base.gameObject().GetComponent<engine::TilemapRenderer>()) r.sortingOrder = baseRenderer->sortingOrder;
}

// Runs once per stage, since it creates new objects on each call. The order matters: the tilemaps
// are listed before the copies exist, and the view size must be known before the ground and the
// background are stretched to it.
void Stage::LayerSetting() {
  GameObject& root = gameObject();

  // The minimap's backdrop over the whole playing area.
  GameObject& bg = GameObject::Create("minimap_bg", &transform());
  bg.transform().SetPosition(Vec3(centerPoint, 100));
  auto& bgSr = bg.AddComponent<engine::SpriteRenderer>();
  bgSr.sprite = engine::Resources::Load<engine::Sprite>(kMiniMapBgSprite);
  bgSr.drawMode = engine::SpriteDrawMode::Sliced;
  bgSr.size = rectSize;
  bgSr.SetSortingLayerName(kLayerMiniMap);
  // The lowest of the three minimap orders: the backdrop at -1000, deadly tiles at -149, ground at
  // -99.
  bgSr.sortingOrder = -1000;
  SetLayerByName(bg, kLayerMiniMap);

  // Tilemaps as the map has them now (active ones), before any copy is made.
  std::vector<engine::Tilemap*> tilemaps = root.GetComponentsInChildren<engine::Tilemap>(false);
  GameObject* grid = FindInTree(kGrid);
  for (engine::Tilemap* tm : tilemaps) {
    GameObject& go = tm->gameObject();
    if (go.name() == kBase) {
      MakeMiniMapCopy(*tm, grid, "Base_MiniMap", -99, engine::Color::White());
      // The ground and wall probes look only at the layer "Flat".
      SetLayerByName(go, kLayerFlat);
    } else if (go.name() == kDeathObject) {
      MakeMiniMapCopy(*tm, grid, "DeathObject_MiniMap", -149, engine::Color::Red());
      // Deadly tiles become one merged shape that only the player meets.
      auto* tileCol = go.GetComponent<engine::TilemapCollider2D>();
      if (!go.GetComponent<engine::Rigidbody2D>())
        go.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
      // The merged collider takes over the trigger flag and offset of the tile collider, so hits
      // are reported the same way and in the same place. A map that already has a composite keeps
      // it.
      if (tileCol && !go.GetComponent<engine::CompositeCollider2D>()) {
        auto& comp = go.AddComponent<engine::CompositeCollider2D>();
        comp.isTrigger = tileCol->isTrigger;
        comp.offset = tileCol->offset;
      }
      SetLayerByName(go, kLayerPlayerHitOnly);
    }
    // Applies to the tilemaps with other names too. The minimap copies are not in this list and
    // keep their own sorting layer.
    if (auto* r = go.GetComponent<engine::TilemapRenderer>()) r->SetSortingLayerName(kLayerCharacter);
  }

  // What the camera shows: at least the playing area.
  engine::Vec2 viewSize = rectSize;
  // orthographicSize is half the height seen. With a size of 10 and an aspect of 2 the camera
  // shows 40 by 20, which replaces a playing area of 32 by 18. Without a camera the playing area
  // is used.
  if (const engine::Camera* cam = engine::Camera::main()) {
    viewSize.y = std::max(viewSize.y, 2 * cam->orthographicSize);
    viewSize.x = std::max(viewSize.x, 2 * cam->orthographicSize * cam->aspect());
  }
  for (engine::Tilemap* tm : tilemaps)
    if (tm->gameObject().name() == kBase) FillBeyondTheFrame(*tm, viewSize);

  // The background picture is stretched over the playing area (and past it
  // where the screen shows more).
  GameObject* bgSprite = FindInTree(kBgSprite);
  // The picture may lie outside the stage's own tree, so the loaded scenes are searched next.
  if (!bgSprite) bgSprite = engine::Scenes().FindObject(kBgSprite);
  if (bgSprite) {
    // The local scale is reset because the size set below is meant to give the extent by itself.
    bgSprite->transform().SetLocalScale({1, 1, 1});
    SetLayerByName(*bgSprite, kLayerCharacter);
    if (auto* sr = bgSprite->GetComponent<engine::SpriteRenderer>()) {
      sr->SetSortingLayerName(kLayerCharacter);
      sr->drawMode = engine::SpriteDrawMode::Sliced;
      sr->size = viewSize;
    }
    // Only x and y move to the centre; the picture keeps its depth.
    float z = bgSprite->transform().position().z;
    bgSprite->transform().SetPosition(Vec3(centerPoint, z));
  }

  // The accessibility option: what kills shows by a pattern too.
  if (GameManager::Instance().GetAccessibilityData().isDangerPattern) MiniMapDangerPattern::Apply(root);

  // Comes last, when the sprite loaded above is already held by its renderer.
  engine::Resources::UnloadUnusedAssets();
}

// Entries follow the order in which Awake collected them. Objects that are gone or destroyed are
// left out, and after StageRemove the array is empty.
nlohmann::ordered_json Stage::DumpObjects() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const engine::Ref<StageObject>& o : stageObjects)
    if (const StageObject* so = o.Get(); so && !so->IsDestroyed()) list.push_back(so->DumpState());
  return list;
}

}  // namespace game
