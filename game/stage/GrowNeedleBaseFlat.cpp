/*
 * Grows needles from a pool at given positions and limits how many stand at once. Awake fills the
 * pool, collisions tell the player which ground it is on, and SetNeedleStart takes a free needle
 * and retracts the oldest beyond the limit.
 */
#include "game/stage/GrowNeedleBaseFlat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/stage/CommonPhysics.h"
#include "game/stage/GrowNeedle.h"
#include "game/stage/PlatformRide.h"
#include "game/stage/Stage.h"

namespace game {

void GrowNeedleBaseFlat::Awake() {
  engine::Transform* parent = stageGoTr ? &stageGoTr->transform() : nullptr;
  if (!parent)
    if (Stage* stage = gameObject().GetComponentInParent<Stage>()) parent = &stage->transform();
  for (int i = 0; i < needleMaxCount; ++i) {
    engine::GameObject* go = engine::Template::Instantiate(growNeedleGo, parent);
    GrowNeedle* needle = go ? go->GetComponent<GrowNeedle>() : nullptr;
    if (!needle) {
      LOG_ERROR("GrowNeedleBaseFlat '%s': template '%s' gives no GrowNeedle; no needles grow here",
                gameObject().Path().c_str(), growNeedleGo.c_str());
      if (go) engine::Destroy(*go);
      // Needles made before the failure stay in the pool.
      return;
    }
    // GrowNeedleStart accepts only inactive needles.
    go->SetActive(false);
    needles.emplace_back(needle);
  }
}

void GrowNeedleBaseFlat::OnCollisionEnter2D(const engine::Collision2D& collision) { OnCollisionStay2D(collision); }

void GrowNeedleBaseFlat::OnCollisionStay2D(const engine::Collision2D& collision) {
  // Once player is set, later stay calls do nothing. Enter comes here too, so a contact made
  // before play began is picked up once the stage is playing.
  if (player || !IsStagePlaying() || !collision.collider || !CommonPhysics::GetHitPlayer(collision)) return;
  if (Player* p = collision.collider->gameObject().GetComponentInParent<Player>()) {
    player = p;
    p->SetNeedlePlat(this);
  }
}

void GrowNeedleBaseFlat::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (!IsStagePlaying() || !collision.collider || !CommonPhysics::GetHitPlayer(collision)) return;
  if (Player* p = player.Get()) p->SetNeedlePlat(nullptr);
  player.Reset();
}

void GrowNeedleBaseFlat::SetNeedleStart(engine::Vec3 position) {
  for (auto& n : needles)
    if (GrowNeedle* needle = n.Get();
        needle && needle->GrowNeedleStart({position.x, position.y - 0.01f}, NeedleDirType::Bottom)) {
      needleQueue.emplace_back(needle);
      break;
    }
  // The new needle is queued first, so the pool must hold more than the limit; otherwise the queue
  // never exceeds it and nothing retracts. If no needle is free, none grows.
  while (int(needleQueue.size()) > Const::DUNGEON_GROW_NEEDLE_MAX_COUNT) {
    if (GrowNeedle* oldest = needleQueue.front().Get()) oldest->ResetNeedle();
    needleQueue.pop_front();
  }
}

}  // namespace game
