#pragma once
// DarkElfAssassin: walks its path and, at the start of every leg, stops and
// throws its two knives at random points along the path. Each knife flies
// out, sticks 5 s (blinking in the last second), flies back and is caught;
// the assassin walks on only when both are back. It bites a hero in view
// while it walks or pauses (its sight is off during a throw).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Const.h"
#include "game/enemy/MeleeEnemy.h"

namespace game {

class DarkElfAssassinKnife;

class DarkElfAssassin : public MeleeEnemy {
 public:
  const char* TypeName() const override { return "DarkElfAssassin"; }
  /// Speed 2.5; a hopping pattern walks with pauses instead; then the family's start-up.
  void Start() override;
  /// Its knives go with it (they may fly under the field holder).
  void Remove() override;
  /// The walk with a pause at every point, and a throw at every leg's start.
  bool StayAndMove() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

  /// A knife came back to the hand; the second ends the throw.
  void GetCatchKnife();
  /// Throws the next knife at a random point left of the throw's list.
  void ThrowFire();
  /// Both knives are back: the sight on, the walk on.
  void ThrowEnd();
  /// Five targets spread over the path's width, 0.4 above the assassin, on the side it faces.
  void SetThrowPointList();
  /// The five targets for a path spanning x `minX`..`maxX`, at height `y` and depth `z`.
  static std::vector<engine::Vec3> ThrowPoints(float minX, float maxX, float y, float z, bool facingLeft);

  std::vector<engine::Ref<DarkElfAssassinKnife>> knives;
  bool isThrowing = false;
  int knifeCount = 2;
  int throwCount = 0;
  std::vector<engine::Vec3> throwPoints;

 protected:
  float DefaultMoveSpeed() const override { return Const::ENEMY_DARKELF_MALE_MOVE_SPEED; }
};

}  // namespace game
