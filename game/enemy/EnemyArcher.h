#pragma once
// EnemyArcher: an enemy that watches along a visible ray and shoots arrows
// from a small pool. After every turn its ray starts 0.5 units long and grows
// to 10 in one second, never past the first wall ("Flat") in front of it; the
// full reach up to the wall stays drawn behind it. It waits 3 s after a shot.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Const.h"
#include "game/enemy/Enemy.h"

namespace engine {
class GameObject;
}

namespace game {

class Arrow;

class EnemyArcher : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyArcher"; }
  void Awake() override;
  /// moveSpeed 1, the stage's "EnemyField" as the field holder, then the common start-up.
  void Start() override;
  /// The common facing; with `isEyesight` the ray grows anew.
  void ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) override;
  /// Removes every arrow of the pool (some may fly under the field holder), then itself.
  void Remove() override;
  void SetHitEvent() override;
  void SetFireHitEvent() override;
  void ChangeFlipDirectionType() override;
  bool Standing() override;
  bool Moving() override;
  bool PingPongMove() override;
  /// The common attack; on the ground the sight shows its attack view and the wait is 3 s.
  bool Attack() override;
  /// The first free arrow flies straight from `point` (world units); the sight goes off.
  void SetFire(engine::Vec2 point) override;
  /// The first free arrow flies from `point` at the last aim point (targetPosition).
  void SetFireTarget(engine::Vec2 point) override;

  /// The common fields, the ray's length and every arrow of the pool with its state.
  void DumpFields(nlohmann::ordered_json& out) const override;
  /// Restarts the ray's growth.
  void FieldEyesightStart();
  engine::Routine IEyesightChange();
  engine::Routine IDieAnimDelay();
  void EyesightDisable();
  /// Applies the ray's length for this frame.
  void CommonEyesightSize();
  /// Distance to the first wall ahead at the bow's height, at most 10 (world units).
  float GetRayHitWallDistance() const;
  /// The ray's length for a growth `scale` (0..1) and a wall `wall` units ahead.
  static float RayLength(float scale, float wall, bool growing);

  engine::Ref<engine::GameObject> bulletFieldTr;
  engine::Ref<engine::GameObject> bulletPocketTr;
  engine::Ref<engine::GameObject> fireTr;
  std::vector<engine::Ref<Arrow>> arrows;
  engine::RoutineHandle eyesightRoutine;
  bool isEyesightDirChange = false;
  float eyesightChangeTimer = 0;  ///< seconds
  float eyesightChangeTime = Const::ENEMY_COMMON_ARCHER_EYESIGHT_SIZE_CHANGE_TIME;
  float eyesightSizeScale = 0;  ///< 0..1

 protected:
  /// Dead, the common part, the death animation one frame later.
  void ArcherDie();
  /// The first arrow of the pool that waits in the pocket, or null.
  Arrow* FreeArrow() const;
  void ArcherStart();
};

}  // namespace game
