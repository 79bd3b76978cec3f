/*
 * Plays the pollen particles when the animation raises its event, and stops them at Awake so none
 * show before that.
 */
#include "game/enemy/EaterFlowerAnimLink.h"

#include "engine/render/ParticleSystem.h"

namespace game {

void EaterFlowerAnimLink::Awake() {
  if (auto* fx = pollenParticle.Get()) fx->Stop();
  RegisterEvent("PollenParticleFire", [this](const engine::AnimationEventArg&) { PollenParticleFire(); });
}

void EaterFlowerAnimLink::PollenParticleFire() {
  if (auto* fx = pollenParticle.Get()) fx->Play();
}

}  // namespace game
