#pragma once
// IntroScene: the controller of the game's first scene. It adds the banner
// strip and the main scene, whose controller starts the game.
#include "engine/core/Component.h"

namespace engine {
class Scene;
}

namespace game {

class IntroScene : public engine::Component {
 public:
  const char* TypeName() const override { return "IntroScene"; }

  /// Adds "BannerScene" (and the main scene) when it first becomes active.
  void Start() override;
  /// Removes the scene "MainScene". Nothing in the game calls it.
  void delayUnload();

  /// Builds the scene "IntroScene".
  static void Build(engine::Scene& scene);
  /// Builds the scene "BannerScene": a thin strip with the game's name.
  static void BuildBanner(engine::Scene& scene);
};

}  // namespace game
