#pragma once
// MiniMapDangerPattern: the accessibility option that marks what kills by a
// pattern as well as by colour on the minimap. Over the minimap's copy of the
// deadly tiles it lays a copy of black stripes, the deadly objects' red bars
// get the same stripes, finer, and the enemies' red diamonds a striped
// diamond, so a player who cannot tell red from the ground still sees them.
#include "engine/core/GameObject.h"

namespace game {

class MiniMapDangerPattern {
 public:
  /// Name of the striped copy laid over the deadly tiles' minimap copy.
  static constexpr const char* kTileCopyName = "DeathObject_MiniMapPattern";
  /// Name of the striped child of a deadly object's minimap marker.
  static constexpr const char* kMarkerChildName = "minimap_pattern";
  static constexpr const char* kTileSprite = "Sprites/Common/minimap_hatch";
  static constexpr const char* kMarkerSprite = "Sprites/Common/minimap_hatch_fine";
  static constexpr const char* kEnemySprite = "Sprites/Enemy/minimap_enemy_striped";

  /// Stripes every minimap copy of deadly tiles and every danger and enemy
  /// marker below `stageRoot` (inactive ones too); run once the stage's
  /// minimap copies exist. Returns how many were striped.
  static int Apply(engine::GameObject& stageRoot);
};

}  // namespace game
