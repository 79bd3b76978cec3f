/*
 * Puts up a plain title screen and, on Awake, runs the game manager's start-up as a routine of
 * this component, passing itself in as the main scene's controller.
 */
#include "game/scenes/MainSceneStarter.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/scenes/UiBuild.h"

namespace game {

using engine::Color;

void MainSceneStarter::Awake() { StartRoutine(GameManager::Instance().IGameManagerInit(this)); }

// The co_return makes this a coroutine that finishes at once, so a caller can wait on it like on
// any other set-up routine.
engine::Routine MainSceneStarter::IMainSceneInit() { co_return; }

void MainSceneStarter::Build(engine::Scene& scene) {
  namespace ub = uibuild;
  engine::GameObject& root = ub::CanvasRoot(scene, "MainScene", 0);
  ub::Fill(ub::Stretched("bg", root), Color{0.09f, 0.08f, 0.13f, 1});
  engine::GameObject& title = ub::Element("title", root, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 120}, {0, 140});
  ub::Label(title, "Leapstone", 84, Color{0.96f, 0.86f, 0.55f, 1}, engine::ui::TextAnchor::MiddleCenter);
  root.AddComponent<MainSceneStarter>();
}

}  // namespace game
