#include "game/stage/MagicStone.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibration.h"
#include "game/stage/StageTags.h"

namespace game {

void MagicStone::Awake() {
  objType = ObjectType::MagicStone;
  StageObject::Awake();
  // Found here, not at start-up: a frame's physics step comes before the
  // start-up hooks, so a stone laid on the hero is touched before it starts,
  // and taking it must already shut this trigger (isHit starts false with
  // every new stone; resetting it at start-up counted that touch twice).
  myCol = gameObject().GetComponent<engine::BoxCollider2D>();
}

void MagicStone::Start() {
  if (!myCol) myCol = gameObject().GetComponent<engine::BoxCollider2D>();
}

void MagicStone::OnTriggerEnter2D(engine::Collider2D& other) {
  // Both player colliders may enter in the same step: the first one takes it.
  if (isHit || !IsAnyPlayerCollider(other)) return;
  GameManager& gm = GameManager::Instance();
  if (gm.GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  isHit = true;
  gm.SetCurrentMagicStoneType(myType);
  engine::Vec3 p = transform().position();
  SoundManager::Instance().SetSoundPlay(Const::SOUND_CLIP_GET_STONE_NORMAL, p.x, p.y, Const::SOUND_SOURCE_MIN_DISTANCE,
                                        Const::SOUND_SOURCE_MAX_DISTANCE);
  Vibration::SetVibration(Const::VIBRATION_5);
  if (engine::Transform* visible = directionTr.Get()) visible->gameObject().SetActive(false);
  if (auto* col = myCol.Get()) col->SetEnabled(false);
  if (auto* fx = hitEffect.Get()) fx->Play();
}

}  // namespace game
