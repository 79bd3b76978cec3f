/*
 * Ends a stage when the player reaches the gate: an entry must pass the collider test, the play
 * status and a one-shot flag before the sound plays and the clear routine starts.
 */
#include "game/stage/StageClearGate.h"

#include "engine/core/Transform.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/services/SoundManager.h"
#include "game/stage/CommonPhysics.h"

namespace game {

void StageClearGate::Awake() {
  objType = ObjectType::ClearGate;
  StageObject::Awake();
}

void StageClearGate::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!CommonPhysics::GetHitPlayer(other)) return;
  GameManager& gm = GameManager::Instance();
  if (gm.GetCurrentPlayStatusType() != PlayStatusType::Play || isClear) return;
  // Set before the routine starts, so the player stepping out and in again cannot start a second
  // clear.
  isClear = true;
  engine::Vec3 p = transform().position();
  SoundManager::Instance().SetSoundPlay(Const::SOUND_CLIP_STAGE_CLEAR, p.x, p.y, Const::SOUND_SOURCE_MIN_DISTANCE,
                                        Const::SOUND_SOURCE_MAX_DISTANCE);
  // The clear runs on the gate: a stage removed meanwhile ends it there.
  StartRoutine(gm.IStageClear());
}

}  // namespace game
