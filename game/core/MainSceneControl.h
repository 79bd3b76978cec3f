#pragma once
// What start-up asks of the main scene's controller: its set-up routine, run
// at the first start and at every later visit to the main scene.
#include "engine/core/Routine.h"

namespace game {

class MainSceneControl {
 public:
  virtual ~MainSceneControl() = default;
  /// Sets the main scene's screen up (carousel, cards, buttons).
  virtual engine::Routine IMainSceneInit() = 0;
};

}  // namespace game
