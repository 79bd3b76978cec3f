#pragma once
// Registers the stage's components and enumerations by name, so stage maps
// and templates can build stage objects and set their fields.
namespace game {

/// "Stage", "StageObject" and the simple stage objects (StageStartPosition,
/// StageClearGate, StageDeathObject, MagicStone, ObjectResetArea, TutorialSign),
/// with the enumerations ObjectType, ObjectDirectionType, ObjectRotateType,
/// ObjectRotateStartType, TriggerEventType and MagicStoneType by value name.
void RegisterStageComponents();

}  // namespace game
