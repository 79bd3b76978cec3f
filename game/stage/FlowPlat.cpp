#include "game/stage/FlowPlat.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameManager.h"
#include "game/stage/MovingGuide.h"
#include "game/stage/MovingPath.h"

namespace game {

void FlowPlat::Awake() {
  objType = ObjectType::FlowPlat;
  StageObject::Awake();
  if (!boxCol) boxCol = gameObject().GetComponent<engine::BoxCollider2D>();
  Show(false);
}

void FlowPlat::Show(bool on) {
  isShown = on;
  if (engine::GameObject* body = baseGo.Get()) body->SetActive(on);
  if (engine::BoxCollider2D* box = boxCol.Get()) box->SetEnabled(on);
}

void FlowPlat::Start() {
  movePoints = MovingPath::TakePoints(*this, movingGuide.Get(), moveSpeed, startMoveStep);
  previousMoveStep = 0;
  currentMoveStep = startMoveStep;
  if (movePoints.empty()) return;  // no path: it never shows up
  transform().SetPosition(movePoints[0]);
  if (engine::GameObject* dir = dirTr.Get())
    if (movePoints[size_t(currentMoveStep)].x < movePoints[0].x) dir->transform().SetLocalScale({-1, 1, 1});
  if (engine::BoxCollider2D* box = boxCol.Get())
    boxColOffset = {box->size.x * 0.5f - box->edgeRadius + box->offset.x,
                    box->size.y * 0.5f - box->edgeRadius + box->offset.y};
  routine = StartRoutine(IFlowUpdate());
}

void FlowPlat::Remove() {
  StopRoutine(routine);
  StageObject::Remove();
}

engine::Routine FlowPlat::IFlowUpdate() {
  const int count = int(movePoints.size());
  stepMoveTime = MovingPath::LegTime(movePoints, previousMoveStep, currentMoveStep, moveSpeed);
  moveTimer = 0;
  if (startDealy > 0) co_await engine::Seconds(startDealy);
  Show(true);
  transform().SetPosition(movePoints[size_t(previousMoveStep)]);
  for (;;) {
    co_await engine::NextFrame();
    if (moveTimer < stepMoveTime)
      moveTimer = std::min(moveTimer + GameManager::Instance().GetDeltaTime(), stepMoveTime);
    // A leg without length is over as soon as it begins.
    const float t = stepMoveTime > 0 ? moveTimer / stepMoveTime : 1.f;
    transform().SetPosition(
        MovingPath::Lerp(movePoints[size_t(previousMoveStep)], movePoints[size_t(currentMoveStep)], t));
    if (t < 1) continue;
    moveTimer = 0;
    // The next leg starts where this one ended (a first leg that skips
    // points must not send the platform back to the point after the first).
    startMoveStep = currentMoveStep + 1;
    if (startMoveStep < count) {
      previousMoveStep = currentMoveStep;
      currentMoveStep = startMoveStep;
    } else {
      // Back to the first point: whoever rides is let go first, and the
      // platform leaves at once, or the next physics step would find the
      // hero still touching it and carry the hero back along.
      ride.LetGo();
      currentMoveStep = 1;
      startMoveStep = 1;
      previousMoveStep = 0;
      transform().SetPosition(movePoints[0]);
    }
    stepMoveTime = MovingPath::LegTime(movePoints, previousMoveStep, currentMoveStep, moveSpeed);
  }
}

void FlowPlat::OnCollisionEnter2D(const engine::Collision2D& collision) {
  ride.Touch(transform(), collision, &boxColOffset);
}
void FlowPlat::OnCollisionStay2D(const engine::Collision2D& collision) {
  ride.Touch(transform(), collision, &boxColOffset);
}
void FlowPlat::OnCollisionExit2D(const engine::Collision2D& collision) { ride.Untouch(collision); }

void FlowPlat::DumpFields(nlohmann::ordered_json& j) const {
  j["moveSpeed"] = moveSpeed;
  j["startDealy"] = startDealy;
  j["startMoveStep"] = startMoveStep;
  j["previousMoveStep"] = previousMoveStep;
  j["currentMoveStep"] = currentMoveStep;
  j["moveTimer"] = moveTimer;
  j["stepMoveTime"] = stepMoveTime;
  j["isShown"] = isShown;
  j["isRiding"] = ride.IsRiding();
}

}  // namespace game
