#pragma once
// RideCol: a trigger area on a carrying object of a stage; the hero entering
// it becomes the object's child and so rides along.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace game {

class RideCol : public engine::Component {
 public:
  const char* TypeName() const override { return "RideCol"; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  /// Kept for the carrying platforms; the hero is let go by Player::SetDefaultParent.
  void SetPlayerUnlink() {}

  /// The player collider carried now, or none.
  engine::Ref<engine::Collider2D> currentCol;

 private:
  void Ride(engine::Collider2D& other);
};

}  // namespace game
