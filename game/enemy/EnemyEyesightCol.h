#pragma once
// EnemyEyesightCol: what makes an enemy attack. A trigger area that calls its
// enemy's Attack when the hero enters it while the area is ready. Three
// shapes: a fixed area (Static); an archer's ray (Ray), drawn as a picture
// that grows forward from the sight object with the full reach behind it; a
// range on the ground (Range) with pins at both ends and a gauge that fills
// upwards. A range sight is put away by moving it under a holder (an archer's
// pocket, which is inactive, so the area is off there).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemy/EnemyTypes.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Enemy;

class EnemyEyesightCol : public engine::Component {
 public:
  const char* TypeName() const override { return "EnemyEyesightCol"; }
  /// Finds the enemy on the nearest parent when not set.
  void Awake() override;
  /// Static and Ray sights take their picture and area from their own object.
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// Switches the sight on or off. A range sight switched off is moved under
  /// `parentTr` (none: the top of the scene), keeping its place in the world.
  void SetEnable(bool isEnable, engine::GameObject* parentTr = nullptr);
  /// Ready (and on) or not ready (and off).
  void SetAttackReady(bool isReady);
  /// The look of a sight whose enemy attacks.
  void SetEyesightAttackView();
  /// A ray `SizeX` long (world units) with the full reach `rangeX` behind it.
  void SetEyesightSize(float SizeX, float rangeX);
  /// Lays a range of `size` (world units) centred on `center`, gauge empty,
  /// and moves the sight under `parentTr`.
  void SetRangeEyesightSize(engine::Vec2 center, engine::Vec2 size, engine::GameObject* parentTr);
  /// The gauge (and the area with it) grows up from the range's base line.
  void SetRangeEyesightGaugeSize(engine::Vec2 size);
  /// True while the area itself is switched on.
  bool IsAreaEnabled() const;

  engine::Ref<Enemy> parentScript;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::BoxCollider2D> col;
  std::vector<std::shared_ptr<engine::Sprite>> raySps;        ///< [0] normal, [1] attack view
  std::vector<engine::Ref<engine::SpriteRenderer>> sidePins;  ///< [0] left, [1] right
  engine::Ref<engine::SpriteRenderer> rangeSr;
  engine::Ref<engine::SpriteRenderer> rangeGaugeSr;
  std::vector<std::shared_ptr<engine::Sprite>> pinSps;    ///< [0] normal, [2] attack view
  std::vector<std::shared_ptr<engine::Sprite>> rangeSps;  ///< [0] range, [1] gauge, [2] gauge in attack view
  EnemyEyesightType type = EnemyEyesightType::Static;
  bool isAttackReady = true;

 private:
  void TakeOwnParts();
};

}  // namespace game
