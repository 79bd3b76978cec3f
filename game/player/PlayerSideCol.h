#pragma once
// PlayerSideCol: a solid box on one side of the hero's body. In flight the box
// of the facing side is on; when it runs into a wall ("Flat") the hero hangs
// there for a moment and bounces back (Player::SetPlayerWallJump).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class Player;

class PlayerSideCol : public engine::Component {
 public:
  const char* TypeName() const override { return "PlayerSideCol"; }

  /// Finds the owning player on the nearest parent and the box on this object.
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  /// Marks a wall hit as reported (true) or cleared (false).
  void SetSideHit(bool hit) { isSideHit = hit; }
  bool GetSideHit() const { return isSideHit; }
  /// Switches the sensor's box on or off.
  void SetBoxColEnable(bool isEnable);

  engine::Ref<Player> player;
  engine::Ref<engine::BoxCollider2D> boxCol;
  bool isSideHit = false;

 private:
  void SideHitControl(const engine::Collision2D& collision, bool isStay);
};

}  // namespace game
