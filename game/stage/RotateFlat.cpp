/*
 * Turns a child object by half turns with a rest after each, driven by one routine. Start checks
 * the speeds and sets the flags, then IRotateUpdate plays the optional first rest and calls
 * RotateStep once a frame. Turns and rests share rotateTimer and stepTime, and isChangeRotate and
 * isDelayTime tell which of the two is running. Remove stops the routine before the platform goes.
 */
#include "game/stage/RotateFlat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"

namespace game {

const char* ToString(RotateFlatNeedleType t) {
  switch (t) {
    case RotateFlatNeedleType::None:
      return "None";
    case RotateFlatNeedleType::Up:
      return "Up";
    case RotateFlatNeedleType::Down:
      return "Down";
    case RotateFlatNeedleType::All:
      return "All";
  }
  return "None";
}

const char* ToString(ObjectRotateType t) { return t == ObjectRotateType::Right ? "Right" : "Left"; }

namespace {

float Dt() { return GameManager::Instance().GetDeltaTime(); }

}  // namespace

void RotateFlat::Awake() {
  objType = ObjectType::RotateFlat;
  StageObject::Awake();
}

void RotateFlat::Start() {
  if (engine::GameObject* up = needleUp.Get())
    up->SetActive(needleType == RotateFlatNeedleType::Up || needleType == RotateFlatNeedleType::All);
  if (engine::GameObject* down = needleDown.Get())
    down->SetActive(needleType == RotateFlatNeedleType::Down || needleType == RotateFlatNeedleType::All);
  // Written as a negated test so that NaN is caught too. rotateTime is 180 divided by this value,
  // so zero must not get past here.
  if (!(rotateSpeed > 0) || !std::isfinite(rotateSpeed)) {
    LOG_WARN("RotateFlat '%s': rotateSpeed %g is not positive; %g used", gameObject().Path().c_str(),
             double(rotateSpeed), double(Const::ROTATE_FLAT_DEFAULT_ROTATE_SPEED));
    rotateSpeed = Const::ROTATE_FLAT_DEFAULT_ROTATE_SPEED;
  }
  // Zero is allowed and means no rest; NaN and infinity also become 0.
  if (!(rotateDelay >= 0) || !std::isfinite(rotateDelay)) {
    LOG_WARN("RotateFlat '%s': rotateDelay %g is negative; no rest used", gameObject().Path().c_str(),
             double(rotateDelay));
    rotateDelay = 0;
  }
  // At 90 degrees per second a half turn takes 2 seconds.
  rotateTime = 180.f / rotateSpeed;
  rotateDir = rotateDirType == ObjectRotateType::Right ? -1.f : 1.f;
  isChangeRotate = false;
  isDelayTime = false;
  if (!rotateTr) LOG_WARN("RotateFlat '%s': no rotateTr; nothing turns", gameObject().Path().c_str());
  routine = StartRoutine(IRotateUpdate());
}

void RotateFlat::Remove() {
  StopRoutine(routine);
  StageObject::Remove();
}

float RotateFlat::GetRotateZ() const { return rotateTr ? rotateTr->transform().localRotation() : 0.f; }

void RotateFlat::SetRotateZ(float degrees) {
  if (engine::GameObject* tr = rotateTr.Get()) tr->transform().SetLocalRotation(degrees);
}

engine::Routine RotateFlat::IRotateUpdate() {
  if (isStartDelay) {
    // The first rest is always 4 s, whatever rotateDelay says.
    const float rest = Const::ROTATE_FLAT_DEFAULT_DELAY;
    rotateTimer = 0;
    isDelayTime = true;
    for (;;) {
      if (rotateTimer < rest) rotateTimer = std::min(rotateTimer + Dt(), rest);
      if (rotateTimer / rest >= 1) break;
      co_await engine::NextFrame();
    }
    isDelayTime = false;
  }
  // The first half turn runs from 0 to 180, or to -180 for Right.
  nextValueZ = rotateDir * 180.f;
  currentRotation = {0, 0, 0};
  for (bool first = true;; first = false) {
    RotateStep(first);
    co_await engine::NextFrame();
  }
}

// The first call adds no time, so the turn begins exactly at its start angle. Later calls add the
// frame's time, capped at stepTime, so a long frame cannot turn past the end angle; the excess is
// dropped and not carried into the next phase.
void RotateFlat::RotateStep(bool isFirstStep) {
  if (!isFirstStep && rotateTimer < stepTime) rotateTimer = std::min(rotateTimer + Dt(), stepTime);
  for (;;) {
    // Neither flag set means a new half turn begins. The timer is cleared before t is worked out
    // below.
    if (!isChangeRotate && !isDelayTime) {
      rotateTimer = 0;
      stepTime = rotateTime;
      isChangeRotate = true;
    }
    // A rest of no length is over as soon as it begins.
    const float t = stepTime > 0 ? rotateTimer / stepTime : 1.f;
    if (isChangeRotate && !isDelayTime)
      SetRotateZ(currentRotation.z + (nextValueZ - currentRotation.z) * std::clamp(t, 0.f, 1.f));
    if (t < 1) return;
    // The rest is over: looping back starts the next half turn in this same frame, at t = 0, where
    // it returns.
    if (isDelayTime) {
      rotateTimer = 0;
      isDelayTime = false;
      continue;
    }
    isChangeRotate = false;
    // For Left the legs alternate between 0 to 180 and 180 to 360. The limit of 270 lies between
    // the two end angles, so it tells which leg just ended; Right mirrors this with negative
    // angles.
    if (rotateDir > 0) {
      if (nextValueZ > 270) {  // a whole turn: 360 is shown as 0
        nextValueZ = 180;
        currentRotation = {0, 0, 0};
        SetRotateZ(0);
      } else {
        currentRotation = {0, 0, 180};
        nextValueZ = 360;
      }
    } else {
      if (nextValueZ < -270) {
        nextValueZ = -180;
        currentRotation = {0, 0, 0};
        SetRotateZ(0);
      } else {
        currentRotation = {0, 0, -180};
        nextValueZ = -360;
      }
    }
    // The rest is set up now but its time starts with the next frame, so even a rest of 0 holds
    // the end pose for one frame.
    isDelayTime = true;
    rotateTimer = 0;
    stepTime = rotateDelay;
    return;
  }
}

void RotateFlat::DumpFields(nlohmann::ordered_json& j) const {
  j["rotateSpeed"] = rotateSpeed;
  j["rotateDelay"] = rotateDelay;
  j["needleType"] = ToString(needleType);
  j["rotateDirType"] = ToString(rotateDirType);
  j["isStartDelay"] = isStartDelay;
  j["rotateZ"] = GetRotateZ();
  j["nextValueZ"] = nextValueZ;
  j["isChangeRotate"] = isChangeRotate;
  j["isDelayTime"] = isDelayTime;
  j["rotateTimer"] = rotateTimer;
}

}  // namespace game
