/*
 * Turns a child object by a fixed angle per second in a routine that runs until Remove stops it.
 * Start sets the pose and the sign of the turn before it starts the routine, which reads both.
 */
#include "game/stage/RotateAxe.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/stage/RotateFlat.h"

namespace game {

void RotateAxe::Awake() {
  objType = ObjectType::RotateAxe;
  StageObject::Awake();
}

void RotateAxe::Start() {
  if (engine::GameObject* tr = rotateTr.Get())
    tr->transform().SetLocalRotation(startType == ObjectRotateStartType::Vertical ? 90.f : 0.f);
  else
    LOG_WARN("RotateAxe '%s': no rotateTr; nothing turns", gameObject().Path().c_str());
  // Worked out once here, so a later change of rotateDirType does not alter a running spin.
  rotateDir = rotateDirType == ObjectRotateType::Right ? -1.f : 1.f;
  routine = StartRoutine(IRotateUpdate());
}

void RotateAxe::Remove() {
  StopRoutine(routine);
  StageObject::Remove();
}

engine::Routine RotateAxe::IRotateUpdate() {
  for (;;) {
    if (engine::GameObject* tr = rotateTr.Get()) {
      // Kept within one turn, so the angle stays exact however long it spins.
      const float z =
          tr->transform().localRotation() + GameManager::Instance().GetDeltaTime() * rotateDir * rotateSpeed;
      // std::remainder gives an angle in -180..180: 175 plus a step of 10 is 185, stored as -175,
      // which is the same pose.
      tr->transform().SetLocalRotation(std::remainder(z, 360.f));
    }
    co_await engine::NextFrame();
  }
}

void RotateAxe::DumpFields(nlohmann::ordered_json& j) const {
  j["rotateSpeed"] = rotateSpeed;
  j["rotateDirType"] = ToString(rotateDirType);
  j["startType"] = startType == ObjectRotateStartType::Vertical ? "Vertical" : "Horizontal";
  j["rotateZ"] = rotateTr ? rotateTr->transform().localRotation() : 0.f;
}

}  // namespace game
