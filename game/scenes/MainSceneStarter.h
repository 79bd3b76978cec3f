#pragma once
// MainSceneStarter: the main scene's controller until the home screen is
// built: it starts the game manager's start-up each time "MainScene" loads
// and shows a quiet title screen.
#include "engine/core/Component.h"
#include "game/core/MainSceneControl.h"

namespace engine {
class Scene;
}

namespace game {

class MainSceneStarter : public engine::Component, public MainSceneControl {
 public:
  const char* TypeName() const override { return "MainScene"; }

  /// Starts GameManager::IGameManagerInit on this object.
  void Awake() override;
  /// Nothing to set up on the title screen.
  engine::Routine IMainSceneInit() override;

  /// Builds the scene "MainScene".
  static void Build(engine::Scene& scene);
};

}  // namespace game
