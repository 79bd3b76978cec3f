#pragma once
// A stage played in the real stage scene with the hero, as the game binary
// plays it headless: the engine's systems in the game's order, the project's
// layers, an offscreen device of the canvas size, the save in a temporary
// folder. Shared by the stage benchmarks.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/InputScript.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/io/EngineComponents.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistration.h"
#include "game/core/GameManager.h"
#include "game/play/StageScene.h"
#include "game/scenes/StageSceneBuilder.h"
#include "game/stage/Stage.h"

namespace bench {

struct StageChoice {
  int dungeon = 0, stage = 0;
  std::string layout;  ///< a map resource path played instead of the stage's own
};

/// The shipped stage with the most cells (width x height), the heaviest to
/// play and to draw; "" in `name` when no stage ships.
inline StageChoice HeaviestShippedStage(std::string* name = nullptr) {
  StageChoice best;
  long bestCells = -1;
  for (int d = 0; d < 2; ++d) {
    for (const std::string& path : engine::Resources::List("Prefabs/Dungeon/" + std::to_string(d), {".tmj"})) {
      auto text = engine::Resources::Load<engine::TextAsset>(path + ".tmj");
      if (!text) continue;
      auto map = nlohmann::json::parse(text->text, nullptr, false);
      if (!map.is_object()) continue;
      long cells = map.value("width", 0L) * map.value("height", 0L);
      int d2 = 0, s2 = 0;
      const std::string stem = std::filesystem::path(path).stem().string();
      if (std::sscanf(stem.c_str(), "D_%d_S_%d", &d2, &s2) != 2 || cells <= bestCells) continue;
      bestCells = cells;
      best = {d2, s2, ""};
      if (name) *name = stem;
    }
  }
  return best;
}

class PlayedStage {
 public:
  PlayedStage(const StageChoice& choice, int width = 720, int height = 1280, bool draw = false) {
    dir_ = std::filesystem::temp_directory_path() / ("leapstone_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    game::GameManager::SetSaveDirectory((dir_ / "save").string());

    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::RenderDevice::Options o;
    o.headless = true;
    o.width = width;
    o.height = height;
    if (!device.Open(o)) return;
    h = std::make_unique<test::Harness>();
    std::string settings = engine::Resources::Resolve("ProjectSettings/Layers", {".json"});
    if (!settings.empty()) engine::Layers::Load(settings);
    engine::Platform::InstallForTest(h->engine);
    engine::RegisterRenderLoaders();
    engine::RegisterAnimLoaders();
    engine::RegisterEngineComponents();
    engine::RegisterPhysicsComponents();
    game::RegisterGameComponents();
    h->engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    render = &h->engine.AddSystem(std::make_unique<engine::RenderSystem>(device));
    render->SetDrawing(draw);
    h->engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
    h->engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Options{true, 31}));

    game::StageScene::SetStageLayoutOverride(choice.layout);
    game::StageSceneOptions options;
    options.isTestPlay = true;
    options.testDungeonID = choice.dungeon;
    options.testStageID = choice.stage;
    game::StageSceneBuilder::Register(h->engine.scenes(), options);
    h->engine.scenes().LoadSceneNow("StageScene", engine::LoadMode::Single);
    h->Step(1);  // the scene starts and lays out its stage
    engine::GameObject* go = h->engine.scenes().FindByPath("StageScene:StageScene");
    scene = go ? go->GetComponent<game::StageScene>() : nullptr;
  }
  ~PlayedStage() {
    h.reset();
    game::StageScene::SetStageLayoutOverride("");
    engine::Resources::Clear();
    std::filesystem::remove_all(dir_);
  }
  bool ok() const { return scene && scene->currentStage; }

  /// One frame as the game binary runs it, the script's input first.
  void Frame(engine::InputScript* script = nullptr) {
    engine::Input& in = h->engine.input();
    in.BeginFrame();
    std::string error;
    if (script) script->Apply(long(h->frame()) + 1, in, nullptr, error);
    h->Step(1);
    if (render->drawing()) device.Present();
  }
  /// The stage's retry: remove it and build it again, then the next frame.
  void Rebuild() {
    scene->currentStage->StageRemove();
    scene->StageSetting(game::GameManager::Instance().GetCurrentDungeonID(),
                        game::GameManager::Instance().GetCurrentStageID());
    h->Step(1);
  }

  engine::RenderDevice device;
  std::unique_ptr<test::Harness> h;
  engine::RenderSystem* render = nullptr;
  game::StageScene* scene = nullptr;

 private:
  std::filesystem::path dir_;
};

}  // namespace bench
