/*
 * Moves a platform along a list of points by alternating two timed phases, a leg and a rest, which
 * share moveTimer and stepMoveTime. Start takes the points and resets the flags, then the routine
 * calls MoveStep once a frame; isChangeDir marks a leg under way and isDelayTime a rest. The
 * collision hooks only pass contacts on to ride, along with the landing zone measured in Start.
 */
#include "game/stage/MovingFlat.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameManager.h"
#include "game/stage/MovingGuide.h"
#include "game/stage/MovingPath.h"

namespace game {

void MovingFlat::Awake() {
  objType = ObjectType::MovingFlat;
  StageObject::Awake();
  boxCol = gameObject().GetComponent<engine::BoxCollider2D>();
}

void MovingFlat::Start() {
  movePoints = MovingPath::TakePoints(*this, movingGuide.Get(), moveSpeed, startMoveStep);
  previousMoveStep = 0;
  currentMoveStep = startMoveStep;
  if (!movePoints.empty()) transform().SetPosition(movePoints[0]);
  isChangeDir = false;
  isDelayTime = false;
  // A startMoveStep of 0 makes this true; the turn at point 0 in MoveStep then sets it back to
  // false.
  isReverse = previousMoveStep >= currentMoveStep;
  // A box of 2 by 0.5 gives 0.98 and 0.24, slightly less than its half-size.
  if (engine::BoxCollider2D* box = boxCol.Get())
    boxColOffset = {box->size.x * 0.5f - 0.02f, box->size.y * 0.5f - 0.01f};
  // With fewer than two points there is no leg to run, so the platform stays still.
  if (movePoints.size() >= 2) routine = StartRoutine(IMovingUpdate());
}

void MovingFlat::Remove() {
  StopRoutine(routine);
  StageObject::Remove();
}

engine::Routine MovingFlat::IMovingUpdate() {
  for (bool first = true;; first = false) {
    MoveStep(first);
    co_await engine::NextFrame();
  }
}

void MovingFlat::MoveStep(bool isFirstStep) {
  if (!isFirstStep) {
    if (moveTimer < stepMoveTime) moveTimer += GameManager::Instance().GetDeltaTime();
    moveTimer = std::min(moveTimer, stepMoveTime);
  }
  const int last = int(movePoints.size()) - 1;
  // Each pass ends one phase and begins the next, until one still has time left. With three points
  // the targets run 1, 2, 1, 0, 1 and so on. Time beyond the end of a phase is dropped, not
  // carried over.
  for (;;) {
    if (!isChangeDir && !isDelayTime) {
      stepMoveTime = MovingPath::LegTime(movePoints, previousMoveStep, currentMoveStep, moveSpeed);
      moveTimer = 0;
      isChangeDir = true;
    }
    // A leg without length is over as soon as it begins.
    const float t = stepMoveTime > 0 ? moveTimer / stepMoveTime : 1.f;
    // During a rest the two steps already name the next leg and the timer measures the rest, so
    // setting the position here would slide the platform along too early.
    if (!isDelayTime)
      transform().SetPosition(
          MovingPath::Lerp(movePoints[size_t(previousMoveStep)], movePoints[size_t(currentMoveStep)], t));
    if (t < 1) return;
    if (isDelayTime) {
      moveTimer = 0;
      isDelayTime = false;
      continue;
    }
    previousMoveStep = currentMoveStep;
    isChangeDir = false;
    int step;
    if (isReverse) {
      step = -1;
      if (currentMoveStep <= 0) {
        isReverse = false;
        step = 1;
      }
    } else {
      step = 1;
      if (currentMoveStep >= last) {
        isReverse = true;
        step = -1;
      }
    }
    currentMoveStep += step;
    isDelayTime = true;
    stepMoveTime = Const::MOVING_FLAT_DEFAULT_CHANGE_MOVE_DIRECTION_DELAY;
    moveTimer = 0;
  }
}

void MovingFlat::OnCollisionEnter2D(const engine::Collision2D& collision) {
  ride.Touch(transform(), collision, &boxColOffset);
}
void MovingFlat::OnCollisionStay2D(const engine::Collision2D& collision) {
  ride.Touch(transform(), collision, &boxColOffset);
}
void MovingFlat::OnCollisionExit2D(const engine::Collision2D& collision) { ride.Untouch(collision); }

void MovingFlat::DumpFields(nlohmann::ordered_json& j) const {
  j["moveSpeed"] = moveSpeed;
  j["previousMoveStep"] = previousMoveStep;
  j["currentMoveStep"] = currentMoveStep;
  j["isDelayTime"] = isDelayTime;
  j["isReverse"] = isReverse;
  j["moveTimer"] = moveTimer;
  j["stepMoveTime"] = stepMoveTime;
  j["isRiding"] = ride.IsRiding();
}

}  // namespace game
