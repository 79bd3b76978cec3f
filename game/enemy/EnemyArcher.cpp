/*
 * Runs the archer's sight ray, its shots and its death. A turn restarts IEyesightChange, which
 * only advances eyesightSizeScale; the movement steps then call CommonEyesightSize, which turns
 * that scale and the wall distance into the size of the sight. Attack sets the wait, and SetFire
 * or SetFireTarget later takes a ready arrow from the pool. Death and removal stop the growth
 * routine before the base class does its part.
 */
#include "game/enemy/EnemyArcher.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameManager.h"
#include "game/enemy/Arrow.h"
#include "game/enemy/EnemyEyesightCol.h"
#include "game/stage/CommonPhysics.h"

namespace game {

void EnemyArcher::Awake() {
  objType = ObjectType::Enemy;
  Enemy::Awake();
}

void EnemyArcher::Start() { ArcherStart(); }

void EnemyArcher::ArcherStart() {
  moveSpeed = Const::ENEMY_COMMON_ARCHER_DEFAULT_MOVE_SPEED;
  // A holder set by the map is kept; the scene is searched only when the field is empty.
  if (!bulletFieldTr) bulletFieldTr = engine::Scenes().FindObject("EnemyField");
  EnemyStart();
}

// ---- facing and the growing ray ---------------------------------------------------------------

void EnemyArcher::ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) {
  Enemy::ChangeObjectDirectionType(dirType, isEyesight);
  if (isEyesight) FieldEyesightStart();
}

void EnemyArcher::ChangeFlipDirectionType() {
  Enemy::ChangeFlipDirectionType();
  FieldEyesightStart();
}

void EnemyArcher::FieldEyesightStart() {
  // Only one growth may run: two routines would both add delta time to eyesightChangeTimer, and
  // the ray would grow too fast.
  StopRoutine(eyesightRoutine);
  eyesightRoutine = StartRoutine(IEyesightChange());
}

engine::Routine EnemyArcher::IEyesightChange() {
  if (EnemyEyesightCol* sight = eyesightScript.Get()) {
    sight->SetEyesightSize(0, 0);
    // SetFire switches the sight off, so a new growth has to switch it on again.
    sight->SetEnable(true);
  }
  isEyesightDirChange = true;
  eyesightChangeTimer = 0;
  while (true) {
    // A change time of zero counts as complete at once, which also avoids a division by zero.
    eyesightSizeScale = eyesightChangeTime > 0 ? eyesightChangeTimer / eyesightChangeTime : 1.f;
    if (eyesightSizeScale >= 1) {
      isEyesightDirChange = false;
      co_return;
    }
    co_await engine::EndOfFrame();
    // The cap makes the timer end exactly on eyesightChangeTime, so the scale reaches 1 and the
    // loop ends.
    eyesightChangeTimer = std::min(eyesightChangeTimer + GameManager::Instance().GetDeltaTime(), eyesightChangeTime);
  }
}

float EnemyArcher::GetRayHitWallDistance() const {
  const float max = Const::ENEMY_COMMON_ARCHER_MAX_EYESIGHT;
  const engine::Vec3 at = transform().position();
  const float y = fireTr ? fireTr->transform().position().y : at.y;
  // Colliders without TAG_PLAT are passed over. The loop returns at the first match, so it relies
  // on hits coming nearest first.
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::RaycastAll({at.x, y}, {Facing(), 0}, max, engine::Layers::GetMask({"Flat"})))
    if (hit.collider && hit.collider->gameObject().CompareTag(CommonPhysics::TAG_PLAT))
      return std::fabs(hit.point.x - at.x);
  return max;
}

float EnemyArcher::RayLength(float scale, float wall, bool growing) {
  const float min = Const::ENEMY_COMMON_ARCHER_MIN_EYESIGHT, max = Const::ENEMY_COMMON_ARCHER_MAX_EYESIGHT;
  const float reach = std::min(wall, max);
  // With limits 0.5 and 10, scale 0.5 gives 0.5 + 9.5 * 0.5 = 5.25, but a wall at 3 cuts it to 3.
  // Once growth is over the scale no longer counts.
  return growing ? std::min(wall, min + (max - min) * std::clamp(scale, 0.f, 1.f)) : reach;
}

void EnemyArcher::CommonEyesightSize() {
  EnemyEyesightCol* sight = eyesightScript.Get();
  if (!sight) return;
  const float wall = GetRayHitWallDistance();
  sight->SetEyesightSize(RayLength(eyesightSizeScale, wall, isEyesightDirChange),
                         std::min(wall, Const::ENEMY_COMMON_ARCHER_MAX_EYESIGHT));
}

bool EnemyArcher::Standing() {
  Enemy::Standing();
  CommonEyesightSize();
  // The base result is dropped: false makes the machine wait for the next frame.
  return false;
}

bool EnemyArcher::Moving() {
  const bool result = Enemy::Moving();
  if (isJumping) return result;
  CommonEyesightSize();
  return result;
}

bool EnemyArcher::PingPongMove() {
  const bool result = Enemy::PingPongMove();
  CommonEyesightSize();
  return result;
}

// ---- attack and shooting ---------------------------------------------------------------------

bool EnemyArcher::Attack() {
  const bool result = Enemy::Attack();
  if (result && !isJumping) {
    if (EnemyEyesightCol* sight = eyesightScript.Get()) sight->SetEyesightAttackView();
    // Written after the base call, so this wait is the one that stands. A refused attack or one in
    // the air leaves it alone.
    stepTime = Const::ENEMY_COMMON_ARCHER_ATTACK_DELAY_TIME;
  }
  return result;
}

Arrow* EnemyArcher::FreeArrow() const {
  for (const auto& ref : arrows)
    if (Arrow* a = ref.Get(); a && a->GetReady()) return a;
  // Null when the pool is empty or no arrow is ready; the callers then skip the shot and its
  // sound.
  return nullptr;
}

void EnemyArcher::SetFire(engine::Vec2 point) {
  Arrow* arrow = FreeArrow();
  if (!arrow) return;
  arrow->SetFire(point, Facing());
  PlaySound(Const::SOUND_CLIP_COMMON_BOW_FIRE);
  EyesightDisable();
}

void EnemyArcher::SetFireTarget(engine::Vec2 point) {
  Arrow* arrow = FreeArrow();
  if (!arrow) return;
  // targetPosition is the last point stored by SetPlayerPosition, not a position looked up now.
  arrow->SetFireTarget(point, targetPosition, Facing());
  PlaySound(Const::SOUND_CLIP_COMMON_BOW_FIRE);
}

void EnemyArcher::EyesightDisable() {
  if (EnemyEyesightCol* sight = eyesightScript.Get()) sight->SetEnable(false);
}

// ---- state dump ----------------------------------------------------------------------------

void EnemyArcher::DumpFields(nlohmann::ordered_json& out) const {
  Enemy::DumpFields(out);
  EnemyEyesightCol* sight = eyesightScript.Get();
  out["eyesightSize"] = sight && sight->col ? sight->col->size.x : 0.f;
  out["isEyesightDirChange"] = isEyesightDirChange;
  nlohmann::ordered_json pool = nlohmann::ordered_json::array();
  for (const auto& ref : arrows)
    if (const Arrow* a = ref.Get()) pool.push_back(a->DumpState());
  out["arrows"] = std::move(pool);
}

// ---- death and removal ---------------------------------------------------------------------

void EnemyArcher::ArcherDie() {
  // Set first, so that further hits are ignored and the base part already finds a dead enemy.
  isDie = true;
  StopRoutine(eyesightRoutine);
  Enemy::SetHitEvent();
  StartRoutine(IDieAnimDelay());
}

void EnemyArcher::SetHitEvent() { ArcherDie(); }
void EnemyArcher::SetFireHitEvent() { ArcherDie(); }

engine::Routine EnemyArcher::IDieAnimDelay() {
  co_await engine::NextFrame();
  SetTrigger("TriggerDie");
}

void EnemyArcher::Remove() {
  // Arrows go first, because one under the field holder would not be destroyed along with the
  // archer.
  for (auto& ref : arrows)
    if (Arrow* a = ref.Get()) a->Remove();
  StopRoutine(eyesightRoutine);
  Enemy::Remove();
}

}  // namespace game
