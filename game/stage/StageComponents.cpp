/*
 * Binds the names used in stage data to C++ enumerators and member pointers. One function does it
 * all: the enumerations go in first, then StageObject with the two fields its kinds share, then
 * the components built on it. Stage and TutorialSign stand apart, since they derive straight from
 * engine::Component.
 */
#include "game/stage/StageComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/MagicStoneType.h"
#include "game/stage/MagicStone.h"
#include "game/stage/ObjectResetArea.h"
#include "game/stage/Stage.h"
#include "game/stage/StageClearGate.h"
#include "game/stage/StageDeathObject.h"
#include "game/stage/StageStartPosition.h"
#include "game/stage/TutorialSign.h"

namespace game {

// The strings are the spelling that data files use: changing one here breaks files that carry it,
// while renaming a C++ member leaves them valid.
void RegisterStageComponents() {
  using engine::ComponentRegistry;
  // These pairs spell the same names as ToString(ObjectType), so a new kind has to be added to the
  // enumeration, to ToString and here.
  ComponentRegistry::RegisterEnum<ObjectType>({{"Default", ObjectType::Default},
                                               {"Guide", ObjectType::Guide},
                                               {"ClearGate", ObjectType::ClearGate},
                                               {"DeathObject", ObjectType::DeathObject},
                                               {"MagicStone", ObjectType::MagicStone},
                                               {"Enemy", ObjectType::Enemy},
                                               {"MovingFlat", ObjectType::MovingFlat},
                                               {"RotateAxe", ObjectType::RotateAxe},
                                               {"RotateFlat", ObjectType::RotateFlat},
                                               {"BrokenFlat", ObjectType::BrokenFlat},
                                               {"EventObject", ObjectType::EventObject},
                                               {"FlowPlat", ObjectType::FlowPlat}});
  ComponentRegistry::RegisterEnum<ObjectDirectionType>({{"None", ObjectDirectionType::None},
                                                        {"Left", ObjectDirectionType::Left},
                                                        {"Right", ObjectDirectionType::Right}});
  // Unlike the direction type, the rotation type has no None: an object turns either Left (0) or
  // Right (1).
  ComponentRegistry::RegisterEnum<ObjectRotateType>(
      {{"Left", ObjectRotateType::Left}, {"Right", ObjectRotateType::Right}});
  ComponentRegistry::RegisterEnum<ObjectRotateStartType>(
      {{"Horizontal", ObjectRotateStartType::Horizontal}, {"Vertical", ObjectRotateStartType::Vertical}});
  ComponentRegistry::RegisterEnum<TriggerEventType>({{"EnemyPlayerAttack", TriggerEventType::EnemyPlayerAttack},
                                                     {"ArrowAttack", TriggerEventType::ArrowAttack},
                                                     {"FireArrowAttack", TriggerEventType::FireArrowAttack},
                                                     {"ResetPosition", TriggerEventType::ResetPosition}});
  ComponentRegistry::RegisterEnum<MagicStoneType>({{"Normal", MagicStoneType::Normal},
                                                   {"Fire", MagicStoneType::Fire},
                                                   {"Slash", MagicStoneType::Slash},
                                                   {"Invisible", MagicStoneType::Invisible}});

  // StageStartPosition, StageClearGate and StageDeathObject assign objType in Awake, so a value
  // given to them before that is overwritten; objDirType is left as it was set.
  ComponentRegistry::Register<StageObject>("StageObject")
      .Field("objDirType", &StageObject::objDirType)
      .Field("objType", &StageObject::objType);
  // Just the two references can be set from data. The object list and the rectangle are worked out
  // when the map is built, so they are not registered.
  ComponentRegistry::Register<Stage>("Stage")
      .Field("cameraLimitCol", &Stage::cameraLimitCol)
      .Field("startPositionGuid", &Stage::startPositionGuid);
  ComponentRegistry::Register<StageStartPosition>("StageStartPosition").Inherit<StageObject>();
  ComponentRegistry::Register<StageClearGate>("StageClearGate").Inherit<StageObject>();
  ComponentRegistry::Register<StageDeathObject>("StageDeathObject").Inherit<StageObject>();
  ComponentRegistry::Register<MagicStone>("MagicStone")
      .Inherit<StageObject>()
      .Field("myType", &MagicStone::myType)
      .Field("directionTr", &MagicStone::directionTr)
      .Field("hitEffect", &MagicStone::hitEffect);
  ComponentRegistry::Register<ObjectResetArea>("ObjectResetArea").Inherit<StageObject>();
  // Not a StageObject, so there is no Inherit here and neither objDirType nor objType applies. A
  // sign whose data gives no tutorialID keeps -1.
  ComponentRegistry::Register<TutorialSign>("TutorialSign").Field("tutorialID", &TutorialSign::tutorialID);
}

}  // namespace game
