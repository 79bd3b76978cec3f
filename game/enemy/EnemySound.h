#pragma once
// Every sound of the enemies plays where it happens, heard from the stage's
// near and far distances.
#include "engine/core/Math.h"
#include "game/core/Const.h"
#include "game/services/SoundManager.h"

namespace game {

/// Plays `soundId` at world position `at` with SOUND_SOURCE_MIN/MAX_DISTANCE.
inline void PlayEnemySound(int soundId, engine::Vec3 at) {
  SoundManager::Instance().SetSoundPlay(soundId, at.x, at.y, Const::SOUND_SOURCE_MIN_DISTANCE,
                                        Const::SOUND_SOURCE_MAX_DISTANCE);
}

}  // namespace game
