#pragma once
// MonoSingleton<T>: the pattern of the game's four managers. The first access
// finds a live instance in the loaded scenes or makes an object for it, named
// "@" followed by the type's name, that survives every scene change.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace game {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  /// The manager; never null. The search runs on every access, so a manager
  /// placed in a scene by hand is found before one would be made.
  static T& Instance() {
    instance = FindLive();
    if (!instance) {
      engine::GameObject& go = engine::GameObject::Create("@");
      T& made = go.AddComponent<T>();
      go.SetName(std::string("@") + made.TypeName());
      // Only a manager made here survives scene changes; one found in a
      // scene belongs to that scene.
      if (!go.parent()) engine::Scenes().DontDestroyOnLoad(go);
      instance = &made;
    }
    return *instance.Get();
  }
  /// The manager when one is alive, else null; never makes one.
  static T* TryInstance() { return FindLive(); }

 protected:
  static inline engine::Ref<T> instance;

 private:
  static T* FindLive() {
    if (!engine::Engine::TryGet()) return nullptr;
    T* found = nullptr;
    engine::Scenes().ForEachRoot([&found](engine::GameObject& root) {
      if (found || root.IsDestroyed()) return;
      for (T* t : root.template GetComponentsInChildren<T>(false)) {
        if (!t->gameObject().IsDestroyed()) {
          found = t;
          return;
        }
      }
    });
    return found;
  }
};

}  // namespace game
