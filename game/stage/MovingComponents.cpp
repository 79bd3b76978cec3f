/*
 * Ties text names to the enumerations, component classes and members that stage data may set, so a
 * platform, needle or rock can be built from data. The enumerations are listed first, then one
 * chain per component: Register gives the name, Inherit takes in the fields of StageObject where
 * it is used, and Field pairs a key with a member. The strings are what the data has to match, so
 * renaming a member is harmless to layouts while changing its key is not.
 */
#include "game/stage/MovingComponents.h"

#include "engine/anim/Animator.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/BoxSizeFit.h"
#include "game/stage/BrokenFlat.h"
#include "game/stage/BrokenFlatCol.h"
#include "game/stage/DungeonLook.h"
#include "game/stage/DungeonRockCircle.h"
#include "game/stage/FlowPlat.h"
#include "game/stage/GrowFlat.h"
#include "game/stage/GrowFlatCol.h"
#include "game/stage/GrowHorizontalNeedlePlat.h"
#include "game/stage/GrowNeedle.h"
#include "game/stage/GrowNeedleBaseFlat.h"
#include "game/stage/MovingFlat.h"
#include "game/stage/MovingGuide.h"
#include "game/stage/RotateAxe.h"
#include "game/stage/RotateFlat.h"

namespace game {

namespace {

// The fields the growing column and the needle bar share.
template <class Builder>
Builder& GrowingFields(Builder&& b) {
  // Builder is a template parameter, so the call to Inherit needs the word "template" to parse.
  // The builder goes back by reference, which lets each kind add its own fields in the same
  // statement; do not keep the reference beyond it. The target length is left to the kinds, which
  // store it as targetHeight or targetWidth.
  return b.template Inherit<StageObject>()
      .Field("directionTr", &GrowingPiece::directionTr)
      .Field("growCol", &GrowingPiece::growCol)
      .Field("growSR", &GrowingPiece::growSR)
      .Field("growSRs", &GrowingPiece::growSRs)
      .Field("minimapSR", &GrowingPiece::minimapSR)
      .Field("particle", &GrowingPiece::particle)
      .Field("startPercent", &GrowingPiece::startPercent);
}

}  // namespace

void RegisterMovingComponents() {
  using engine::ComponentRegistry;
  // These spellings match ToString in MovingGuide.cpp, which DumpFields uses; keep the two in step
  // so that a dumped value reads like the layout's.
  ComponentRegistry::RegisterEnum<MovingGuideType>({{"None", MovingGuideType::None},
                                                    {"SpriteLine", MovingGuideType::SpriteLine},
                                                    {"LineRenderer", MovingGuideType::LineRenderer}});

  ComponentRegistry::RegisterEnum<RotateFlatNeedleType>({{"None", RotateFlatNeedleType::None},
                                                         {"Up", RotateFlatNeedleType::Up},
                                                         {"Down", RotateFlatNeedleType::Down},
                                                         {"All", RotateFlatNeedleType::All}});
  // Up here and Push below are the growing directions: a piece that starts with one of them runs
  // towards its target first, the others towards 0.
  ComponentRegistry::RegisterEnum<GrowFlatStartType>(
      {{"Up", GrowFlatStartType::Up}, {"Down", GrowFlatStartType::Down}});
  ComponentRegistry::RegisterEnum<GrowHorNeedlePlatStartDirType>(
      {{"Push", GrowHorNeedlePlatStartDirType::Push}, {"Pull", GrowHorNeedlePlatStartDirType::Pull}});
  ComponentRegistry::RegisterEnum<NeedleDirType>(
      {{"Bottom", NeedleDirType::Bottom}, {"Left", NeedleDirType::Left}, {"Right", NeedleDirType::Right}});
  ComponentRegistry::RegisterEnum<RockCircleType>(
      {{"Normal", RockCircleType::Normal}, {"Broken", RockCircleType::Broken}});
  ComponentRegistry::Register<DungeonLook>("DungeonLook").Field("dungeon1Sprite", &DungeonLook::dungeon1Sprite);
  ComponentRegistry::Register<BoxSizeFit>("BoxSizeFit");
  // A path can be given as objects (movePoints) or as plain local coordinates (points). The guide
  // turns points into child objects only while movePoints is empty, so movePoints wins when both
  // are set. spriteLine and lineRenderer may be left out if the guide has children of those names
  // carrying the renderers.
  ComponentRegistry::Register<MovingGuide>("MovingGuide")
      .Inherit<StageObject>()
      .Field("guideType", &MovingGuide::guideType)
      .Field("movePoints", &MovingGuide::movePoints)
      .Field("spriteLine", &MovingGuide::spriteLine)
      .Field("lineRenderer", &MovingGuide::lineRenderer)
      .Field("points", &MovingGuide::points);
  // The timers, flags and current steps are not offered as fields, since Start and MoveStep set
  // them. startMoveStep is an index into the path: with 1 the platform leaves point 0 for point 1.
  // A boxCol set before Awake is replaced there by the collider found on the same object.
  ComponentRegistry::Register<MovingFlat>("MovingFlat")
      .Inherit<StageObject>()
      .Field("movingGuide", &MovingFlat::movingGuide)
      .Field("moveSpeed", &MovingFlat::moveSpeed)
      .Field("startMoveStep", &MovingFlat::startMoveStep)
      .Field("boxCol", &MovingFlat::boxCol);
  ComponentRegistry::Register<FlowPlat>("FlowPlat")
      .Inherit<StageObject>()
      .Field("movingGuide", &FlowPlat::movingGuide)
      .Field("moveSpeed", &FlowPlat::moveSpeed)
      .Field("startDealy", &FlowPlat::startDealy)
      .Field("startMoveStep", &FlowPlat::startMoveStep)
      .Field("boxCol", &FlowPlat::boxCol)
      .Field("baseGo", &FlowPlat::baseGo)
      .Field("dirTr", &FlowPlat::dirTr);
  ComponentRegistry::Register<RotateFlat>("RotateFlat")
      .Inherit<StageObject>()
      .Field("rotateSpeed", &RotateFlat::rotateSpeed)
      .Field("rotateDelay", &RotateFlat::rotateDelay)
      .Field("needleType", &RotateFlat::needleType)
      .Field("rotateDirType", &RotateFlat::rotateDirType)
      .Field("isStartDelay", &RotateFlat::isStartDelay)
      .Field("rotateTr", &RotateFlat::rotateTr)
      .Field("needleDown", &RotateFlat::needleDown)
      .Field("needleUp", &RotateFlat::needleUp);
  ComponentRegistry::Register<RotateAxe>("RotateAxe")
      .Inherit<StageObject>()
      .Field("rotateSpeed", &RotateAxe::rotateSpeed)
      .Field("rotateDirType", &RotateAxe::rotateDirType)
      .Field("startType", &RotateAxe::startType)
      .Field("rotateTr", &RotateAxe::rotateTr);
  // The shared fields come first, and the two after them belong to GrowFlat alone. A targetHeight
  // of 6 takes 2 s to run at 3 units per second; one that is not positive and finite is replaced
  // by 1 in GrowingPiece::Start.
  GrowingFields(ComponentRegistry::Register<GrowFlat>("GrowFlat"))
      .Field("startType", &GrowFlat::startType)
      .Field("targetHeight", &GrowFlat::targetHeight);
  GrowingFields(ComponentRegistry::Register<GrowHorizontalNeedlePlat>("GrowHorizontalNeedlePlat"))
      .Field("startType", &GrowHorizontalNeedlePlat::startType)
      .Field("targetWidth", &GrowHorizontalNeedlePlat::targetWidth);
  ComponentRegistry::Register<GrowFlatCol>("GrowFlatCol").Inherit<StageObject>().Field("boxCol", &GrowFlatCol::boxCol);
  ComponentRegistry::Register<GrowNeedle>("GrowNeedle")
      .Inherit<StageObject>()
      .Field("startDelay", &GrowNeedle::startDelay)
      .Field("stepTime", &GrowNeedle::stepTime)
      .Field("sps", &GrowNeedle::sps);
  // This class derives from engine::Component and not from StageObject, hence no Inherit.
  // growNeedleGo is text that names the needle's template, not a reference to an object.
  ComponentRegistry::Register<GrowNeedleBaseFlat>("GrowNeedleBaseFlat")
      .Field("growNeedleGo", &GrowNeedleBaseFlat::growNeedleGo)
      .Field("stageGoTr", &GrowNeedleBaseFlat::stageGoTr);
  ComponentRegistry::Register<BrokenFlat>("BrokenFlat")
      .Inherit<StageObject>()
      .Field("stepGos", &BrokenFlat::stepGos)
      .Field("lowEffect", &BrokenFlat::lowEffect)
      .Field("hardEffect", &BrokenFlat::hardEffect)
      .Field("col", &BrokenFlat::col);
  ComponentRegistry::Register<BrokenFlatCol>("BrokenFlatCol").Field("parentScript", &BrokenFlatCol::parentScript);
  ComponentRegistry::Register<DungeonRockCircle>("DungeonRockCircle")
      .Inherit<StageObject>()
      .Field("rockType", &DungeonRockCircle::rockType)
      .Field("rb", &DungeonRockCircle::rb)
      .Field("sr", &DungeonRockCircle::sr)
      .Field("col", &DungeonRockCircle::col)
      .Field("particle", &DungeonRockCircle::particle)
      .Field("anim", &DungeonRockCircle::anim)
      .Field("minimap", &DungeonRockCircle::minimap)
      .Field("startDelay", &DungeonRockCircle::startDelay)
      .Field("brittleSprite", &DungeonRockCircle::brittleSprite);
}

}  // namespace game
