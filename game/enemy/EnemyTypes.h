#pragma once
// The enumerations of the enemies. Their numeric values are what the stage
// maps store, so they never change order.

namespace game {

/// Set in a map; nothing depends on it.
enum class EnemyGravityType { None = 0, Used = 1 };

/// How an enemy moves along its path guide.
enum class EnemyMoveType {
  Stand = 0,               ///< stays in place, turns around every 2 s
  Moving = 1,              ///< back and forth without stopping
  MoveAndStand = 2,        ///< back and forth, 1 s pause at every point
  LookAt = 3,              ///< no movement of its own: stays where it is
  MoveAndJump = 4,         ///< back and forth, hopping over the second half of every leg, 1 s pauses
  LoopMoving = 5,          ///< around the path (after the last point the first), without stopping
  LoopMovingAndStand = 6,  ///< around the path, 1 s pause at every point
};

/// The state of an enemy's per-frame state machine.
enum class EnemyStatusType { Stay = 0, Moving = 1, Attack = 2, AttackDelay = 3, Die = 4, Reserrection = 5 };

/// The shape of an enemy's sight area.
enum class EnemyEyesightType {
  Static = 0,  ///< a fixed area
  Ray = 1,     ///< a horizontal ray in front of an archer that grows after every turn
  Range = 2,   ///< a rectangle laid on the ground with a filling gauge
};

const char* ToString(EnemyMoveType t);
const char* ToString(EnemyStatusType t);
const char* ToString(EnemyEyesightType t);

}  // namespace game
