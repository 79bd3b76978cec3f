#pragma once
// StageClearGate: the stage's exit. The player's main collider entering it
// during play clears the stage once; the second collider "PlayerBody" does
// not count.
#include "game/stage/StageObject.h"

namespace game {

class StageClearGate : public StageObject {
 public:
  const char* TypeName() const override { return "StageClearGate"; }
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool isClear = false;
};

}  // namespace game
