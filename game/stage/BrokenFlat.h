#pragma once
// BrokenFlat: a platform that wears out. Once the hero has stood in its area
// for 0.1 s in all it cracks; the next time the hero enters the area it
// breaks and lets the hero drop straight through. Its area (BrokenFlatCol, a
// trigger on a child) reports the hero to it.
#include <vector>

#include "engine/core/Ref.h"
#include "game/stage/StageObject.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Player;

class BrokenFlat : public StageObject {
 public:
  const char* TypeName() const override { return "BrokenFlat"; }

  /// Seconds in the area before the first crack.
  static constexpr float kCrackTime = 0.1f;

  /// Finds the minimap marker.
  void Awake() override;
  /// Shows the whole look.
  void Start() override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  /// The hero entered the area: the next look, once the crack time has passed.
  void SetHitCount(Player* p);
  /// The hero is in the area: adds the frame time until the first crack.
  void BrokenTimer();

  // ---- fields, in the game's order -----------------------------------------------------
  std::vector<engine::Ref<engine::GameObject>> stepGos;  ///< whole, cracked, broken, ...
  int hitCount = 0;                                      ///< the look shown
  engine::Ref<engine::ParticleSystem> lowEffect;         ///< plays on cracking
  engine::Ref<engine::ParticleSystem> hardEffect;        ///< plays on breaking
  engine::Ref<engine::BoxCollider2D> col;                ///< the solid platform
  float brokenTimer = 0;                                 ///< seconds the hero spent in the area before the first crack
  engine::Ref<Player> player;
  engine::Ref<engine::SpriteRenderer> minimap;

 private:
  void ShowLook(int index);
};

}  // namespace game
