/*
 * Ties the names used in map data to the enemy classes, their fields and their enum values, so
 * that components can be filled from JSON by name. One call to RegisterEnemyComponents does it
 * all: the enums come first, then the common enemy, then the kinds with their helper components.
 * Inherit gives a kind the fields of its base, so SkeletonArcher lists only its id and gets the
 * rest through EnemyArcher, Enemy and StageObject. Lists of sprites need a reader of their own,
 * which SpriteList builds.
 */
#include "game/enemy/EnemyComponents.h"

#include "engine/anim/Animator.h"
#include "engine/io/AssetFields.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/FieldContext.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/Arrow.h"
#include "game/enemy/Boar.h"
#include "game/enemy/DarkElfArcher.h"
#include "game/enemy/DarkElfAssassin.h"
#include "game/enemy/DarkElfAssassinAnimLink.h"
#include "game/enemy/DarkElfAssassinKnife.h"
#include "game/enemy/EaterFlower.h"
#include "game/enemy/EaterFlowerAnimLink.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyArcher.h"
#include "game/enemy/EnemyArcherFireEvent.h"
#include "game/enemy/EnemyEyesightCol.h"
#include "game/enemy/EnemyNormalAttackCol.h"
#include "game/enemy/Ghost.h"
#include "game/enemy/GhostAnimLink.h"
#include "game/enemy/GiantBat.h"
#include "game/enemy/Hive.h"
#include "game/enemy/KillerBee.h"
#include "game/enemy/KillerBeeAnimLink.h"
#include "game/enemy/Skeleton.h"
#include "game/enemy/SkeletonArcher.h"
#include "game/enemy/SkeletonSoldier.h"
#include "game/enemy/Werewolf.h"
#include "game/enemy/Zombie.h"
#include "game/stage/MovingGuide.h"
#include "game/stage/StageObject.h"

namespace game {

namespace {

// A list of sprites by resource path: ["Sprites/Enemy/ray", "Sprites/Enemy/ray_attack"].
template <class C>
auto SpriteList(std::vector<std::shared_ptr<engine::Sprite>> C::*member) {
  // The member pointer is captured by value, so the reader stays valid after SpriteList has
  // returned. The component to fill arrives with each call, which lets one template serve raySps,
  // pinSps and rangeSps.
  return [member](C& c, const engine::Json& v, engine::FieldContext& ctx) {
    // A lone string is refused even for a single sprite; it has to be written as a list of one.
    if (!v.is_array()) {
      ctx.error = "a list of sprite paths was expected";
      return false;
    }
    // Paths are read into a local list first. If the second of three fails, the reader returns
    // false and the component keeps the list it had.
    std::vector<std::shared_ptr<engine::Sprite>> sprites(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (!engine::ReadSpritePath(v[i], sprites[i], ctx)) return false;
    // The new list replaces the old one and keeps the order of the paths; an empty array clears
    // it.
    c.*member = std::move(sprites);
    return true;
  };
}

}  // namespace

// Enums are registered before the fields that use them, and each enemy base before the kinds that
// inherit it. Keep that order when adding a kind, and list here any new field a map should be able
// to set.
void RegisterEnemyComponents() {
  using engine::ComponentRegistry;
  // The strings are what the data holds, so changing one breaks maps that use it, while the
  // enumerator itself can be renamed freely.
  ComponentRegistry::RegisterEnum<EnemyGravityType>(
      {{"None", EnemyGravityType::None}, {"Used", EnemyGravityType::Used}});
  ComponentRegistry::RegisterEnum<EnemyMoveType>({{"Stand", EnemyMoveType::Stand},
                                                  {"Moving", EnemyMoveType::Moving},
                                                  {"MoveAndStand", EnemyMoveType::MoveAndStand},
                                                  {"LookAt", EnemyMoveType::LookAt},
                                                  {"MoveAndJump", EnemyMoveType::MoveAndJump},
                                                  {"LoopMoving", EnemyMoveType::LoopMoving},
                                                  {"LoopMovingAndStand", EnemyMoveType::LoopMovingAndStand}});
  // enemyStatus is not among the fields of Enemy below, so these names do not let a map choose an
  // enemy's starting state there.
  ComponentRegistry::RegisterEnum<EnemyStatusType>({{"Stay", EnemyStatusType::Stay},
                                                    {"Moving", EnemyStatusType::Moving},
                                                    {"Attack", EnemyStatusType::Attack},
                                                    {"AttackDelay", EnemyStatusType::AttackDelay},
                                                    {"Die", EnemyStatusType::Die},
                                                    {"Reserrection", EnemyStatusType::Reserrection}});
  ComponentRegistry::RegisterEnum<EnemyEyesightType>(
      {{"Static", EnemyEyesightType::Static}, {"Ray", EnemyEyesightType::Ray}, {"Range", EnemyEyesightType::Range}});

  // The fields a map may set on any enemy, by the names of the game.
  ComponentRegistry::Register<Enemy>("Enemy")
      .Inherit<StageObject>()
      .Field("gravityType", &Enemy::gravityType)
      .Field("moveType", &Enemy::moveType)
      .Field("eyesightScript", &Enemy::eyesightScript)
      .Field("baseCol", &Enemy::baseCol)
      .Field("movingGuide", &Enemy::movingGuide)
      .Field("anim", &Enemy::anim)
      .Field("directionTr", &Enemy::directionTr)
      .Field("isResurrection", &Enemy::isResurrection)
      .Field("startMoveStep", &Enemy::startMoveStep);
  // Adds the attack area to the common fields; the kinds that inherit MeleeEnemy get it without
  // listing it again.
  ComponentRegistry::Register<MeleeEnemy>("MeleeEnemy")
      .Inherit<Enemy>()
      .Field("normalAttackColScript", &MeleeEnemy::normalAttackColScript);
  ComponentRegistry::Register<Skeleton>("Skeleton").Inherit<MeleeEnemy>().Field("id", &Skeleton::id);
  // A kind with no fields of its own still needs its entry, which gives the registry its type name
  // and its base.
  ComponentRegistry::Register<Zombie>("Zombie").Inherit<MeleeEnemy>();
  ComponentRegistry::Register<Werewolf>("Werewolf").Inherit<MeleeEnemy>();
  ComponentRegistry::Register<Boar>("Boar").Inherit<MeleeEnemy>();
  ComponentRegistry::Register<GiantBat>("GiantBat").Inherit<MeleeEnemy>();
  ComponentRegistry::Register<Ghost>("Ghost")
      .Inherit<Enemy>()
      .Field("hands", &Ghost::hands)
      .Field("deadEffect", &Ghost::deadEffect);
  // There is no Inherit here, so parentScript is the only field this entry offers; the same holds
  // for the other entries without a base, which offer just what they list.
  ComponentRegistry::Register<GhostAnimLink>("GhostAnimLink").Field("parentScript", &GhostAnimLink::parentScript);
  ComponentRegistry::Register<SkeletonSoldier>("SkeletonSoldier").Inherit<Enemy>();

  ComponentRegistry::Register<EaterFlower>("EaterFlower")
      .Inherit<MeleeEnemy>()
      .Field("isRandomDelay", &EaterFlower::isRandomDelay);
  ComponentRegistry::Register<EaterFlowerAnimLink>("EaterFlowerAnimLink")
      .Field("pollenParticle", &EaterFlowerAnimLink::pollenParticle);
  ComponentRegistry::Register<DarkElfAssassin>("DarkElfAssassin")
      .Inherit<MeleeEnemy>()
      .Field("knives", &DarkElfAssassin::knives);
  ComponentRegistry::Register<DarkElfAssassinAnimLink>("DarkElfAssassinAnimLink")
      .Field("parentScript", &DarkElfAssassinAnimLink::parentScript);
  ComponentRegistry::Register<DarkElfAssassinKnife>("DarkElfAssassinKnife")
      .Field("fieldTr", &DarkElfAssassinKnife::fieldTr)
      .Field("pocketTr", &DarkElfAssassinKnife::pocketTr)
      .Field("directionTr", &DarkElfAssassinKnife::directionTr)
      .Field("effectSr", &DarkElfAssassinKnife::effectSr);
  // This kind inherits Enemy and not MeleeEnemy, so it has to list normalAttackColScript itself;
  // without that line a map could not set it.
  ComponentRegistry::Register<KillerBee>("KillerBee")
      .Inherit<Enemy>()
      .Field("normalAttackColScript", &KillerBee::normalAttackColScript)
      .Field("angrySr", &KillerBee::angrySr);
  ComponentRegistry::Register<KillerBeeAnimLink>("KillerBeeAnimLink")
      .Field("directionTr", &KillerBeeAnimLink::directionTr)
      .Field("particle", &KillerBeeAnimLink::particle);
  ComponentRegistry::Register<Hive>("Hive")
      .Inherit<Enemy>()
      .Field("respawnTime", &Hive::respawnTime)
      .Field("respawnTr", &Hive::respawnTr)
      .Field("movingGuideArray", &Hive::movingGuideArray)
      .Field("beeArray", &Hive::beeArray);
  // If bulletFieldTr is left empty, ArcherStart looks for the scene's "EnemyField". Without fireTr
  // the wall ray is cast at the archer's own height. With no arrows the archer can still attack,
  // but no shot leaves the bow.
  ComponentRegistry::Register<EnemyArcher>("EnemyArcher")
      .Inherit<Enemy>()
      .Field("bulletFieldTr", &EnemyArcher::bulletFieldTr)
      .Field("bulletPocketTr", &EnemyArcher::bulletPocketTr)
      .Field("fireTr", &EnemyArcher::fireTr)
      .Field("arrows", &EnemyArcher::arrows);
  ComponentRegistry::Register<SkeletonArcher>("SkeletonArcher").Inherit<EnemyArcher>().Field("id", &SkeletonArcher::id);
  ComponentRegistry::Register<DarkElfArcher>("DarkElfArcher")
      .Inherit<EnemyArcher>()
      .Field("jumpFireTr", &DarkElfArcher::jumpFireTr)
      .Field("jumpEyesightCol", &DarkElfArcher::jumpEyesightCol);
  // parentScript may be left out, since Awake then searches the parents. The two points have no
  // such fallback: without firePointTr the straight shot does nothing, and without jumpFirePointTr
  // the aimed one does nothing.
  ComponentRegistry::Register<EnemyArcherFireEvent>("EnemyArcherFireEvent")
      .Field("parentScript", &EnemyArcherFireEvent::parentScript)
      .Field("firePointTr", &EnemyArcherFireEvent::firePointTr)
      .Field("jumpFirePointTr", &EnemyArcherFireEvent::jumpFirePointTr);
  // fieldTr and pocketTr are the arrow's own references, listed apart from the archer's
  // bulletFieldTr and bulletPocketTr.
  ComponentRegistry::Register<Arrow>("Arrow")
      .Field("fieldTr", &Arrow::fieldTr)
      .Field("pocketTr", &Arrow::pocketTr)
      .Field("directionTr", &Arrow::directionTr)
      .Field("angleTr", &Arrow::angleTr)
      .Field("col", &Arrow::col)
      .Field("fireGo", &Arrow::fireGo)
      .Field("anim", &Arrow::anim)
      .Field("rb", &Arrow::rb)
      .Field("fireParticle", &Arrow::fireParticle);

  ComponentRegistry::Register<EnemyNormalAttackCol>("EnemyNormalAttackCol")
      .Field("parentScript", &EnemyNormalAttackCol::parentScript)
      .Field("col", &EnemyNormalAttackCol::col);
  // The three sprite lists go through Custom because they are given as resource paths. The type
  // field takes one of the names registered for EnemyEyesightType above, such as "Ray".
  ComponentRegistry::Register<EnemyEyesightCol>("EnemyEyesightCol")
      .Field("parentScript", &EnemyEyesightCol::parentScript)
      .Field("sr", &EnemyEyesightCol::sr)
      .Field("col", &EnemyEyesightCol::col)
      .Custom("raySps", SpriteList(&EnemyEyesightCol::raySps))
      .Field("sidePins", &EnemyEyesightCol::sidePins)
      .Field("rangeSr", &EnemyEyesightCol::rangeSr)
      .Field("rangeGaugeSr", &EnemyEyesightCol::rangeGaugeSr)
      .Custom("pinSps", SpriteList(&EnemyEyesightCol::pinSps))
      .Custom("rangeSps", SpriteList(&EnemyEyesightCol::rangeSps))
      .Field("type", &EnemyEyesightCol::type)
      .Field("isAttackReady", &EnemyEyesightCol::isAttackReady);
}

}  // namespace game
