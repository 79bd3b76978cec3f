#pragma once
// StageDeathObject: a trigger area that kills the player (either collider).
// The "DeathObject" tilemap of a map may carry one.
#include "game/stage/StageObject.h"

namespace game {

class StageDeathObject : public StageObject {
 public:
  const char* TypeName() const override { return "StageDeathObject"; }
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
