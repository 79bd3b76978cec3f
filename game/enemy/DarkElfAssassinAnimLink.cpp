/*
 * Turns the two knife events of the throw animation into throws. Both handlers end in the same
 * Throw, so which knife goes is decided by the assassin's throwCount and not by the event's name.
 */
#include "game/enemy/DarkElfAssassinAnimLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/Const.h"
#include "game/enemy/DarkElfAssassin.h"
#include "game/enemy/EnemySound.h"

namespace game {

void DarkElfAssassinAnimLink::Awake() {
  // A reference that is already set is kept.
  if (!parentScript) parentScript = gameObject().GetComponentInParent<DarkElfAssassin>();
  RegisterEvent("SetThrowKnifeOne", [this](const engine::AnimationEventArg&) { SetThrowKnifeOne(); });
  RegisterEvent("SetThrowKnifeTwo", [this](const engine::AnimationEventArg&) { SetThrowKnifeTwo(); });
}

void DarkElfAssassinAnimLink::SetThrowKnifeOne() { Throw(); }
void DarkElfAssassinAnimLink::SetThrowKnifeTwo() { Throw(); }

void DarkElfAssassinAnimLink::Throw() {
  PlayEnemySound(Const::SOUND_CLIP_ENEMY_SWORD_ATTACK, transform().position());
  if (DarkElfAssassin* a = parentScript.Get()) a->ThrowFire();
}

}  // namespace game
