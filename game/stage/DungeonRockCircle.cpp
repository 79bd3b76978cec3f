/*
 * Drives a rock from hidden and still, through a delayed drop, to its contacts with ground, player
 * and enemies. Prepare stores the start and switches everything off, IStart switches it on, and
 * Touch decides what each contact does. The start delay, the thud limit and the shatter pause
 * share one routine handle, so starting one means stopping whichever ran before. isStart gates
 * both the contacts and whether a reset shows the rock.
 */
#include "game/stage/DungeonRockCircle.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/enemy/Enemy.h"
#include "game/services/SoundManager.h"
#include "game/stage/CommonPhysics.h"
#include "game/stage/StageTags.h"

namespace game {

void DungeonRockCircle::Awake() {
  objType = ObjectType::DeathObject;
  StageObject::Awake();
  if (rockType == RockCircleType::Broken && !brittleSprite.empty())
    if (engine::SpriteRenderer* s = sr.Get())
      if (auto sprite = engine::Resources::Load<engine::Sprite>(brittleSprite)) s->sprite = sprite;
  Prepare();
}

// Running Prepare again takes the present position as the new start, so a rock that is moved after
// Awake must be in place before Init is called.
void DungeonRockCircle::Init() { Prepare(); }

void DungeonRockCircle::Prepare() {
  startPosition = transform().position();
  // Unseen and harmless until it drops, on the minimap too.
  SetLook(false);
  if (engine::CircleCollider2D* c = col.Get()) c->SetEnabled(false);
  // Held still from its creation on, so it does not fall before its start-up hook.
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetGravityScale(0);
    body->SetSimulated(false);
  }
  isStart = false;
}

// The crumble picture goes off in both cases, so a caller that wants it must call SetCrumble(true)
// afterwards.
void DungeonRockCircle::SetLook(bool shown) {
  if (engine::SpriteRenderer* s = sr.Get()) s->SetEnabled(shown);
  if (engine::SpriteRenderer* m = minimap.Get()) m->SetEnabled(shown);
  SetCrumble(false);
}

// The crumble picture is the renderer on the animator's object, handled apart from `sr` so that
// one can show while the other is hidden.
void DungeonRockCircle::SetCrumble(bool shown) {
  if (engine::Animator* a = anim.Get())
    if (auto* crumble = a->gameObject().GetComponent<engine::SpriteRenderer>()) crumble->SetEnabled(shown);
}

void DungeonRockCircle::Start() {
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetGravityScale(0);
    body->SetSimulated(false);
  }
  StopRoutine(routine);
  routine = StartRoutine(IStart());
}

engine::Routine DungeonRockCircle::IStart() {
  if (startDelay > 0) co_await engine::Seconds(startDelay);
  hitTimer = 0;
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetGravityScale(1);
    body->SetSimulated(true);
  }
  SetLook(true);
  if (engine::CircleCollider2D* c = col.Get()) c->SetEnabled(true);
  // Touch ignores contacts until this is true, and a reset before the drop keeps the rock unseen
  // because it passes this flag to SetLook.
  isStart = true;
}

void DungeonRockCircle::Remove() {
  StopRoutine(routine);
  StageObject::Remove();
}

// Enter and stay contacts are treated alike, so a rock that rolls on without leaving the ground
// can thud again whenever the limit has run out.
void DungeonRockCircle::OnCollisionEnter2D(const engine::Collision2D& collision) { Touch(collision); }
void DungeonRockCircle::OnCollisionStay2D(const engine::Collision2D& collision) { Touch(collision); }

void DungeonRockCircle::Touch(const engine::Collision2D& collision) {
  GameManager* gm = GameManager::TryInstance();
  // Contacts outside play change nothing, and the collider is checked here because it is
  // dereferenced just below.
  if (!isStart || !gm || gm->GetCurrentPlayStatusType() != PlayStatusType::Play || !collision.collider) return;
  const engine::Collider2D& other = *collision.collider;
  if (CommonPhysics::GetHitPlat(other)) {
    if (rockType == RockCircleType::Broken) {
      Shatter();
    } else if (!(hitTimer > 0)) {
      // By now IStart has finished, since isStart is its last step, so the handle can only hold an
      // earlier thud countdown.
      StopRoutine(routine);
      routine = StartRoutine(IHitUpdate());
      Sound(Const::SOUND_CLIP_PLAYER_FOOT_HIT_GROUND);
    }
  } else if (IsAnyPlayerCollider(other)) {
    gm->GameOver();
    if (rockType == RockCircleType::Broken)
      Shatter();
    else
      Sound(Const::SOUND_CLIP_ENEMY_ATTACK);
  } else if (other.gameObject().CompareTag(CommonPhysics::TAG_ENEMY)) {
    // A rock strikes the living dead in its way as a plain arrow does (a
    // zombie gets up again, a ghost is not harmed) and rolls on.
    if (Enemy* enemy = other.gameObject().GetComponentInParent<Enemy>()) {
      // An enemy that already reports itself dead is passed over, so a lasting contact does not
      // strike it again and a brittle rock does not shatter on it.
      if (enemy->GetEnemyDie()) return;
      enemy->SetArrowHit();
      if (rockType == RockCircleType::Broken) Shatter();
    }
  }
}

// The timer may end below zero: with frames of 0.2 s it goes 0.5, 0.3, 0.1, -0.1, and the next
// thud is free after three frames. Touch therefore asks whether it is above zero, not whether it
// equals zero.
engine::Routine DungeonRockCircle::IHitUpdate() {
  hitTimer = hitDelayTime;
  while (hitTimer > 0) {
    co_await engine::NextFrame();
    hitTimer -= GameManager::Instance().GetDeltaTime();
  }
}

// Stopping first means that a second contact in the same step restarts the shatter instead of
// running two side by side.
void DungeonRockCircle::Shatter() {
  StopRoutine(routine);
  routine = StartRoutine(IBrokenHitDelay());
}

engine::Routine DungeonRockCircle::IBrokenHitDelay() {
  SetLook(false);
  // This must follow SetLook(false), which would switch the crumble picture off again.
  SetCrumble(true);
  if (engine::Animator* a = anim.Get()) a->SetTrigger("TriggerBroken");
  if (engine::ParticleSystem* p = particle.Get()) p->Play();
  // With the collider off the gone rock can neither kill nor shatter again. Its body is still
  // simulated and goes on falling during the pause, which is why the reset must clear the speed as
  // well as the position.
  if (engine::CircleCollider2D* c = col.Get()) c->SetEnabled(false);
  Sound(Const::SOUND_CLIP_PLAYER_FOOT_HIT_GROUND);
  co_await engine::Seconds(kShatterTime);
  if (engine::CircleCollider2D* c = col.Get()) c->SetEnabled(true);
  // This routine is the running one: it ends here by itself.
  ResetToStart(false);
}

void DungeonRockCircle::TriggerEvent(TriggerEventType type) {
  if (type == TriggerEventType::ResetPosition) ResetToStart(true);
}

// Speed and spin are cleared along with the move; otherwise the rock would leave its start with
// the motion it had when it was reset.
void DungeonRockCircle::ResetToStart(bool stopRoutine) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger("TriggerReset");
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  transform().SetPosition(startPosition);
  transform().SetRotation(0);
  // A cleared timer lets the first landing after a reset thud at once.
  hitTimer = 0;
  SetLook(isStart);
  if (stopRoutine) StopRoutine(routine);
}

void DungeonRockCircle::Sound(int id) const {
  const engine::Vec3 p = transform().position();
  SoundManager::Instance().SetSoundPlay(id, p.x, p.y, Const::SOUND_SOURCE_MIN_DISTANCE,
                                        Const::SOUND_SOURCE_MAX_DISTANCE);
}

void DungeonRockCircle::DumpFields(nlohmann::ordered_json& j) const {
  j["rockType"] = rockType == RockCircleType::Broken ? "Broken" : "Normal";
  j["isStart"] = isStart;
  j["hitTimer"] = hitTimer;
  j["startX"] = startPosition.x;
  j["startY"] = startPosition.y;
}

}  // namespace game
