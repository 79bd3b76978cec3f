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
  MonoSingleton() { ++made_; }

  /// The manager; never null. The live instance is kept; the scenes are
  /// searched again only when it died or went inactive, or when another
  /// manager of this type was made since (one placed in a scene by hand is
  /// found before one would be made).
  static T& Instance() {
    if (T* live = Live()) return *live;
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
    seen_ = made_;
    return *instance.Get();
  }
  /// The manager when one is alive, else null; never makes one.
  static T* TryInstance() {
    if (T* live = Live()) return live;
    instance = FindLive();
    seen_ = made_;
    return instance.Get();
  }

 protected:
  static inline engine::Ref<T> instance;

 private:
  // The kept instance while it still answers as the search would.
  static T* Live() {
    T* t = instance.Get();
    if (!t || seen_ != made_ || !engine::Engine::TryGet()) return nullptr;
    return !t->IsDestroyed() && t->gameObject().activeInHierarchy() ? t : nullptr;
  }
  static T* FindLive() {
    if (!engine::Engine::TryGet()) return nullptr;
    return engine::Scenes().template FindComponent<T>(false);
  }
  static inline unsigned long made_ = 0;  // managers of this type ever constructed
  static inline unsigned long seen_ = 0;  // made_ at the last search
};

}  // namespace game
