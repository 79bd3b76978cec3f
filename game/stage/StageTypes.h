#pragma once
// The enumerations every stage object shares. Their numeric values are what
// the stage maps store, so they never change order.

namespace game {

/// The kind of a stage object; only Guide has an effect (the "Guide" layer).
enum class ObjectType {
  Default = 0,
  Guide = 1,
  ClearGate = 2,
  DeathObject = 3,
  MagicStone = 4,
  Enemy = 5,
  MovingFlat = 6,
  RotateAxe = 7,
  RotateFlat = 8,
  BrokenFlat = 9,
  EventObject = 10,
  FlowPlat = 11,
};

/// The facing given to an object in a stage map.
enum class ObjectDirectionType { None = 0, Left = 1, Right = 2 };

/// Sense of rotation: Left turns toward positive angles, Right toward negative ones.
enum class ObjectRotateType { Left = 0, Right = 1 };

/// The pose a turning object starts in.
enum class ObjectRotateStartType { Horizontal = 0, Vertical = 1 };

/// What happened to a stage object from outside.
enum class TriggerEventType { EnemyPlayerAttack = 0, ArrowAttack = 1, FireArrowAttack = 2, ResetPosition = 3 };

const char* ToString(ObjectType t);
const char* ToString(ObjectDirectionType t);
const char* ToString(TriggerEventType t);

}  // namespace game
