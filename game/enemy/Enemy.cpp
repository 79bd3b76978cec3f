/*
 * Holds the common life of an enemy as a coroutine state machine: stand, walk, wait after an
 * attack, die and return. IEnemyUpdate picks a handler by enemyStatus; handlers measure time
 * through Progress, which is timer over stepTime, and return true to ask for another pass. All
 * states share timer, stepTime and the step indices, so Attack and EnterDie save them in
 * previousActionData, and the end of the delay or of the return loads them again. The walks index
 * movePoints directly and need at least two points, which start-up ensures.
 */
#include "game/enemy/Enemy.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/enemy/EnemyEyesightCol.h"
#include "game/enemy/EnemySound.h"
#include "game/enemy/EnemyTags.h"
#include "game/stage/CommonPhysics.h"
#include "game/stage/MovingGuide.h"

namespace game {

namespace {

// A path whose legs all have no length would end a leg on every pass; the
// machine waits for the next frame after this many passes in one frame.
constexpr int kMaxPassesPerFrame = 16;

// Contacts count only while the game is in its Play status.
bool IsPlay() { return GameManager::Instance().GetCurrentPlayStatusType() == PlayStatusType::Play; }

}  // namespace

const char* ToString(EnemyMoveType t) {
  switch (t) {
    case EnemyMoveType::Stand:
      return "Stand";
    case EnemyMoveType::Moving:
      return "Moving";
    case EnemyMoveType::MoveAndStand:
      return "MoveAndStand";
    case EnemyMoveType::LookAt:
      return "LookAt";
    case EnemyMoveType::MoveAndJump:
      return "MoveAndJump";
    case EnemyMoveType::LoopMoving:
      return "LoopMoving";
    case EnemyMoveType::LoopMovingAndStand:
      return "LoopMovingAndStand";
  }
  return "Stand";
}

const char* ToString(EnemyStatusType t) {
  switch (t) {
    case EnemyStatusType::Stay:
      return "Stay";
    case EnemyStatusType::Moving:
      return "Moving";
    case EnemyStatusType::Attack:
      return "Attack";
    case EnemyStatusType::AttackDelay:
      return "AttackDelay";
    case EnemyStatusType::Die:
      return "Die";
    case EnemyStatusType::Reserrection:
      return "Reserrection";
  }
  return "Stay";
}

const char* ToString(EnemyEyesightType t) {
  switch (t) {
    case EnemyEyesightType::Static:
      return "Static";
    case EnemyEyesightType::Ray:
      return "Ray";
    case EnemyEyesightType::Range:
      return "Range";
  }
  return "Static";
}

// ---- creation and start-up ----------------------------------------------------------------

void Enemy::Awake() {
  objType = ObjectType::DeathObject;
  rigid = gameObject().GetComponent<engine::Rigidbody2D>();
  // The child named "minimap" is searched for only when no marker has been set already.
  if (!minimapSr) {
    if (engine::Transform* marker = transform().Find("minimap"))
      minimapSr = marker->gameObject().GetComponent<engine::SpriteRenderer>();
  }
  StageObject::Awake();
}

void Enemy::Start() { EnemyStart(); }

void Enemy::EnemyStart() {
  isDie = false;
  if (auto* col = baseCol.Get()) col->SetEnabled(true);
  previousActionData = PreviousActionData{};
  // GravityOn changes both values when an enemy dies in the air; ResurrectionDelay puts these
  // back.
  if (auto* body = rigid.Get()) {
    bodyTypeAtStart_ = int(body->bodyType());
    gravityScaleAtStart_ = body->gravityScale();
  }

  MovingGuide* guide = movingGuide.Get();
  if (guide && moveType != EnemyMoveType::Stand) {
    movePoints = guide->GetPointPositions();
    if (movePoints.size() < 2) {
      LOG_WARN("enemy '%s': its path guide has %d point(s), a walk needs two; it stands instead",
               gameObject().name().c_str(), int(movePoints.size()));
      // Dropping the guide sends the enemy into the standing branch below.
      guide = nullptr;
    }
  }
  if (guide && moveType != EnemyMoveType::Stand) {
    const int last = int(movePoints.size()) - 1;
    if (startMoveStep < 0 || startMoveStep > last) {
      LOG_WARN("enemy '%s': startMoveStep %d is not a point of its path (0..%d); it starts at %d",
               gameObject().name().c_str(), startMoveStep, last, std::clamp(startMoveStep, 0, last));
      startMoveStep = std::clamp(startMoveStep, 0, last);
    }
    currentMoveStep = startMoveStep + 1;
    // On a path of points 0 to 3 with a start at 3 there is no point 4: LoopMoving goes on to 0,
    // the other patterns turn back to 2.
    if (currentMoveStep > last) currentMoveStep = moveType == EnemyMoveType::LoopMoving ? 0 : last - 1;
    previousMoveStep = startMoveStep;
    transform().SetPosition(movePoints[0]);
    // With isChangeDir false the first walking pass calls LegSetUp, which sets timer and stepTime,
    // so neither is set here.
    isChangeDir = false;
    isDelayTime = false;
    // A start at the last point already heads down the indices, so the back-and-forth walk must
    // count downwards from there.
    isReverse = previousMoveStep >= currentMoveStep;
    enemyStatus = EnemyStatusType::Moving;
  } else {
    moveType = EnemyMoveType::Stand;
    stepTime = Const::ENEMY_COMMON_MOVE_DELAY_TIME;
    timer = 0;
    enemyStatus = EnemyStatusType::Stay;
  }
  StageObject::Start();
  ChangeObjectDirectionType(objDirType, true);
  // Started last, once the path, the status and the facing that the routine works with are in
  // place.
  routine = StartRoutine(IEnemyUpdate());
}

// ---- facing ---------------------------------------------------------------------------------

void Enemy::ChangeObjectDirectionType(ObjectDirectionType dirType, bool /*isEyesight*/) {
  // Only the scale changes here and objDirType keeps its value. Facing() reads the scale, so it
  // follows this call.
  if (engine::GameObject* dir = directionTr.Get())
    dir->transform().SetLocalScale({dirType == ObjectDirectionType::Left ? -1.f : 1.f, 1, 1});
}

void Enemy::ChangeFlipDirectionType() {
  const bool toRight = objDirType == ObjectDirectionType::Left;
  if (engine::GameObject* dir = directionTr.Get()) dir->transform().SetLocalScale({toRight ? 1.f : -1.f, 1, 1});
  objDirType = toRight ? ObjectDirectionType::Right : ObjectDirectionType::Left;
}

// Without a direction object the enemy counts as facing right.
float Enemy::Facing() const {
  engine::GameObject* dir = directionTr.Get();
  return dir && dir->transform().localScale().x < 0 ? -1.f : 1.f;
}

// ---- the state machine ------------------------------------------------------------------

engine::Routine Enemy::IEnemyUpdate() {
  // Holds the last handler's answer. True means the state has moved on, and the next handler runs
  // in the same frame, so no frame is lost between two legs.
  bool isContinue = false;
  int passes = 0;
  while (true) {
    // Game over stops every enemy, but one in the air lands first.
    if (!isJumping && GameManager::Instance().GetCurrentPlayStatusType() == PlayStatusType::GameOver) co_return;
    if (!isDie) {
      bool ran = true;
      switch (enemyStatus) {
        case EnemyStatusType::Stay:
          isContinue = Standing();
          break;
        case EnemyStatusType::Moving:
          isContinue = Moving();
          break;
        case EnemyStatusType::AttackDelay:
          isContinue = AttackDelay();
          break;
        // The remaining statuses have no handler for a living enemy, so the routine just waits a
        // frame.
        default:
          ran = false;
          break;
      }
      if (ran && isContinue && ++passes < kMaxPassesPerFrame) continue;
      passes = 0;
      co_await engine::NextFrame();
      // A watching enemy must see a hero who stands still: neither body may doze off.
      if (auto* body = rigid.Get()) body->WakeUp();
      // Time is added after the wait, so the next pass works with the new frame's time.
      DefaultTimer();
    } else {
      // Without isResurrection death ends the routine for good; otherwise the two return stages
      // below run in turn.
      if (!isResurrection) co_return;
      if (enemyStatus == EnemyStatusType::Die)
        isContinue = DieDelay();
      else if (enemyStatus == EnemyStatusType::Reserrection)
        isContinue = ResurrectionDelay();
      co_await engine::NextFrame();
      // The base timer step, whatever the kind's own.
      if (!isContinue) Enemy::DefaultTimer();
    }
  }
}

void Enemy::DefaultTimer() {
  if (timer < stepTime) timer += GameManager::Instance().GetDeltaTime();
  // Capping the timer lets Progress reach exactly 1, so a leg ends on its point whatever the frame
  // length.
  if (timer > stepTime) timer = stepTime;
}

// A stepTime of 0 counts as finished, which avoids a division by zero and lets a leg without
// length end at once.
float Enemy::Progress() const { return stepTime > 0 ? timer / stepTime : 1.f; }

// A standing enemy turns round each time its delay runs out. It returns false because nothing more
// is due in this frame.
bool Enemy::Standing() {
  if (Progress() >= 1) {
    ChangeFlipDirectionType();
    stepTime = Const::ENEMY_COMMON_MOVE_DELAY_TIME;
    timer = 0;
  }
  return false;
}

bool Enemy::Moving() {
  switch (moveType) {
    case EnemyMoveType::Moving:
      return PingPongMove();
    case EnemyMoveType::MoveAndStand:
      return StayAndMove();
    case EnemyMoveType::MoveAndJump:
      return MoveAndJump();
    case EnemyMoveType::LoopMoving:
      return LoopMove();
    case EnemyMoveType::LoopMovingAndStand:
      return StayAndLoopMove();
    // These two patterns have no walk, so the enemy stays where it is.
    case EnemyMoveType::Stand:
    case EnemyMoveType::LookAt:
      return false;
  }
  return false;
}

// ---- the move patterns ----------------------------------------------------------------

void Enemy::LegSetUp(bool isEyesight, bool sendMove) {
  const engine::Vec3& from = movePoints[previousMoveStep];
  const engine::Vec3& to = movePoints[currentMoveStep];
  const engine::Vec3 d = to - from;
  stepDistance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  timer = 0;
  // A leg of 6 at speed 2 takes 3 s. A speed of 0 gives stepTime 0, and the leg then counts as
  // done at once.
  stepTime = moveSpeed > 0 ? stepDistance / moveSpeed : 0;
  // A leg straight up or down has equal x values and keeps the facing it had.
  if (from.x < to.x)
    ChangeObjectDirectionType(ObjectDirectionType::Right, isEyesight);
  else if (from.x > to.x)
    ChangeObjectDirectionType(ObjectDirectionType::Left, isEyesight);
  // Marks the leg as prepared. The flag is cleared at the leg's end and is part of the attack
  // snapshot, so an interrupted leg resumes without being set up again.
  isChangeDir = true;
  if (sendMove && !isAttack) SetTrigger("TriggerMove");
}

engine::Vec3 Enemy::LegPoint(float t) const {
  const engine::Vec3& from = movePoints[previousMoveStep];
  const engine::Vec3& to = movePoints[currentMoveStep];
  // Clamping keeps the enemy between the two points even if t leaves 0..1.
  return from + (to - from) * std::clamp(t, 0.f, 1.f);
}

void Enemy::Travel(float t) { transform().SetPosition(LegPoint(t)); }

// On points 0 to 2 the steps run 1, 2, 1, 0, 1 and so on. The call also flips isReverse at either
// end, so it must be made once per finished leg.
int Enemy::NextPingPongStep() {
  const int last = int(movePoints.size()) - 1;
  if (isReverse) {
    if (currentMoveStep <= 0) {
      isReverse = false;
      return currentMoveStep + 1;
    }
    return currentMoveStep - 1;
  }
  if (currentMoveStep >= last) {
    isReverse = true;
    return currentMoveStep - 1;
  }
  return currentMoveStep + 1;
}

// After the last point the loop goes on to point 0.
int Enemy::NextLoopStep() const { return currentMoveStep >= int(movePoints.size()) - 1 ? 0 : currentMoveStep + 1; }

bool Enemy::PingPongMove() { return NonStopMove(false); }
bool Enemy::LoopMove() { return NonStopMove(true); }

// Walks leg after leg without a pause. Returning true at the end lets the next leg be set up in
// the same frame.
bool Enemy::NonStopMove(bool loop) {
  if (!isChangeDir) LegSetUp();
  const float t = Progress();
  Travel(t);
  if (t < 1) return false;
  isChangeDir = false;
  // The next step is worked out from currentMoveStep, so this must come before the indices move
  // on.
  const int next = loop ? NextLoopStep() : NextPingPongStep();
  previousMoveStep = currentMoveStep;
  currentMoveStep = next;
  return true;
}

bool Enemy::StayAndMove() { return PausingMove(false, false); }
bool Enemy::StayAndLoopMove() { return PausingMove(true, false); }
bool Enemy::MoveAndJump() { return PausingMove(false, true); }

// Rises fast and then levels off: 0 gives 0, 0.5 gives about 0.71 and 1 gives 1.
float Enemy::CurveEaseOutSine(float x) { return std::sin(std::clamp(x, 0.f, 1.f) * 3.14159265358979f * 0.5f); }

float Enemy::HopHeight(float t, float legLength) {
  if (t < 0.5f) return 0;
  const float u = (t - 0.5f) * 4;
  const float g = u < 1 ? u : 2 - u;
  return 0.25f * legLength * std::clamp(CurveEaseOutSine(g), 0.f, 1.f);
}

// Alternates a leg with a pause, told apart by isDelayTime. The end of either returns true, so the
// other starts in the same frame.
bool Enemy::PausingMove(bool loop, bool hop) {
  if (isDelayTime) {
    if (Progress() < 1) return false;
    timer = 0;
    isDelayTime = false;
    return true;
  }
  if (!isChangeDir) LegSetUp();
  const float t = Progress();
  engine::Vec3 p = LegPoint(t);
  if (hop && t >= 0.5f) {
    // Trigger and sound go off once per hop. While isJumping is set, an attack does not interrupt
    // the leg and game over waits for the landing.
    if (!isJumping) {
      isJumping = true;
      SetTrigger("TriggerJump");
      PlayEnemySound(Const::SOUND_CLIP_COMMON_ENEMY_JUMP, p);
    }
    // The height is added to the point on the leg, so the enemy keeps moving forward as it hops.
    p.y += HopHeight(t, stepDistance);
  }
  transform().SetPosition(p);
  if (t < 1) return false;
  isChangeDir = false;
  const int next = loop ? NextLoopStep() : NextPingPongStep();
  previousMoveStep = currentMoveStep;
  currentMoveStep = next;
  isDelayTime = true;
  SetTrigger("TriggerIdle");
  // The pause lasts one second and reuses the leg's timer.
  stepTime = 1;
  timer = 0;
  if (hop) isJumping = false;
  return true;
}

// ---- attack -----------------------------------------------------------------------------

bool Enemy::Attack() {
  // A new attack during the delay is refused; it would overwrite the snapshot with the delay
  // itself.
  if (isDie || enemyStatus == EnemyStatusType::AttackDelay) return false;
  // In the air only the animation changes: the status and the timer stay, so the hop runs on to
  // its landing.
  if (isJumping) {
    SetTrigger("TriggerJumpAttack");
    return true;
  }
  // The snapshot has to be taken before the status, stepTime and timer are overwritten below.
  CurrentStatusSave();
  isAttack = true;
  SetTrigger("TriggerAttack");
  enemyStatus = EnemyStatusType::AttackDelay;
  stepTime = Const::ENEMY_COMMON_ATTACK_DELAY_TIME;
  timer = 0;
  return true;
}

bool Enemy::AttackDelay() {
  if (Progress() < 1) return false;
  // The saved status decides this, because the current one is still the delay: a walker gets its
  // walk animation back, a standing enemy does not.
  if (previousActionData.statusType == EnemyStatusType::Moving) SetTrigger("TriggerMove");
  // The interrupted step goes on where it stopped: a leg halted 1.2 s into 3 s resumes at 1.2 s.
  CurrentStatusLoad();
  isAttack = false;
  SetEyesight(true);
  return true;
}

void Enemy::CurrentStatusSave() {
  previousActionData.SetData(enemyStatus, stepTime, timer, previousMoveStep, currentMoveStep, isChangeDir, isReverse,
                             isDelayTime);
}

void Enemy::CurrentStatusLoad() {
  const PreviousActionData& d = previousActionData;
  enemyStatus = d.statusType;
  stepTime = d.stepTime;
  timer = d.timer;
  previousMoveStep = d.previousMoveStep;
  currentMoveStep = d.currentMoveStep;
  isChangeDir = d.isChangeDir;
  isReverse = d.isReverse;
  isDelayTime = d.isDelayTime;
}

// ---- hits, death and return ---------------------------------------------------------------

void Enemy::TriggerEvent(TriggerEventType type) {
  // A dead enemy takes no further hits, so the wait for its return is not started over.
  if (isDie) return;
  switch (type) {
    case TriggerEventType::EnemyPlayerAttack:
    case TriggerEventType::ArrowAttack:
      SetHitEvent();
      break;
    case TriggerEventType::FireArrowAttack:
      SetFireHitEvent();
      break;
    case TriggerEventType::ResetPosition:
      break;
  }
}

void Enemy::SetHitEvent() {
  // ApplyLifeState reads isDie, which this base version does not set itself.
  ApplyLifeState();
  if (isJumping) GravityOn();
}

// The qualified call runs the base handling directly and not a derived kind's own SetHitEvent.
void Enemy::SetFireHitEvent() { Enemy::SetHitEvent(); }

void Enemy::ApplyLifeState() {
  // A corpse must not walk off on a trigger sent earlier in its last frame.
  if (auto* a = anim.Get(); a && isDie)
    for (const char* t : {"TriggerMove", "TriggerIdle", "TriggerJump", "TriggerJumpAttack", "TriggerAttack"})
      a->ResetTrigger(t);
  // From here on each setting follows isDie, so the same function serves both death and return.
  if (auto* marker = minimapSr.Get()) marker->SetEnabled(!isDie);
  gameObject().SetTag(isDie ? TAG_ENEMY_DIE : CommonPhysics::TAG_ENEMY);
  const int layer = engine::Layers::NameToLayer(isDie ? LAYER_ENEMY_DEAD : LAYER_ENEMY_ALIVE);
  // A negative number means the layer name was not found; the object then keeps its present layer.
  if (layer >= 0) gameObject().SetLayer(layer);
  SetEyesight(!isDie);
}

void Enemy::SetEyesight(bool on) {
  if (EnemyEyesightCol* sight = eyesightScript.Get()) sight->SetAttackReady(on);
}

void Enemy::GravityOn() {
  if (auto* body = rigid.Get()) {
    // A dynamic body with gravity falls to the ground, and continuous collision keeps a fast fall
    // from passing through thin platforms.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(1);
    body->SetContinuous(true);
  }
  gameObject().SetTag(TAG_ENEMY_DIE);
  const int layer = engine::Layers::NameToLayer(LAYER_ENEMY_DEAD);
  if (layer >= 0) gameObject().SetLayer(layer);
}

void Enemy::EnterDie() {
  // Killed during its attack delay, the enemy keeps the snapshot the attack
  // took (the walk or pause the attack interrupted): saving again would store
  // the delay itself, and after its return the delay would end by loading
  // that same delay again, every time, and the enemy would never walk on.
  if (enemyStatus != EnemyStatusType::AttackDelay) CurrentStatusSave();
  isAttack = false;
  // The dead branch of IEnemyUpdate counts this wait down, and only for an enemy with
  // isResurrection.
  enemyStatus = EnemyStatusType::Die;
  stepTime = Const::ENEMY_DEFAULT_RESURRECTION_TIME;
  timer = 0;
}

// First stage of the return: when the wait is over the rising motion starts. isDie stays true
// through it, so hits and contacts are still ignored.
bool Enemy::DieDelay() {
  if (Progress() < 1) return false;
  enemyStatus = EnemyStatusType::Reserrection;
  stepTime = Const::ENEMY_DEFAULT_RESURRECTION_MOTION_TIME;
  timer = 0;
  SetTrigger("TriggerResurrection");
  return true;
}

bool Enemy::ResurrectionDelay() {
  if (Progress() < 1) return false;
  // Cleared before ApplyLifeState below, which would otherwise apply the settings of a corpse
  // again.
  isDie = false;
  if (previousActionData.statusType == EnemyStatusType::Moving) SetTrigger("TriggerMove");
  CurrentStatusLoad();
  // One that fell after a death in the air walks its path again, not under gravity.
  if (auto* body = rigid.Get(); body && bodyTypeAtStart_ >= 0 && int(body->bodyType()) != bodyTypeAtStart_) {
    body->SetBodyType(engine::RigidbodyType2D(bodyTypeAtStart_));
    body->SetGravityScale(gravityScaleAtStart_);
    // Speed left over from the fall would go on moving the body away from its path.
    body->SetVelocity({0, 0});
  }
  ApplyLifeState();
  return true;
}

// ---- contacts ------------------------------------------------------------------------------

void Enemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Touching a corpse does no harm, and neither does a contact outside play.
  if (isDie || !IsPlay()) return;
  if (CommonPhysics::GetHitPlayer(collision)) GameManager::Instance().GameOver();
}

void Enemy::Remove() {
  // The routine is stopped first so that it does not go on driving an object that is being
  // removed.
  StopRoutine(routine);
  StageObject::Remove();
}

// ---- helpers ---------------------------------------------------------------------------------

void Enemy::SetTrigger(const char* trigger) {
  if (auto* a = anim.Get()) a->SetTrigger(trigger);
}

void Enemy::PlaySound(int soundId) { PlayEnemySound(soundId, transform().position()); }

void Enemy::DumpFields(nlohmann::ordered_json& out) const {
  out["enemyStatus"] = ToString(enemyStatus);
  out["isDie"] = isDie;
  out["isJumping"] = isJumping;
  out["previousMoveStep"] = previousMoveStep;
  out["currentMoveStep"] = currentMoveStep;
  out["facing"] = Facing() < 0 ? "Left" : "Right";
  out["moveType"] = ToString(moveType);
  out["isAttack"] = isAttack;
  out["timer"] = timer;
  out["stepTime"] = stepTime;
}

}  // namespace game
