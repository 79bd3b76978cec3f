/*
 * Drives an archer that alternates between walking one leg of its path and jumping in place at the
 * leg's end. Start puts it on the first point and starts the routine, or makes it stand when there
 * is no usable path. MoveAndJump then reads isDelayTime to tell the walk (false) from the jump
 * (true); both phases share timer, stepTime and stepDistance, so each change of phase sets them
 * anew. Hits and removal deal with the jump's range first and then hand over to EnemyArcher.
 */
#include "game/enemy/DarkElfArcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Const.h"
#include "game/enemy/EnemyEyesightCol.h"
#include "game/stage/MovingGuide.h"

namespace game {

namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void DarkElfArcher::Start() {
  isDie = false;
  if (auto* col = baseCol.Get()) col->SetEnabled(true);
  previousActionData = PreviousActionData{};
  if (!bulletFieldTr) bulletFieldTr = engine::Scenes().FindObject("EnemyField");
  MovingGuide* guide = movingGuide.Get();
  if (guide && moveType != EnemyMoveType::Stand) movePoints = guide->GetPointPositions();
  // The walk reads points 0 and 1 straight away, so a shorter path falls through to the standing
  // branch.
  if (guide && moveType != EnemyMoveType::Stand && movePoints.size() >= 2) {
    transform().SetPosition(movePoints[0]);
    isChangeDir = false;
    isDelayTime = false;
    enemyStatus = EnemyStatusType::Moving;
    moveSpeed = Const::ENEMY_DARKELF_DEFAULT_MOVE_SPEED;
    // Every elf walks from point 0 to point 1 first, so it walks up the
    // indices, whatever point the map names to start from.
    previousMoveStep = 0;
    currentMoveStep = 1;
    isReverse = false;
    FaceTowards(movePoints[0].x, movePoints[1].x);
    stepDistance = Distance(movePoints[0], movePoints[1]);
    timer = 0;
    stepTime = stepDistance / moveSpeed;
    SetTrigger("TriggerMove");
  } else {
    if (guide && moveType != EnemyMoveType::Stand)
      LOG_WARN("enemy '%s': its path guide has %d point(s), a walk needs two; it stands instead",
               gameObject().name().c_str(), int(movePoints.size()));
    ChangeObjectDirectionType(objDirType, true);
    moveType = EnemyMoveType::Stand;
    enemyStatus = EnemyStatusType::Stay;
    stepTime = Const::ENEMY_COMMON_MOVE_DELAY_TIME;
    timer = 0;
  }
  routine = StartRoutine(IEnemyUpdate());
  FieldEyesightStart();
}

void DarkElfArcher::FaceTowards(float fromX, float toX) {
  if (fromX < toX)
    ChangeObjectDirectionType(ObjectDirectionType::Right, false);
  else if (fromX > toX)
    ChangeObjectDirectionType(ObjectDirectionType::Left, false);
}

// The range covers the half of the leg next to `from`. With from.x 0, the elf at x 8 and a leg of
// 8, the centre is at x 2 and the size is 4 by 2, so it spans x 0 to 4.
void DarkElfArcher::RangeFor(engine::Vec3 from, float elfX, float legLength, engine::Vec2& center, engine::Vec2& size) {
  center = {elfX > from.x ? from.x + legLength / 4 : from.x - legLength / 4, from.y};
  size = {legLength / 2, legLength / 4};
}

// For a width of 4 the gauge is 0 up to t 0.25, 2 at t 0.5 and the full 4 from t 0.75 on.
float DarkElfArcher::GaugeWidth(float t, float width) {
  const float e = std::clamp(t - 0.25f, 0.f, 0.5f);
  return 2 * e * width;
}

// Returns true when a phase has just ended, so the state machine can run the next phase without
// waiting a frame.
bool DarkElfArcher::MoveAndJump() {
  const float t = Progress();
  const float d = stepDistance;
  const engine::Vec3 P = movePoints[previousMoveStep];
  const engine::Vec3 C = movePoints[currentMoveStep];
  EnemyEyesightCol* jumpSight = jumpEyesightCol.Get();
  if (!isDelayTime) {
    transform().SetPosition(P + (C - P) * std::clamp(t, 0.f, 1.f));
  } else {
    // isJumping is still false on the first pass of a jump, so the trigger, the sound and the
    // range are set up once per jump.
    if (!isJumping) {
      EyesightDisable();
      jumpStep = 0;
      isJumping = true;
      SetTrigger("TriggerJump");
      PlaySound(Const::SOUND_CLIP_COMMON_ENEMY_JUMP);
      engine::Vec2 center, size;
      RangeFor(P, transform().position().x, d, center, size);
      if (jumpSight) jumpSight->SetRangeEyesightSize(center, size, bulletFieldTr.Get());
    }
    if (jumpStep == 0 && jumpSight) jumpSight->SetRangeEyesightGaugeSize({GaugeWidth(t, d / 2), d / 4});
    // This is the gauge's fill share, which reaches 1 at t 0.75. Moving jumpStep to 1 makes the
    // range go away once and stops further gauge updates.
    if (2 * std::clamp(t - 0.25f, 0.f, 0.5f) >= 1 && jumpStep == 0) {
      jumpStep = 1;
      PutRangeAway();
    }
    // g climbs from 0 to 1 at t 0.5 and falls back to 0 at t 1, so the elf lands exactly at C. The
    // peak is a quarter of the leg: 2 units for a leg of 8.
    const float u = 2 * t;
    const float g = u < 1 ? u : 2 - u;
    const float h = d / 4 * std::clamp(CurveEaseOutSine(g), 0.f, 1.f);
    transform().SetPosition({C.x, C.y + h, C.z});
  }
  if (t < 1) return false;
  if (!isDelayTime) {
    // The walk is over: turn back towards where it came from and jump.
    FaceTowards(C.x, P.x);
    isJumping = false;
    isDelayTime = true;
    // The jump's length follows the leg just walked: a leg of 8 at jumpSpeed 4 gives a jump of 2
    // s.
    stepTime = jumpSpeed > 0 ? d / jumpSpeed : 0;
    timer = 0;
    return true;
  }
  // The point just reached becomes the start of the next leg before currentMoveStep is
  // overwritten.
  previousMoveStep = currentMoveStep;
  currentMoveStep = NextPingPongStep();
  const engine::Vec3 from = movePoints[previousMoveStep], to = movePoints[currentMoveStep];
  // The next walk may go on the same way (a path of three points or more): face it.
  FaceTowards(from.x, to.x);
  stepDistance = Distance(from, to);
  stepTime = moveSpeed > 0 ? stepDistance / moveSpeed : 0;
  timer = 0;
  SetTrigger("TriggerMove");
  isDelayTime = false;
  isJumping = false;
  SetEyesight(true);
  if (jumpSight) jumpSight->SetAttackReady(true);
  FieldEyesightStart();
  return true;
}

bool DarkElfArcher::Attack() {
  const bool result = EnemyArcher::Attack();
  if (isJumping)
    if (EnemyEyesightCol* jumpSight = jumpEyesightCol.Get()) jumpSight->SetEyesightAttackView();
  return result;
}

void DarkElfArcher::PutRangeAway() {
  if (EnemyEyesightCol* jumpSight = jumpEyesightCol.Get()) jumpSight->SetEnable(false, bulletPocketTr.Get());
}

// The range is put away before the common hit handling, so a hit in mid-jump does not leave it
// lying on the ground.
void DarkElfArcher::SetHitEvent() {
  PutRangeAway();
  EnemyArcher::SetHitEvent();
}

void DarkElfArcher::SetFireHitEvent() {
  PutRangeAway();
  EnemyArcher::SetFireHitEvent();
}

void DarkElfArcher::Remove() {
  if (EnemyEyesightCol* jumpSight = jumpEyesightCol.Get()) engine::Destroy(jumpSight->gameObject());
  EnemyArcher::Remove();
}

}  // namespace game
