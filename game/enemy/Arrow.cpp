/*
 * Runs a pooled arrow from shot to return. Launch marks it used, places it and hangs it under the
 * field; a routine then switches on its collider and body and pushes it each frame until isHit is
 * set. Contacts pass through Touch, which lets only the first valid one reach SetHit; a switch may
 * end the flight through SetHitEvent instead. Both stop the body at once, while the same routine
 * notices isHit, waits, and calls ArrowReset, which puts the arrow back in its pocket and frees it
 * for the next shot.
 */
#include "game/enemy/Arrow.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemySound.h"
#include "game/stage/CommonPhysics.h"
#include "game/stage/StageTags.h"

namespace game {

namespace {

constexpr const char* kEnemyField = "EnemyField";
// How long a spent arrow lies where it hit before it returns to its pocket, seconds.
constexpr float kReturnDelay = 1.0f;

bool StopsAnArrow(const engine::GameObject& o) {
  for (const char* tag :
       {CommonPhysics::TAG_PLAYER, TAG_PLAYER_BODY, CommonPhysics::TAG_ENEMY, CommonPhysics::TAG_PLAT,
        CommonPhysics::TAG_MOVING_PLAT, CommonPhysics::TAG_DEATH_OBJECT, CommonPhysics::TAG_EVENT_OBJECT})
    if (o.CompareTag(tag)) return true;
  return false;
}

}  // namespace

void Arrow::Awake() {
  if (!rb) rb = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!col) col = gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
  if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
}

// Angles that point left are folded over the vertical, since Launch mirrors the picture with
// `dir`: (-1, 1) gives 135, then 180 - 135 = 45, and (-1, -1) gives -135, then -180 + 135 = -45.
float Arrow::TiltFor(engine::Vec2 direction) {
  float a = std::atan2(direction.y, direction.x) * engine::kRad2Deg;
  if (a > 90) a = 180 - a;
  if (a < -90) a = -180 - a;
  return a;
}

void Arrow::Launch(engine::Vec2 position, float dir, float tilt) {
  // Looked up at a shot while still unset, then kept; with no field found the arrow flies without
  // a parent.
  if (!fieldTr) fieldTr = engine::Scenes().FindObject(kEnemyField);
  isUsed = true;
  fireDirection = dir;
  if (auto* d = directionTr.Get()) d->transform().SetLocalScale({dir, 1, 1});
  if (auto* a = angleTr.Get()) a->transform().SetLocalRotation(tilt);
  transform().SetPosition({position.x, position.y, 0});
  engine::GameObject* field = fieldTr.Get();
  transform().SetParent(field ? &field->transform() : nullptr, true);
  // A routine left from an earlier shot would push this one too and reset it early.
  StopRoutine(routine);
}

void Arrow::SetFire(engine::Vec2 position, float dir) {
  Launch(position, dir, 0);
  routine = StartRoutine(IMoveUpdate());
}

void Arrow::SetFireTarget(engine::Vec2 position, engine::Vec2 target, float dir) {
  Launch(position, dir, TiltFor(target - position));
  routine = StartRoutine(ITargetMoveUpdate(target - position));
}

engine::Routine Arrow::IMoveUpdate() { co_await IFlight({fireDirection, 0}); }

// Normalizing makes the push independent of how far away the target is.
engine::Routine Arrow::ITargetMoveUpdate(engine::Vec2 dir) { co_await IFlight(dir.Normalized()); }

engine::Routine Arrow::IFlight(engine::Vec2 impulse) {
  co_await engine::NextFrame();
  if (auto* c = col.Get()) c->SetEnabled(true);
  if (auto* body = rb.Get()) body->SetSimulated(true);
  // isHit is set from outside the routine, so the loop ends when it next resumes, before another
  // push.
  while (!isHit) {
    if (auto* body = rb.Get())
      body->AddRelativeForce(impulse * Const::ENEMY_COMMON_ARROW_MOVE_SPEED, engine::ForceMode2D::Impulse);
    co_await engine::NextFrame();
  }
  co_await engine::Seconds(kReturnDelay);
  ArrowReset();
}

void Arrow::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) Touch(*collision.collider);
}
// A contact that began outside Play status was ignored on entry; while it lasts, this gives it
// another chance.
void Arrow::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (collision.collider) Touch(*collision.collider);
}
void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(TAG_PLAYER_BODY)) Touch(other);
}

void Arrow::Touch(engine::Collider2D& other) {
  if (GameManager::Instance().GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  if (isHit || !isUsed || !StopsAnArrow(other.gameObject())) return;
  SetHit(other);
}

void Arrow::SetHit(engine::Collider2D& other) {
  // Set first, so that Touch drops any further contact of this flight.
  isHit = true;
  const bool burning = isFire;
  FlameOut();
  const int hitSound = burning ? Const::SOUND_CLIP_COMMON_ARROW_FIRE_HIT : Const::SOUND_CLIP_COMMON_ARROW_HIT;
  const engine::GameObject& o = other.gameObject();
  if (IsAnyPlayerCollider(other)) {
    PlaySound(hitSound);
    GameManager::Instance().GameOver();
  } else if (o.CompareTag(CommonPhysics::TAG_ENEMY)) {
    PlaySound(hitSound);
    if (Enemy* enemy = o.GetComponentInParent<Enemy>()) {
      if (burning)
        enemy->SetFireArrowHit();
      else
        enemy->SetArrowHit();
    }
  } else {
    // Scenery gets the plain sound even from a burning arrow.
    PlaySound(Const::SOUND_CLIP_COMMON_ARROW_HIT);
  }
  StopFlight();
}

void Arrow::SetHitEvent(int soundID) {
  isHit = true;
  FlameOut();
  if (soundID != -1) PlaySound(soundID);
  StopFlight();
}

void Arrow::StopFlight() {
  Trigger("TriggerHit");
  // With collider and body off, the spent arrow lies where it hit until the reset.
  if (auto* c = col.Get()) c->SetEnabled(false);
  if (auto* body = rb.Get()) {
    body->SetVelocity({0, 0});
    body->SetSimulated(false);
  }
}

void Arrow::SetFireHit() {
  if (isFire) return;
  isFire = true;
  if (auto* flame = fireGo.Get()) flame->SetActive(true);
  if (auto* fx = fireParticle.Get()) fx->Play();
}

// isFire stays true here, so a spent burning arrow cannot be lit again before ArrowReset clears
// it.
void Arrow::FlameOut() {
  if (!isFire) return;
  if (auto* flame = fireGo.Get()) flame->SetActive(false);
  if (auto* fx = fireParticle.Get()) fx->Stop();
}

void Arrow::ArrowReset() {
  if (auto* fx = fireParticle.Get(); fx && fx->isPlaying()) fx->Stop();
  Trigger("TriggerReset");
  isFire = isUsed = isHit = false;
  if (auto* flame = fireGo.Get()) flame->SetActive(false);
  if (auto* c = col.Get()) c->SetEnabled(false);
  if (auto* body = rb.Get()) {
    body->SetVelocity({0, 0});
    body->SetSimulated(false);
  }
  engine::GameObject* pocket = pocketTr.Get();
  // The parent comes first because the zero local position below is measured from the pocket.
  transform().SetParent(pocket ? &pocket->transform() : nullptr, false);
  transform().SetLocalPosition({0, 0, 0});
  if (auto* a = angleTr.Get()) a->transform().SetLocalRotation(0);
}

nlohmann::ordered_json Arrow::DumpState() const {
  const engine::Vec3 p = transform().position();
  return {{"isUsed", isUsed}, {"isHit", isHit}, {"isFire", isFire}, {"x", p.x}, {"y", p.y}};
}

void Arrow::Remove() {
  // Stopped first so that the flight cannot resume on a destroyed object.
  StopRoutine(routine);
  engine::Destroy(gameObject());
}

void Arrow::PlaySound(int soundId) { PlayEnemySound(soundId, transform().position()); }

void Arrow::Trigger(const char* trigger) {
  if (auto* a = anim.Get()) a->SetTrigger(trigger);
}

}  // namespace game
