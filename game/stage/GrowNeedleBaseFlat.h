#pragma once
// GrowNeedleBaseFlat: ground that punishes standing still. Each time the
// hero jumps off it in the second dungeon, a needle grows out of it at the
// take-off point a moment later; at most two stand at a time, the oldest
// retracting when a third grows. Put it on solid ground (a box, or the
// stage's "Base" tilemap); it keeps a pool of five needles.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerNeedleGround.h"

namespace engine {
class GameObject;
struct Collision2D;
}  // namespace engine

namespace game {

class GrowNeedle;
class Player;

class GrowNeedleBaseFlat : public engine::Component, public PlayerNeedleGround {
 public:
  const char* TypeName() const override { return "GrowNeedleBaseFlat"; }

  static constexpr int needleMaxCount = 5;

  /// Makes the pool of needles from growNeedleGo under stageGoTr, inactive.
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  /// The hero took off at `position` (world units, its feet): the first free
  /// needle grows there; the queue keeps the two newest.
  void SetNeedleStart(engine::Vec3 position) override;

  // ---- fields, in the game's order -----------------------------------------------------
  std::string growNeedleGo = "GrowNeedle";    ///< the needle's template
  engine::Ref<engine::GameObject> stageGoTr;  ///< where needles are made; none: the stage's root
  std::vector<engine::Ref<GrowNeedle>> needles;
  engine::Ref<Player> player;
  std::deque<engine::Ref<GrowNeedle>> needleQueue;  ///< oldest first
};

}  // namespace game
