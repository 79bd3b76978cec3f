/*
 * Ties each menu scene's key to the static Build function that lays it out, so the scene manager
 * can create the home screen, the stage list or a popup from its name alone.
 */
#include "game/menu/MenuScenes.h"

#include "engine/core/SceneManager.h"
#include "game/core/Const.h"
#include "game/menu/DoubleButtonPopupScene.h"
#include "game/menu/MainScene.h"
#include "game/menu/OneButtonPopupScene.h"
#include "game/menu/OtherGamesPopupScene.h"
#include "game/menu/SetupPopupScene.h"
#include "game/menu/StageSelectScene.h"
#include "game/menu/StatsPopupScene.h"
#include "game/menu/StoryPopupScene.h"

namespace game {

// Nothing is built here: only the addresses of the Build functions are passed on. Registration has
// to come before the first request for one of these keys.
void RegisterMenuScenes(engine::SceneManager& scenes) {
  scenes.Register(Const::SCENE_MAIN_KEY, &MainScene::Build);
  scenes.Register(Const::SCENE_MAIN_STAGE_SELECT_KEY, &StageSelectScene::Build);
  scenes.Register(Const::POPUP_MAIN_SETUP_KEY, &SetupPopupScene::Build);
  scenes.Register(Const::POPUP_STORY_KEY, &StoryPopupScene::Build);
  scenes.Register(Const::POPUP_MAIN_OTHER_GAMES_KEY, &OtherGamesPopupScene::Build);
  scenes.Register(Const::POPUP_MAIN_STATS_KEY, &StatsPopupScene::Build);
  scenes.Register(Const::POPUP_MODAL_ONE_BUTTON_KEY, &OneButtonPopupScene::Build);
  scenes.Register(Const::POPUP_MODAL_DOUBLE_BUTTON_KEY, &DoubleButtonPopupScene::Build);
}

}  // namespace game
