#pragma once
// OtherGamesPopupScene: the popup that advertises one of the maker's other
// games (its content is an OtherGameView).
#include "game/menu/CommonPopupScene.h"

namespace engine {
class Scene;
}

namespace game {

class OtherGamesPopupScene : public CommonPopupScene {
 public:
  const char* TypeName() const override { return "OtherGamesPopupScene"; }

  void Start() override;

  /// Builds the scene "OtherGamesPopupScene".
  static void Build(engine::Scene& scene);
};

}  // namespace game
