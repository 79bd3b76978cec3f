/*
 * Runs one reusable needle through growing, standing and retracting. shown_ is the stage both
 * routines share, and one handle holds whichever of them runs, so a retraction takes over exactly
 * where growth stopped. An inactive object marks a needle that may be started again.
 */
#include "game/stage/GrowNeedle.h"

#include "engine/core/GameObject.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/services/SoundManager.h"

namespace game {

void GrowNeedle::ShowOnly(int index) {
  for (size_t i = 0; i < sps.size(); ++i)
    if (engine::GameObject* s = sps[i].Get()) s->SetActive(int(i) == index);
  shown_ = index;
}

bool GrowNeedle::GrowNeedleStart(engine::Vec2 position, NeedleDirType dir) {
  if (gameObject().activeSelf()) return false;
  // Hides stages left visible in the template, so nothing shows during startDelay.
  ShowOnly(-1);
  engine::Transform* parent = transform().parent();
  // The position comes in world units, but the needle is placed relative to its parent.
  const engine::Vec2 local = parent ? parent->InverseTransformPoint(position) : position;
  transform().SetLocalPosition({local.x, local.y, 0});
  transform().SetLocalRotation(dir == NeedleDirType::Left ? -90.f : dir == NeedleDirType::Right ? 90.f : 0.f);
  gameObject().SetActive(true);
  StopRoutine(routine);
  routine = StartRoutine(IGrowUpdate());
  return isReady;
}

engine::Routine GrowNeedle::IGrowUpdate() {
  co_await engine::Seconds(startDelay);
  const engine::Vec3 p = transform().position();
  SoundManager::Instance().SetSoundPlay(Const::SOUND_CLIP_COMMON_GROW_NEEDLE, p.x, p.y,
                                        Const::SOUND_SOURCE_MIN_DISTANCE, Const::SOUND_SOURCE_MAX_DISTANCE);
  ShowOnly(0);
  float timer = 0;
  while (shown_ + 1 < int(sps.size())) {
    co_await engine::NextFrame();
    timer += GameManager::Instance().GetDeltaTime();
    if (timer >= stepTime) {
      ShowOnly(shown_ + 1);
      // Overshoot is dropped, so a frame moves at most one stage, however long it lasts.
      timer = 0;
    }
  }
  isReady = false;
}

void GrowNeedle::ResetNeedle() {
  StopRoutine(routine);
  routine = StartRoutine(IResetUpdate());
}

engine::Routine GrowNeedle::IResetUpdate() {
  // From the stage it reached: a needle still waiting to grow is free at once.
  float timer = 0;
  // Counts down through -1: from stage 3, four steps of 0.05 s, about 0.2 s in all.
  while (shown_ >= 0) {
    co_await engine::NextFrame();
    timer += GameManager::Instance().GetDeltaTime();
    if (timer >= stepTime) {
      ShowOnly(shown_ - 1);
      timer = 0;
    }
  }
  // Set before deactivation, so a needle found inactive after retracting is already ready.
  isReady = true;
  gameObject().SetActive(false);
}

void GrowNeedle::Remove() {
  StopRoutine(routine);
  StageObject::Remove();
}

void GrowNeedle::DumpFields(nlohmann::ordered_json& j) const {
  j["isReady"] = isReady;
  j["shownStage"] = shown_;
}

}  // namespace game
