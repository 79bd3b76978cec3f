#pragma once
// DarkElfAssassinKnife: one of an assassin's two knives. Thrown, it flies to
// its target at 5 units a second through anything, sticks 5 s (blinking red
// in the last second) and flies back to be caught. It kills the hero it
// touches. If its owner died meanwhile it flies straight on from its target,
// the way it would have come back, until a platform stops it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DarkElfAssassin;

class DarkElfAssassinKnife : public engine::Component {
 public:
  const char* TypeName() const override { return "DarkElfAssassinKnife"; }
  /// Throws the knife from `start` to `target` (world units) for `parent`.
  void SetFire(engine::Vec3 start, engine::Vec3 target, DarkElfAssassin* parent);
  engine::Routine IUpdate();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void HitSoundPlay();
  /// Back in the pocket; ends a straight flight.
  void Reset();
  /// Stops its flight and destroys it (the stage is over).
  void Remove();

  engine::Ref<DarkElfAssassin> parentScripts;
  engine::Ref<engine::GameObject> fieldTr;
  engine::Ref<engine::GameObject> pocketTr;
  engine::Ref<engine::GameObject> directionTr;
  engine::Vec3 startPosition{};
  engine::Vec3 targetPosition{};
  float moveTime = 0;  ///< seconds for one way
  bool isCatch = true;
  engine::Ref<engine::SpriteRenderer> effectSr;
  engine::RoutineHandle routine;

 private:
  void Touch(engine::Collider2D& other);
  void Tint(bool red);
};

}  // namespace game
