// Leapstone: the game binary.
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateDump.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
  engine::Application app;
  engine::AppHooks hooks;
  hooks.start = [](engine::Application& a) {
    game::GameManager::SetSaveDirectory(a.options().saveDir);  // --save-dir ("" is the per-user folder)
    game::RegisterGameScenes(a.engine().scenes());
    a.engine().scenes().LoadSceneNow(game::Const::SCENE_INTRO_KEY, engine::LoadMode::Single);
    return true;
  };
  hooks.dumpState = [](nlohmann::ordered_json& j) {
    j["game"] = game::DumpGameState();
    j["records"] = game::DumpRecords();
  };
  return app.Run(argc, argv, std::move(hooks));
}
