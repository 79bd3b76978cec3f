/*
 * Passes animation events on to the ghost and to the sound player. Awake ties each event name to a
 * method, and both punches end in the same sound.
 */
#include "game/enemy/GhostAnimLink.h"

#include "engine/core/GameObject.h"
#include "game/core/Const.h"
#include "game/enemy/EnemySound.h"
#include "game/enemy/Ghost.h"

namespace game {

void GhostAnimLink::Awake() {
  if (!parentScript) parentScript = gameObject().GetComponentInParent<Ghost>();
  // These names must match the event names in the clips exactly, or the puff and punch sounds are
  // not called.
  RegisterEvent("SetGhostDeadEffect", [this](const engine::AnimationEventArg&) { SetGhostDeadEffect(); });
  RegisterEvent("SetGhostPunchOne", [this](const engine::AnimationEventArg&) { SetGhostPunchOne(); });
  RegisterEvent("SetGhostPunchTwo", [this](const engine::AnimationEventArg&) { SetGhostPunchTwo(); });
}

void GhostAnimLink::SetGhostDeadEffect() {
  if (Ghost* ghost = parentScript.Get()) ghost->SetGhostDeadEffect();
}

void GhostAnimLink::SetGhostPunchOne() { PunchSound(); }
void GhostAnimLink::SetGhostPunchTwo() { PunchSound(); }

void GhostAnimLink::PunchSound() { PlayEnemySound(Const::SOUND_CLIP_COMMON_WOOD_TRAP_ON, transform().position()); }

}  // namespace game
