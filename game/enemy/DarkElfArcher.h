#pragma once
// DarkElfArcher: an archer that walks a back-and-forth path and, at the end
// of every walk, turns round and jumps in place. During the jump it lays a
// range on the ground over the half of the path next to the point it came
// from; a gauge fills it from a quarter to three quarters of the jump, and a
// hero caught in it is shot at from the air with one aimed arrow.
#include "engine/core/Ref.h"
#include "game/enemy/EnemyArcher.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyEyesightCol;

class DarkElfArcher : public EnemyArcher {
 public:
  const char* TypeName() const override { return "DarkElfArcher"; }
  /// Its own start-up: the first walk is always from point 0 to point 1.
  void Start() override;
  /// The jump sight goes with it (it may lie under the field holder).
  void Remove() override;
  void SetHitEvent() override;
  void SetFireHitEvent() override;
  /// Walk to the next point, then the jump with its range (see the class comment).
  bool MoveAndJump() override;
  /// The archer's attack; in the air the range shows its attack view.
  bool Attack() override;

  /// Centre and size of the range laid for a walk from `from` to an elf at `elfX` (world units).
  static void RangeFor(engine::Vec3 from, float elfX, float legLength, engine::Vec2& center, engine::Vec2& size);
  /// Width of the filled gauge at jump progress t over a range `width` wide.
  static float GaugeWidth(float t, float width);

  engine::Ref<engine::GameObject> jumpFireTr;
  engine::Ref<EnemyEyesightCol> jumpEyesightCol;
  int jumpStep = 0;
  float jumpSpeed = 4;  ///< world units of leg per second of jump

 private:
  void FaceTowards(float fromX, float toX);
  void PutRangeAway();
};

}  // namespace game
