#pragma once
// EnemyArcherFireEvent: on an archer's animated part; its shooting clips
// loose the arrow at the bow (straight) or at the hand (aimed, in a jump).
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Enemy;

class EnemyArcherFireEvent : public engine::AnimationEventReceiver {
 public:
  const char* TypeName() const override { return "EnemyArcherFireEvent"; }
  /// Finds the enemy on the nearest parent and registers the events.
  void Awake() override;
  /// The archer shoots straight from firePointTr.
  void SetFireEvent();
  /// The archer shoots from jumpFirePointTr at its aim point.
  void SetJumpFireEvent();

  engine::Ref<Enemy> parentScript;
  engine::Ref<engine::GameObject> firePointTr;
  engine::Ref<engine::GameObject> jumpFirePointTr;
};

}  // namespace game
