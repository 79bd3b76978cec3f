#pragma once
// StageObject: the base of every component of a stage map that takes part in
// play. The stage collects them when the map is built and drives them through
// one life cycle: Init at the start of an attempt, Remove at its end. Each
// kind sets its objType in its own Awake and then runs StageObject::Awake.
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/stage/IStageObject.h"

namespace game {

class StageObject : public engine::Component, public IStageObject {
 public:
  const char* TypeName() const override { return "StageObject"; }

  /// Guides go on the layer "Guide".
  void Awake() override;
  void Start() override {}

  void Init() override {}
  /// Left mirrors the object and its subtree (scale -1, 1, 1); None and Right undo it.
  void ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) override;
  /// Destroys the object with its subtree at the end of the frame.
  void Remove() override;
  /// Deactivates the object for the rest of the attempt, whatever the type.
  void TriggerEvent(TriggerEventType type) override;
  /// Presses the object from outside (switches); nothing by default.
  virtual void SetEvent() {}

  /// For the state dump: `class`, `name` (as in the map), world `x` and `y`,
  /// `angle` (world z, degrees), `active`, `visible` (something of it is
  /// drawn on the stage, minimap markers aside), then DumpFields.
  nlohmann::ordered_json DumpState() const;
  /// The kind's own state fields by their names (floats as plain numbers);
  /// each kind that has a state worth reading adds it here.
  virtual void DumpFields(nlohmann::ordered_json& j) const { (void)j; }

  ObjectDirectionType objDirType = ObjectDirectionType::None;
  ObjectType objType = ObjectType::Default;
};

}  // namespace game
