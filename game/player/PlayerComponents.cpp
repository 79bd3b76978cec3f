/*
 * Ties component names to their classes, and field names to member pointers, by chaining Field
 * calls onto each registration. State that changes during play, such as contact flags, is left out
 * of the lists.
 */
#include "game/player/PlayerComponents.h"

#include "engine/anim/Animator.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimLink.h"
#include "game/player/PlayerAttackCol.h"
#include "game/player/PlayerAttackEffect.h"
#include "game/player/PlayerNeedleGround.h"
#include "game/player/PlayerSceneLink.h"
#include "game/player/PlayerSideCol.h"
#include "game/player/RideCol.h"

namespace game {

void RegisterPlayerComponents() {
  using engine::ComponentRegistry;
  // The strings are the keys by which the fields are set, separate from the C++ names: a renamed
  // member needs only its pointer changed here, while a renamed key also needs the data that uses
  // it changed.
  ComponentRegistry::Register<Player>("Player")
      .Field("stageScene", &Player::stageScene)
      .Field("playerAnim", &Player::playerAnim)
      .Field("normalAttackAnim", &Player::normalAttackAnim)
      .Field("jumpChargingEffectGo", &Player::jumpChargingEffectGo)
      .Field("defaultParentTr", &Player::defaultParentTr)
      .Field("dirTr", &Player::dirTr)
      .Field("lookatTr", &Player::lookatTr)
      .Field("attackColTr", &Player::attackColTr)
      .Field("attackGuideSr", &Player::attackGuideSr)
      .Field("attackCol", &Player::attackCol)
      .Field("playerSideColScripts", &Player::playerSideColScripts)
      .Field("nomalAttackEffect", &Player::nomalAttackEffect)
      .Field("canvasRt", &Player::canvasRt)
      .Field("touchUIRt", &Player::touchUIRt)
      .Field("touchHandleRt", &Player::touchHandleRt)
      .Field("touchGuideLineRt", &Player::touchGuideLineRt)
      .Field("jumpingLockTimer", &Player::jumpingLockTimer);
  // Both fields may stay unset: Awake then takes the player from a parent and the box from the
  // same object.
  ComponentRegistry::Register<PlayerSideCol>("PlayerSideCol")
      .Field("player", &PlayerSideCol::player)
      .Field("boxCol", &PlayerSideCol::boxCol);
  // No fields to set: currentCol is filled by the contacts during play.
  ComponentRegistry::Register<RideCol>("RideCol");
  ComponentRegistry::Register<PlayerAttackCol>("PlayerAttackCol").Field("player", &PlayerAttackCol::player);
  // The effect's position is not a field, since it is given through SetEffectPos.
  ComponentRegistry::Register<PlayerAttackEffect>("PlayerAttackEffect").Field("effect", &PlayerAttackEffect::effect);
  ComponentRegistry::Register<PlayerAnimLink>("PlayerAnimLink").Field("player", &PlayerAnimLink::player);
}

}  // namespace game
