/*
 * Two hazards that act only in Play: the fire sets arrows burning, and the emitter's particles end
 * the game when they strike either of the player's colliders.
 */
#include "game/stage/StageFireObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/enemy/Arrow.h"
#include "game/stage/StageTags.h"

namespace game {

namespace {
bool InPlay() { return GameManager::Instance().GetCurrentPlayStatusType() == PlayStatusType::Play; }
}  // namespace

void StageFireObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Arrow") || !InPlay()) return;
  // The tagged collider may sit below the object that holds Arrow; if no Arrow is found, nothing
  // happens.
  if (Arrow* arrow = other.gameObject().GetComponentInParent<Arrow>()) arrow->SetFireHit();
}

void DeathParticleSystem::Awake() {
  if (auto* ps = gameObject().GetComponent<engine::ParticleSystem>()) {
    ps->collision.enabled = true;
    // The callback keeps a bare this, so it must not run once this component is gone.
    ps->onParticleCollision = [this](engine::GameObject& other) { OnParticleHit(other); };
  }
}

void DeathParticleSystem::OnParticleHit(engine::GameObject& other) {
  if (!(other.CompareTag("Player") || other.CompareTag(TAG_PLAYER_BODY)) || !InPlay()) return;
  GameManager::Instance().GameOver();
}

}  // namespace game
