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
  fx->shape.rotation = right ? -40.f : 180.f;
  fx->Play();
}

}  // namespace game
