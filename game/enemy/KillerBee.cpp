/*
 * Flies a bee along its path in legs, each opened by a firing pause, and lets it sting, grow angry
 * and return after death. The member `routine` holds either the way back (IComeBackUpdate) or the
 * normal state machine (IEnemyUpdate), which the way back starts once the bee is home. Both
 * measure progress with the same timer, stepTime and stepDistance, so each new step must reset
 * them together. Death runs through BeeDie and HiveCheck to the hive, which may call SetRespawn.
 */
#include "game/enemy/KillerBee.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/enemy/EnemyEyesightCol.h"
#include "game/enemy/EnemyNormalAttackCol.h"
#include "game/enemy/EnemyTags.h"
#include "game/enemy/Hive.h"
#include "game/stage/CommonPhysics.h"

namespace game {

namespace {

constexpr float kStingOpenTime = 0.1f;  // seconds of engine time
constexpr float kAngryTime = 10.f;      // seconds
constexpr float kComeBackDelay = 5.f;   // seconds of engine time

float Distance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void KillerBee::Awake() {
  objType = ObjectType::Enemy;
  Enemy::Awake();
}

void KillerBee::Start() {
  isFire = false;
  moveSpeed = Const::ENEMY_KILLERBEE_MOVE_SPEED;
  NormalAttackColOff();
  // The move types with pauses or hops are reduced to their plain forms, because BeeLeg puts its
  // own firing pause at the start of a leg. This has to happen before EnemyStart.
  if (moveType == EnemyMoveType::MoveAndStand || moveType == EnemyMoveType::MoveAndJump)
    moveType = EnemyMoveType::Moving;
  if (moveType == EnemyMoveType::LoopMovingAndStand) moveType = EnemyMoveType::LoopMoving;
  ShowAngry(false);
  standPoint_ = transform().position();
  EnemyStart();
}

engine::Vec3 KillerBee::HomePoint() const {
  // A standing bee has no path: it comes back to where it stood.
  return movePoints.empty() ? standPoint_ : movePoints[size_t(startMoveStep)];
}

// ---- flight ----------------------------------------------------------------------------------

void KillerBee::Face(float fromX, float toX) {
  if (fromX < toX)
    ChangeObjectDirectionType(ObjectDirectionType::Right, true);
  else if (fromX > toX)
    ChangeObjectDirectionType(ObjectDirectionType::Left, true);
}

bool KillerBee::Standing() {
  // Expiries alternate: one turns the bee and fires, the next just ends the firing. The bee thus
  // turns once every two fire delays.
  if (Progress() >= 1) {
    if (!isFire) {
      ChangeFlipDirectionType();
      SetTrigger("TriggerFire");
    }
    isFire = !isFire;
    stepTime = Const::ENEMY_KILLERBEE_FIRE_DELAY;
    timer = 0;
  }
  return false;
}

bool KillerBee::BeeLeg(bool loop) {
  // isChangeDir false means a new leg is due. The leg then uses the timer twice: first for the
  // firing pause, where the bee does not travel, then for the flight. A leg of 6 units at speed 3
  // gets a flight stepTime of 2. True is returned just when the leg is finished.
  if (!isChangeDir) {
    const engine::Vec3 from = movePoints[previousMoveStep], to = movePoints[currentMoveStep];
    stepDistance = Distance(from, to);
    timer = 0;
    Face(from.x, to.x);
    isChangeDir = true;
    if (!isAttack) {
      SetTrigger("TriggerFire");
      isFire = true;
      stepTime = Const::ENEMY_KILLERBEE_FIRE_DELAY;
    }
  }
  const float t = Progress();
  if (!isFire) Travel(t);
  if (t < 1) return false;
  if (isFire) {
    timer = 0;
    stepTime = moveSpeed > 0 ? stepDistance / moveSpeed : 0;
    SetTrigger("TriggerMove");
    isFire = false;
    return false;
  }
  isChangeDir = false;
  const int next = loop ? NextLoopStep() : NextPingPongStep();
  previousMoveStep = currentMoveStep;
  currentMoveStep = next;
  return true;
}

bool KillerBee::PingPongMove() { return BeeLeg(false); }
bool KillerBee::LoopMove() { return BeeLeg(true); }

void KillerBee::DefaultTimer() {
  const float dt = GameManager::Instance().GetDeltaTime();
  // Anger doubles the pace of pauses and flights alike, so a step of 2 s takes 1 s. The anger
  // itself runs down at the normal rate.
  if (timer < stepTime) timer += isHiveBroken ? 2 * dt : dt;
  if (timer > stepTime) timer = stepTime;
  if (!isHiveBroken) return;
  if (angryTimer > 0) angryTimer -= dt;
  if (angryTimer <= 0) {
    isHiveBroken = false;
    ShowAngry(false);
  }
}

// ---- sting -----------------------------------------------------------------------------------

bool KillerBee::Attack() {
  const bool result = Enemy::Attack();
  if (result) {
    PlaySound(Const::SOUND_CLIP_ENEMY_SWORD_ATTACK);
    if (auto* area = normalAttackColScript.Get()) area->SetColEnable(true);
    // The sting closes itself after a moment, and opens just when the common Attack accepted the
    // attack.
    Invoke([this] { NormalAttackColOff(); }, kStingOpenTime);
  }
  return result;
}

void KillerBee::NormalAttackColOff() {
  if (auto* area = normalAttackColScript.Get()) area->SetColEnable(false);
}

// ---- anger, death and the way back -------------------------------------------------------------

void KillerBee::ShowAngry(bool on) {
  if (auto* mark = angrySr.Get()) mark->SetEnabled(on);
}

void KillerBee::SetHiveBroken() {
  if (isDie) return;
  ShowAngry(true);
  // A second call while the bee is angry starts the full time again.
  angryTimer = kAngryTime;
  isHiveBroken = true;
}

void KillerBee::BeeDie() {
  SetTrigger("TriggerDie");
  isDie = true;
  // A bee killed on its way back ends that way where it fell; its hive may send it again.
  StopRoutine(routine);
  Enemy::SetHitEvent();
  // Comes last because it may start the way back in `routine`; stopping the routine after this
  // would cancel the return.
  HiveCheck();
}

void KillerBee::SetHitEvent() { BeeDie(); }
void KillerBee::SetFireHitEvent() { BeeDie(); }

void KillerBee::HiveCheck() {
  ShowAngry(false);
  isHiveBroken = false;
  Hive* hive = myHive.Get();
  if (!hive) return;
  // The number stored by the last SetRespawn is sent again, so later returns name the same path.
  // Without a hive the bee stays dead.
  hive->SetRespawnRequest(*this, HomePoint(), respawnPathID);
}

void KillerBee::SetRespawn(engine::Vec3 start, int pathID, const std::vector<engine::Vec3>& path) {
  respawnPathID = pathID;
  // Built on the first return and kept for later ones. A path of 3 points gives 5 entries, and an
  // empty path still gives 2, so the first leg always has both ends.
  if (pathList.empty()) {
    pathList.push_back(start);
    pathList.insert(pathList.end(), path.begin(), path.end());
    pathList.push_back(HomePoint());
  }
  StopRoutine(routine);
  routine = StartRoutine(IComeBackUpdate());
}

engine::Routine KillerBee::IComeBackUpdate() {
  co_await engine::Seconds(kComeBackDelay);
  // The hive may have been broken during the wait; the bee then stays dead.
  if (Hive* hive = myHive.Get(); hive && hive->isDie) co_return;
  // Back to life at the hive, its sight off until it is home.
  transform().SetPosition(pathList[0]);
  SetTrigger("TriggerReset");
  isDie = false;
  if (auto* marker = minimapSr.Get()) marker->SetEnabled(true);
  gameObject().SetTag(CommonPhysics::TAG_ENEMY);
  if (int layer = engine::Layers::NameToLayer(LAYER_ENEMY_ALIVE); layer >= 0) gameObject().SetLayer(layer);
  if (EnemyEyesightCol* sight = eyesightScript.Get()) sight->SetEnable(false);
  size_t c = 0;
  timer = 0;
  stepDistance = Distance(pathList[0], pathList[1]);
  stepTime = moveSpeed > 0 ? stepDistance / moveSpeed : 0;
  ChangeObjectDirectionType(pathList[0].x < pathList[1].x ? ObjectDirectionType::Right : ObjectDirectionType::Left,
                            true);
  SetTrigger("TriggerMove");
  enemyStatus = EnemyStatusType::Moving;
  while (true) {
    const float t = Progress();
    transform().SetPosition(pathList[c] + (pathList[c + 1] - pathList[c]) * std::clamp(t, 0.f, 1.f));
    if (t >= 1) {
      timer = 0;
      ++c;
      // The last entry has been reached: with 4 entries this holds at c = 3. Leaving here also
      // keeps pathList[c + 1] below within the list.
      if (c + 1 == pathList.size()) {
        SetEyesight(true);
        const int last = int(movePoints.size()) - 1;
        previousMoveStep = startMoveStep;
        currentMoveStep = startMoveStep + 1;
        // From the last point a looping bee heads for point 0 and others turn back: with points 0
        // to 3 and start 3, the next is 0 or 2.
        if (currentMoveStep > last) currentMoveStep = moveType == EnemyMoveType::LoopMoving ? 0 : last - 1;
        // Makes BeeLeg open a fresh leg instead of resuming the one cut off by death.
        isChangeDir = false;
        isFire = false;
        isAttack = false;
        if (movePoints.size() >= 2 && moveType != EnemyMoveType::Stand) {
          const engine::Vec3 from = movePoints[size_t(previousMoveStep)], to = movePoints[size_t(currentMoveStep)];
          stepDistance = Distance(from, to);
          stepTime = moveSpeed > 0 ? stepDistance / moveSpeed : 0;
          Face(from.x, to.x);
        } else {
          enemyStatus = EnemyStatusType::Stay;
          stepTime = Const::ENEMY_COMMON_MOVE_DELAY_TIME;
        }
        routine = StartRoutine(IEnemyUpdate());
        co_return;
      }
      stepDistance = Distance(pathList[c], pathList[c + 1]);
      stepTime = moveSpeed > 0 ? stepDistance / moveSpeed : 0;
      ChangeObjectDirectionType(
          pathList[c].x < pathList[c + 1].x ? ObjectDirectionType::Right : ObjectDirectionType::Left, true);
    }
    co_await engine::NextFrame();
    // Adds the plain frame time, without the doubling of DefaultTimer, so anger does not speed up
    // the way home.
    timer = std::min(timer + GameManager::Instance().GetDeltaTime(), stepTime);
  }
}

void KillerBee::DumpFields(nlohmann::ordered_json& out) const {
  Enemy::DumpFields(out);
  out["isFire"] = isFire;
  out["isHiveBroken"] = isHiveBroken;
  out["angryTimer"] = angryTimer;
  out["respawnPathID"] = respawnPathID;
}

}  // namespace game
