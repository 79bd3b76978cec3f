#pragma once
// IStageObject: what the stage, the player, arrows and rocks may ask of any
// stage object.
#include "game/stage/StageTypes.h"

namespace game {

class IStageObject {
 public:
  virtual ~IStageObject() = default;
  /// Sets the object up for a new attempt (called by Stage::StageInit).
  virtual void Init() = 0;
  /// Mirrors the object for a facing; `isEyesight` matters to enemies only.
  virtual void ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) = 0;
  /// Ends the object with its subtree (the attempt is over).
  virtual void Remove() = 0;
  /// Something struck the object from outside.
  virtual void TriggerEvent(TriggerEventType type) = 0;
};

}  // namespace game
