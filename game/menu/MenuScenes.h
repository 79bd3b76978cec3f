#pragma once
// The menus' scenes by name: the home screen, the stage list and the popups.
namespace engine {
class SceneManager;
}

namespace game {

/// Registers "MainScene", "StageSelectScene", "SetupPopupScene",
/// "StoryPopupScene", "OtherGamesPopupScene", "OneButtonPopupScene" and
/// "DoubleButtonPopupScene" (replacing any earlier builder of those names).
void RegisterMenuScenes(engine::SceneManager& scenes);

}  // namespace game
