/*
 * Shows a hit at a point set beforehand: the clip's first event places the particles and shows the
 * flash, then LateUpdate holds this object at that point until the end event clears isShown_.
 */
#include "game/player/PlayerAttackEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void PlayerAttackEffect::Awake() {
  if (!effect) effect = gameObject().GetComponent<engine::ParticleSystem>();
  RegisterEvent("SetNormalAttackEffectPlay", [this](const engine::AnimationEventArg&) { SetNormalAttackEffectPlay(); });
  RegisterEvent("SetNormalAttackEffectEnd", [this](const engine::AnimationEventArg&) { SetNormalAttackEffectEnd(); });
}

void PlayerAttackEffect::SetNormalAttackEffectPlay() {
  if (effect) {
    // The point is read here, so SetEffectPos has to run before the clip's event arrives.
    effect->transform().SetPosition({currentEffectPos, 0});
    effect->Play();
  }
  if (auto* flash = gameObject().GetComponent<engine::SpriteRenderer>()) flash->SetEnabled(true);
  isShown_ = true;
}

void PlayerAttackEffect::SetNormalAttackEffectEnd() {
  // Hides the flash and ends the pinning; the particle system is not told to stop.
  if (auto* flash = gameObject().GetComponent<engine::SpriteRenderer>()) flash->SetEnabled(false);
  isShown_ = false;
}

void PlayerAttackEffect::LateUpdate() {
  // The effect rides on the hero's object; the flash stays where the enemy was struck.
  if (isShown_) transform().SetPosition({currentEffectPos, 0});
}

}  // namespace game
