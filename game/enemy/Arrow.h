#pragma once
// Arrow: one arrow of an archer's pool. Shot straight or at an aim point, it
// hangs under the stage's "EnemyField" while it flies, pushed by an impulse
// every frame (so it speeds up until its drag holds it), and kills the hero
// or an enemy it meets. A fire on its way sets it burning: a burning arrow
// kills even the enemies that plain arrows cannot. One second after it hits
// anything it goes back to its archer's pocket, free again.
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Arrow : public engine::Component {
 public:
  Arrow() = default;
  Arrow(const Arrow&) = delete;
  Arrow& operator=(const Arrow&) = delete;
  const char* TypeName() const override { return "Arrow"; }
  /// Finds its parts on its own object and children when not set.
  void Awake() override;

  /// True while the arrow waits in its pocket.
  bool GetReady() const { return !isUsed; }
  /// Shoots the arrow straight ahead from `position` (world units); `dir` +1 right, -1 left.
  void SetFire(engine::Vec2 position, float dir);
  /// Shoots the arrow from `position` toward `target` (world units); `dir` mirrors the picture.
  void SetFireTarget(engine::Vec2 position, engine::Vec2 target, float dir);
  /// A fire the arrow flew through sets it burning (once).
  void SetFireHit();
  /// Something (a switch) stopped the arrow; `soundID` -1 plays nothing.
  void SetHitEvent(int soundID);
  /// Back to the pocket, free.
  void ArrowReset();
  /// Stops its flight and destroys it (the stage is over).
  void Remove();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  /// The hero's second collider is a trigger: it counts as a touch too.
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// `isUsed`, `isHit`, `isFire`, world `x` and `y`, for the state dump.
  nlohmann::ordered_json DumpState() const;
  /// The picture's tilt (degrees) for a flight along `direction`, within -90..90.
  static float TiltFor(engine::Vec2 direction);

  engine::Ref<engine::GameObject> fieldTr;
  engine::Ref<engine::GameObject> pocketTr;
  engine::Ref<engine::GameObject> directionTr;
  engine::Ref<engine::GameObject> angleTr;
  engine::Ref<engine::BoxCollider2D> col;
  engine::Ref<engine::GameObject> fireGo;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::ParticleSystem> fireParticle;
  bool isUsed = false;
  bool isHit = false;
  bool isFire = false;
  float fireDirection = 1;  ///< +1 or -1
  engine::RoutineHandle routine;

 private:
  void Touch(engine::Collider2D& other);
  void SetHit(engine::Collider2D& other);
  void StopFlight();
  void Launch(engine::Vec2 position, float dir, float tilt);
  engine::Routine IMoveUpdate();
  engine::Routine ITargetMoveUpdate(engine::Vec2 dir);
  engine::Routine IFlight(engine::Vec2 impulse);
  void FlameOut();
  void PlaySound(int soundId);
  void Trigger(const char* trigger);
};

}  // namespace game
