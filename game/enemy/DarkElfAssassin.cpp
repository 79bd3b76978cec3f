/*
 * Adds a two-knife throw to the start of a leg in the pausing walk. StayAndMove prepares the leg,
 * draws up the targets and sets isThrowing, which holds the walk still; ThrowFire then sends the
 * knives one by one, and each returning knife reports to GetCatchKnife until the second ends the
 * throw. knifeCount is the number of knives in hand, throwCount the number of throws made in this
 * round.
 */
#include "game/enemy/DarkElfAssassin.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/enemy/DarkElfAssassinKnife.h"
#include "game/enemy/EnemyEyesightCol.h"

namespace game {

void DarkElfAssassin::Start() {
  isThrowing = false;
  // Moving() reaches StayAndMove, and with it the throw, only through the MoveAndStand pattern.
  if (moveType == EnemyMoveType::MoveAndJump) moveType = EnemyMoveType::MoveAndStand;
  MeleeEnemy::Start();
}

bool DarkElfAssassin::StayAndMove() {
  if (isThrowing) {
    // The state machine keeps adding time, so the timer is set back on every pass to hold the leg
    // at its start.
    timer = 0;
    // With both knives missing no catch would ever end the throw; two throws counted with two
    // knives still in hand release the walk instead.
    if (knifeCount == 2 && throwCount == 2) isThrowing = false;
    return false;
  }
  if (!isDelayTime && !isChangeDir) {
    // LegSetUp sets isChangeDir, so this block runs once per leg. Its second argument holds back
    // the walk trigger, because the throw comes first.
    LegSetUp(true, false);
    if (!isAttack) {
      SetThrowPointList();
      SetEyesight(false);
      SetTrigger("TriggerThrow");
      isThrowing = true;
      throwCount = 0;
    }
  }
  return Enemy::StayAndMove();
}

// Targets lie a sixth of the width apart. On a path from x 0 to 6 they are 0 to 4 when facing left
// and 1 to 5 when facing right.
std::vector<engine::Vec3> DarkElfAssassin::ThrowPoints(float minX, float maxX, float y, float z, bool facingLeft) {
  const float step = (maxX - minX) / 6;
  std::vector<engine::Vec3> points;
  for (int k = facingLeft ? 0 : 1, end = k + 5; k < end; ++k)
    points.push_back({minX + float(k) * step, y + Const::ENEMY_DARKELF_MALE_THROW_Y_OFFSET, z});
  return points;
}

void DarkElfAssassin::SetThrowPointList() {
  throwPoints.clear();
  if (movePoints.empty()) return;
  float minX = movePoints[0].x, maxX = movePoints[0].x;
  for (const engine::Vec3& p : movePoints) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  const engine::Vec3 at = transform().position();
  throwPoints = ThrowPoints(minX, maxX, at.y, at.z, Facing() < 0);
}

void DarkElfAssassin::ThrowFire() {
  if (throwCount >= 2) return;
  DarkElfAssassinKnife* knife = size_t(throwCount) < knives.size() ? knives[size_t(throwCount)].Get() : nullptr;
  if (!knife || throwPoints.empty()) {
    // A knife missing from the template counts as thrown and back, so the walk goes on.
    LOG_WARN("assassin '%s': knife %d is missing; it throws without it", gameObject().name().c_str(), throwCount);
    ++throwCount;
    return;
  }
  const size_t pick = size_t(engine::Engine::Get().random().Range(0, int(throwPoints.size())));
  const engine::Vec3 target = throwPoints[pick];
  // A used target leaves the list, so the second knife cannot draw the same one.
  throwPoints.erase(throwPoints.begin() + long(pick));
  const engine::Vec3 at = transform().position();
  const engine::Vec3 start{at.x + (Facing() < 0 ? -1.f : 1.f) * Const::ENEMY_DARKELF_MALE_THROW_X_OFFSET,
                           at.y + Const::ENEMY_DARKELF_MALE_THROW_Y_OFFSET, at.z};
  knife->SetFire(start, target, this);
  --knifeCount;
  ++throwCount;
}

void DarkElfAssassin::GetCatchKnife() {
  // A dead assassin catches nothing, and the count cannot rise above two.
  if (isDie || knifeCount >= 2) return;
  ++knifeCount;
  if (auto* a = anim.Get()) a->SetInteger("IntCatchCount", knifeCount);
  SetTrigger("TriggerCatch");
  if (knifeCount == 2) ThrowEnd();
}

void DarkElfAssassin::ThrowEnd() {
  SetEyesight(true);
  isThrowing = false;
  SetTrigger("TriggerMove");
}

void DarkElfAssassin::Remove() {
  for (auto& ref : knives)
    if (DarkElfAssassinKnife* k = ref.Get()) k->Remove();
  MeleeEnemy::Remove();
}

void DarkElfAssassin::DumpFields(nlohmann::ordered_json& out) const {
  Enemy::DumpFields(out);
  out["isThrowing"] = isThrowing;
  out["knifeCount"] = knifeCount;
  out["throwCount"] = throwCount;
}

}  // namespace game
