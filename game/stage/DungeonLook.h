#pragma once
// DungeonLook: one template, two dungeons' looks. On a sprite renderer's
// object, it shows `dungeon1Sprite` in place of the template's own picture
// while the second dungeon is played, so a platform placed in a map looks
// like the dungeon it is played in.
#include <string>

#include "engine/core/Component.h"

namespace game {

class DungeonLook : public engine::Component {
 public:
  const char* TypeName() const override { return "DungeonLook"; }

  /// Swaps the picture when the current dungeon is 1.
  void Awake() override;

  std::string dungeon1Sprite;  ///< resource path of the second dungeon's picture
};

}  // namespace game
