/*
 * Steps a platform through its looks as its area reports the hero. Time in the area adds up across
 * visits until the first crack; after that only a new entry advances the look. Looks past the
 * cracked one switch off the solid box and the minimap marker.
 */
#include "game/stage/BrokenFlat.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"

namespace game {

void BrokenFlat::Awake() {
  objType = ObjectType::BrokenFlat;
  StageObject::Awake();
  if (engine::Transform* m = transform().Find("minimap_plat_object_marker"))
    minimap = m->gameObject().GetComponent<engine::SpriteRenderer>();
}

void BrokenFlat::Start() {
  hitCount = 0;
  ShowLook(0);
}

void BrokenFlat::ShowLook(int index) {
  for (size_t i = 0; i < stepGos.size(); ++i)
    if (engine::GameObject* look = stepGos[i].Get()) look->SetActive(int(i) == index);
  if (index == 1)
    if (engine::ParticleSystem* fx = lowEffect.Get()) fx->Play();
  if (index == Const::BROKEN_FLAT_BROKEN_COUNT)
    if (engine::ParticleSystem* fx = hardEffect.Get()) fx->Play();
  // The enabled test lets this run only once, as later looks find the box already off.
  if (index > 1)
    if (engine::BoxCollider2D* box = col.Get(); box && box->enabled()) {
      box->SetEnabled(false);
      if (engine::SpriteRenderer* m = minimap.Get()) m->gameObject().SetActive(false);
    }
}

void BrokenFlat::SetHitCount(Player* p) {
  player = p;
  const int last = int(stepGos.size()) - 1;
  // Entries before the crack time do not count. With three looks the last index is 2, and with
  // none it is -1, so the method returns here.
  if (brokenTimer < kCrackTime || hitCount >= last) return;
  hitCount = std::min(hitCount + 1, last);
  ShowLook(hitCount);
  if (hitCount == Const::BROKEN_FLAT_BROKEN_COUNT)
    if (Player* hero = player.Get()) hero->SetVelocity({0, 0, 0});
}

void BrokenFlat::BrokenTimer() {
  if (hitCount != 0) return;
  // Tested before adding: at 0.04 s a call, three calls reach 0.12 and the fourth cracks the
  // platform.
  if (brokenTimer >= kCrackTime) {
    SetHitCount(player.Get());
    return;
  }
  // The engine's frame time times the game's time scale, per physics step.
  GameManager* gm = GameManager::TryInstance();
  brokenTimer += gm ? gm->GetDeltaTime() : engine::EngineTime().deltaTime;
}

void BrokenFlat::DumpFields(nlohmann::ordered_json& j) const {
  j["hitCount"] = hitCount;
  j["brokenTimer"] = brokenTimer;
  j["isSolid"] = col && col->enabled();
}

}  // namespace game
