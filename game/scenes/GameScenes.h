#pragma once
// The scenes of the game's start: registered by name with the scene manager.
namespace engine {
class SceneManager;
}

namespace game {

/// Registers "IntroScene", "BannerScene", "LoadingScene" and "MainScene"
/// (and the services' components, for the screens' templates).
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace game
