/*
 * Runs a length back and forth between 0 and the target, and leaves its drawing to the derived
 * kind through ApplyLength. Start works out the timings and the start pose, then launches
 * IGrowUpdate, which moves moveTimer and passes its fraction of stepMoveTime to Show. Show derives
 * the length, step and mirror state from that fraction. Start has to come first, as the divisors
 * stepMoveTime and spStepDepth are 0 until then.
 */
#include "game/stage/GrowingPiece.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"

namespace game {

void GrowingPiece::Awake() {
  objType = ObjectType::EventObject;
  StageObject::Awake();
}

void GrowingPiece::Start() {
  if (engine::GameObject* d = directionTr.Get()) defaultPosition = d->transform().position().xy();
  // The negated test also catches NaN. The target is a divisor below, so it has to be positive and
  // finite before stepMoveTime and spStepDepth are worked out.
  if (!(TargetLength() > 0) || !std::isfinite(TargetLength())) {
    LOG_WARN("%s '%s': its target length %g is not positive; 1 used", TypeName(), gameObject().Path().c_str(),
             double(TargetLength()));
    SetTargetLength(1);
  }
  startPercent = std::clamp(std::isfinite(startPercent) ? startPercent : 0.f, 0.f, 1.f);
  stepMoveTime = TargetLength() / Const::DUNGEON_GROW_FLAT_GROW_SPEED;
  // With a target of 4 this is 0.125, so a startPercent of 0.4 gives step 3, flipValue 1 and a
  // length of 1.6.
  spStepDepth = 0.5f / TargetLength();
  step = int(std::floor(startPercent / spStepDepth));
  flipValue = step % 2;
  length_ = TargetLength() * startPercent;
  ApplyLength(length_);
  ApplyMirror();
  StopRoutine(routine);
  routine = StartRoutine(IGrowUpdate());
}

void GrowingPiece::Remove() {
  StopRoutine(routine);
  StageObject::Remove();
}

void GrowingPiece::ChangeObjectDirectionType(ObjectDirectionType dirType, bool /*isEyesight*/) {
  if (engine::GameObject* d = directionTr.Get())
    d->transform().SetLocalScale({dirType == ObjectDirectionType::Left ? -1.f : 1.f, 1, 1});
}

void GrowingPiece::ApplyMirror() {
  if (!MirrorsWithLength() || growSRs.empty() || !growSRs[0]) return;
  const bool mirrored = growSRs[0]->flipX;
  if (mirrored == (flipValue == 1)) return;
  for (auto& sr : growSRs)
    if (sr) sr->flipX = flipValue == 1;
}

void GrowingPiece::SetParticle(bool on) {
  if (engine::ParticleSystem* p = particle.Get()) on ? p->Play() : p->Stop();
}

void GrowingPiece::Show(float t) {
  length_ = TargetLength() * t;
  ApplyLength(length_);
  // With a target of 4, t = 0.9 gives step 7 and flipValue 1. At t = 1 step is 8 but flipValue
  // keeps its last value, so the sprites do not swap at the very end.
  step = int(std::floor(t / spStepDepth));
  // Near the far end the mirror state no longer changes.
  if (t <= 1 - spStepDepth / 2) flipValue = step % 2;
  ApplyMirror();
}

engine::Routine GrowingPiece::IGrowUpdate() {
  moveTimer = stepMoveTime * startPercent;
  SetParticle(true);
  for (bool first = true;; first = false) {
    const float dt = GameManager::Instance().GetDeltaTime();
    // The first pass adds no time, so the start pose is shown before anything moves.
    if (!first) {
      if (IsGrowing()) {
        if (moveTimer < stepMoveTime) moveTimer = std::min(moveTimer + dt, stepMoveTime);
      } else if (moveTimer > 0) {
        moveTimer = std::max(moveTimer - dt, 0.f);
      }
    }
    float t = moveTimer / stepMoveTime;
    Show(t);
    if ((IsGrowing() && t >= 1) || (!IsGrowing() && t <= 0)) {
      SetParticle(false);
      co_await engine::Seconds(Const::DUNGEON_GROW_FLAT_DEFAULT_DELAY_TIME);
      // The direction turns only after the rest; moveTimer still stands at its end, so the next
      // pass runs it the other way.
      SetGrowing(!IsGrowing());
      SetParticle(true);
      Show(moveTimer / stepMoveTime);
    }
    co_await engine::NextFrame();
  }
}

void GrowingPiece::DumpFields(nlohmann::ordered_json& j) const {
  j["startPercent"] = startPercent;
  j["growing"] = IsGrowing();
  j["length"] = length_;
  j["moveTimer"] = moveTimer;
  j["flipValue"] = flipValue;
  if (directionTr) {
    const engine::Vec3 p = directionTr->transform().position();
    j["tipX"] = p.x;
    j["tipY"] = p.y;
  }
}

}  // namespace game
