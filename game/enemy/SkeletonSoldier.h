#pragma once
// SkeletonSoldier: a skeleton that stands guard where the map puts it, facing
// as laid out. It has no path, no sight and no state machine; touching it
// kills the hero. It never attacks (an attack request is refused), and the
// hero's jump attack or an arrow fells it like any skeleton.
#include "game/enemy/Enemy.h"

namespace game {

class SkeletonSoldier : public Enemy {
 public:
  const char* TypeName() const override { return "SkeletonSoldier"; }
  /// Faces as laid out; nothing else starts.
  void Start() override;
  bool Attack() override { return false; }
  void SetHitEvent() override;
  void SetFireHitEvent() override { SetHitEvent(); }
};

}  // namespace game
