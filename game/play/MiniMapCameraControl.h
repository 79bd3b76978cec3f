#pragma once
// What the stage scene asks of the minimap camera (the component on the
// minimap's camera object derives from this).
#include "engine/core/Math.h"

namespace game {

class Player;

class MiniMapCameraControl {
 public:
  virtual ~MiniMapCameraControl() = default;
  /// Sets the camera up for a stage: start point, the playing area's lower-left
  /// corner and size (world units) and the player it follows.
  virtual void MiniMapCamInit(engine::Vec2 startCamera, engine::Vec2 rectPoint, engine::Vec2 rectSize,
                              Player* player) = 0;
  /// The camera follows the player again after a drag.
  virtual void SetCustomPositionOff() = 0;
};

}  // namespace game
