#include "game/menu/BackKeyControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/BackKeyHandler.h"

namespace game {

void BackKeyControl::Update() {
  if (engine::Engine::Get().input().GetBackDown()) DispatchBackKey();
}

bool BackKeyControl::DispatchBackKey() {
  const auto& scenes = engine::Scenes().scenes();
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
    // The first active handler of the scene (its controller, then a panel
    // of it) answers for the whole scene.
    for (auto& root : (*it)->roots()) {
      if (root->IsDestroyed() || !root->activeSelf()) continue;
      for (BackKeyHandler* handler : root->GetComponentsInChildren<BackKeyHandler>(false))
        if (handler->OnBackKey()) return true;
    }
  }
  return false;
}

void BackKeyControl::Create() {
  engine::GameObject& go = engine::GameObject::Create("@BackKeyControl");
  go.AddComponent<BackKeyControl>();
  engine::Scenes().DontDestroyOnLoad(go);
}

}  // namespace game
