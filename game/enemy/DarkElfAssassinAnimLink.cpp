#include "game/enemy/DarkElfAssassinAnimLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/Const.h"
#include "game/enemy/DarkElfAssassin.h"
#include "game/services/SoundManager.h"

namespace game {

void DarkElfAssassinAnimLink::Awake() {
  if (!parentScript) parentScript = gameObject().GetComponentInParent<DarkElfAssassin>();
  RegisterEvent("SetThrowKnifeOne", [this](const engine::AnimationEventArg&) { SetThrowKnifeOne(); });
  RegisterEvent("SetThrowKnifeTwo", [this](const engine::AnimationEventArg&) { SetThrowKnifeTwo(); });
}

void DarkElfAssassinAnimLink::SetThrowKnifeOne() { Throw(); }
void DarkElfAssassinAnimLink::SetThrowKnifeTwo() { Throw(); }

void DarkElfAssassinAnimLink::Throw() {
  const engine::Vec3 p = transform().position();
  SoundManager::Instance().SetSoundPlay(Const::SOUND_CLIP_ENEMY_SWORD_ATTACK, p.x, p.y,
                                        Const::SOUND_SOURCE_MIN_DISTANCE, Const::SOUND_SOURCE_MAX_DISTANCE);
  if (DarkElfAssassin* a = parentScript.Get()) a->ThrowFire();
}

}  // namespace game
