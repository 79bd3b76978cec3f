#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/core/Const.h"
#include "game/menu/MenuScenes.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainSceneStarter.h"
#include "game/services/ServiceComponents.h"

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes) {
  // The screens' templates may name the services' components.
  RegisterServiceComponents();
  scenes.Register(Const::SCENE_INTRO_KEY, &IntroScene::Build);
  scenes.Register(Const::SCENE_BANNER_KEY, &IntroScene::BuildBanner);
  scenes.Register(Const::SCENE_LOADING_KEY, &LoadingScene::Build);
  scenes.Register(Const::SCENE_MAIN_KEY, &MainSceneStarter::Build);
  // The home screen, the stage list and the popups (the real "MainScene" replaces the starter).
  RegisterMenuScenes(scenes);
}

}  // namespace game
