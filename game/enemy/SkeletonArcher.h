#pragma once
// SkeletonArcher: a skeleton with a bow; its `id` picks its look through the
// animator's "EnemyType".
#include "game/enemy/EnemyArcher.h"

namespace game {

class SkeletonArcher : public EnemyArcher {
 public:
  const char* TypeName() const override { return "SkeletonArcher"; }
  /// "EnemyType" = id, then the archer's start-up.
  void Start() override;

  int id = 0;
};

}  // namespace game
