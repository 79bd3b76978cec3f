#pragma once
// PlayerAnimation: the two presentations the stage scene asks of the hero.

namespace game {

enum class PlayerAnimation {
  Reset = 0,     ///< back on its feet at a stage's start
  Gameover = 1,  ///< the death pose, sound and vibration
};

}  // namespace game
