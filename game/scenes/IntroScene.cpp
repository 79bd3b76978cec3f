#include "game/scenes/IntroScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderLoaders.h"
#include "game/core/Const.h"
#include "game/scenes/UiBuild.h"

namespace game {

using engine::Color;

void IntroScene::Start() {
  engine::SceneManager& scenes = engine::Scenes();
  scenes.LoadSceneAdditive(Const::SCENE_BANNER_KEY);
  // The main scene's controller starts the game; it must be there from the start.
  if (!scenes.IsLoaded(Const::SCENE_MAIN_KEY)) scenes.LoadSceneAdditive(Const::SCENE_MAIN_KEY);
}

void IntroScene::delayUnload() { engine::Scenes().UnloadScene(Const::SCENE_MAIN_KEY); }

void IntroScene::Build(engine::Scene& scene) {
  engine::GameObject& root = engine::GameObject::CreateIn(scene, "IntroScene");
  root.AddComponent<IntroScene>();
  // The loading screen is there from the very first frame drawn: built with
  // the intro, before the screens it covers are started.
  engine::SceneManager& scenes = engine::Scenes();
  if (scenes.IsRegistered(Const::SCENE_LOADING_KEY) && !scenes.IsLoaded(Const::SCENE_LOADING_KEY))
    scenes.LoadSceneNow(Const::SCENE_LOADING_KEY, engine::LoadMode::Additive);
  // The home screen's large pictures are rasterised side by side while the
  // first frames run, not one after another in the frame that builds it.
  engine::PrefetchSprites(engine::Resources::List("Sprites/Menu", {".svg"}));
}

void IntroScene::BuildBanner(engine::Scene& scene) {
  namespace ub = uibuild;
  engine::GameObject& root = ub::CanvasRoot(scene, "BannerScene", 50);
  engine::GameObject& strip = ub::Element("banner", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 44});
  ub::Fill(strip, Color{0.05f, 0.04f, 0.08f, 0.92f});
  engine::GameObject& name = ub::Stretched("banner_text", strip);
  ub::Label(name, "Leapstone", 24, Color{0.96f, 0.86f, 0.55f, 1}, engine::ui::TextAnchor::MiddleCenter);
}

}  // namespace game
