#include "game/enemy/GhostAnimLink.h"

#include "engine/core/GameObject.h"
#include "game/core/Const.h"
#include "game/enemy/Ghost.h"
#include "game/services/SoundManager.h"

namespace game {

void GhostAnimLink::Awake() {
  if (!parentScript) parentScript = gameObject().GetComponentInParent<Ghost>();
  RegisterEvent("SetGhostDeadEffect", [this](const engine::AnimationEventArg&) { SetGhostDeadEffect(); });
  RegisterEvent("SetGhostPunchOne", [this](const engine::AnimationEventArg&) { SetGhostPunchOne(); });
  RegisterEvent("SetGhostPunchTwo", [this](const engine::AnimationEventArg&) { SetGhostPunchTwo(); });
}

void GhostAnimLink::SetGhostDeadEffect() {
  if (Ghost* ghost = parentScript.Get()) ghost->SetGhostDeadEffect();
}

void GhostAnimLink::SetGhostPunchOne() { PunchSound(); }
void GhostAnimLink::SetGhostPunchTwo() { PunchSound(); }

void GhostAnimLink::PunchSound() {
  const engine::Vec3 p = transform().position();
  SoundManager::Instance().SetSoundPlay(Const::SOUND_CLIP_COMMON_WOOD_TRAP_ON, p.x, p.y,
                                        Const::SOUND_SOURCE_MIN_DISTANCE, Const::SOUND_SOURCE_MAX_DISTANCE);
}

}  // namespace game
