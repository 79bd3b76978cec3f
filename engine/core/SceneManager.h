#pragma once
// Scenes by name: a scene is built by a registered function (which may load
// a template). Loads and unloads asked for during a frame complete at its end.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class GameObject;

enum class LoadMode { Single, Additive };

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  SceneManager();
  ~SceneManager();

  /// Registers how the scene `name` is built. Registering again replaces it.
  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const;
  /// Forgets how `name` is built; later loads of it are logged and ignored.
  void Unregister(const std::string& name) { builders_.erase(name); }

  /// Replaces every loaded scene (DontDestroyOnLoad objects survive).
  void LoadScene(const std::string& name) { Request({Op::Load, name}); }
  /// Loads `name` on top of the loaded scenes.
  void LoadSceneAdditive(const std::string& name) { Request({Op::Add, name}); }
  /// Unloads the loaded scene `name` (its topmost instance).
  void UnloadScene(const std::string& name) { Request({Op::Remove, name}); }
  /// Builds the scene now instead of at the end of the frame (start-up, tests).
  void LoadSceneNow(const std::string& name, LoadMode mode);

  /// Loaded scenes in load order; the DontDestroyOnLoad scene is not listed.
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* GetSceneByName(const std::string& name) const;
  bool IsLoaded(const std::string& name) const { return GetSceneByName(name) != nullptr; }
  /// The scene new root objects go to: the one being built, else the first
  /// loaded one (the screen), else the DontDestroyOnLoad scene.
  Scene& activeScene();
  Scene& dontDestroyOnLoadScene() { return *persistent_; }
  /// Moves a root object into the scene that survives every load.
  void DontDestroyOnLoad(GameObject& go);
  /// An object by scene path "Scene:path/to/obj" or a plain path; the first
  /// active match in the topmost scene wins. Null when nothing matches.
  GameObject* FindByPath(const std::string& path) const;
  /// Visits every root of every loaded scene, DontDestroyOnLoad last.
  void ForEachRoot(const std::function<void(GameObject&)>& f) const;

  // ---- searches (for set-up and tools, never every frame) ----------------
  /// The first object named `name`, active or not, in the loaded scenes in
  /// load order (DontDestroyOnLoad last), each depth first, a parent before
  /// its children. Objects being destroyed are skipped. Null when none.
  GameObject* FindObject(std::string_view name) const;
  /// The first component of type T in the same order; `includeInactive`
  /// false skips inactive subtrees.
  template <class T>
  T* FindComponent(bool includeInactive = true) const {
    T* found = nullptr;
    VisitComponents(includeInactive, [&found](Component& c) {
      found = ComponentCast<T>(&c);
      return found == nullptr;
    });
    return found;
  }
  /// Every component of type T in the same order.
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = true) const {
    std::vector<T*> all;
    VisitComponents(includeInactive, [&all](Component& c) {
      if (T* t = ComponentCast<T>(&c)) all.push_back(t);
      return true;
    });
    return all;
  }
  /// Visits the live components in search order while `f` returns true.
  void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& f) const;

  /// Runs the queued loads and unloads (step 8 of the frame).
  void ProcessPending();
  bool HasPending() const { return !pending_.empty(); }
  /// Destroys every scene now (engine shutdown).
  void UnloadAll();
  /// Scenes unloaded so far (a window gives the freed memory back after one).
  unsigned long long unloads() const { return unloads_; }

 private:
  enum class Op { Load, Add, Remove };
  struct Request_ {
    Op op;
    std::string name;
  };
  void Request(Request_ r) { pending_.push_back(std::move(r)); }
  void Build(const std::string& name, LoadMode mode);
  void Unload(Scene& scene);

  std::map<std::string, Builder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  unsigned long long unloads_ = 0;
  std::unique_ptr<Scene> persistent_;
  std::vector<Request_> pending_;
  Scene* building_ = nullptr;
};

}  // namespace engine
