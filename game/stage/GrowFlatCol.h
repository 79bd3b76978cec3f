#pragma once
// GrowFlatCol: the riding surface on top of a growing column. Any touch of
// the hero's main collider carries the hero (there is no landing zone): the
// hero rides the column up and down until the contact ends.
#include "engine/core/Ref.h"
#include "game/stage/PlatformRide.h"
#include "game/stage/StageObject.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class GrowFlatCol : public StageObject {
 public:
  const char* TypeName() const override { return "GrowFlatCol"; }

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  engine::Ref<engine::BoxCollider2D> boxCol;
  PlatformRide ride;  ///< currentCol and player of the carrying rule
};

}  // namespace game
