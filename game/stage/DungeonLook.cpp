/*
 * Replaces the picture of its object's sprite renderer once, on Awake, if the current dungeon ID
 * is 1; if the manager, path, renderer or sprite is missing, the existing picture stays.
 */
#include "game/stage/DungeonLook.h"

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"

namespace game {

void DungeonLook::Awake() {
  GameManager* gm = GameManager::TryInstance();
  if (!gm || gm->GetCurrentDungeonID() != 1 || dungeon1Sprite.empty()) return;
  if (auto* sr = gameObject().GetComponent<engine::SpriteRenderer>())
    if (auto sprite = engine::Resources::Load<engine::Sprite>(dungeon1Sprite)) sr->sprite = sprite;
}

}  // namespace game
