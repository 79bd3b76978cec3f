#pragma once
// PlayStatusType: the state of the stage being played. Every contact handler
// of the player, the stage objects and the enemies acts only during Play.

namespace game {

enum class PlayStatusType {
  Play = 0,      ///< the stage runs; also the value before any stage started
  GameOver = 1,  ///< the player died; the stage restarts after the game-over delay
  Clear = 2,     ///< the clear gate was reached
  Retry = 3,     ///< the stage is being rebuilt; entering this counts one retry
};

/// The value's name as it stands in the game ("Play", "GameOver", ...).
inline const char* ToString(PlayStatusType t) {
  switch (t) {
    case PlayStatusType::Play:
      return "Play";
    case PlayStatusType::GameOver:
      return "GameOver";
    case PlayStatusType::Clear:
      return "Clear";
    case PlayStatusType::Retry:
      return "Retry";
  }
  return "Play";
}

}  // namespace game
