#pragma once
// BrokenFlatCol: the trigger area over a breaking platform that tells the
// platform when the hero (its main collider) enters and while it stays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace game {

class BrokenFlat;

class BrokenFlatCol : public engine::Component {
 public:
  const char* TypeName() const override { return "BrokenFlatCol"; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  engine::Ref<BrokenFlat> parentScript;
};

}  // namespace game
