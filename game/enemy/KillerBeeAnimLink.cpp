#include "game/enemy/KillerBeeAnimLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void KillerBeeAnimLink::Awake() {
  RegisterEvent("FireOn", [this](const engine::AnimationEventArg&) { FireOn(); });
}

void KillerBeeAnimLink::FireOn() {
  engine::ParticleSystem* fx = particle.Get();
  if (!fx) return;
  engine::GameObject* dir = directionTr.Get();
  const bool right = !dir || dir->transform().localScale().x >= 0;
  // The emitter's cone points up at 0 degrees: -130 turns it down and to the
  // right (-40 degrees from the ground), 130 down and to the left.
  fx->shape.rotation = right ? -130.f : 130.f;
  fx->Play();
}

}  // namespace game
