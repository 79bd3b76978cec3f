/*
 * Keeps the stack of loaded scenes plus one persistent scene, and builds or tears scenes down by
 * name. Requests gather in pending_ until ProcessPending runs them in order through Build and
 * Unload; LoadSceneNow goes straight to Build. While a builder runs, building_ makes its scene the
 * active one. Path and name lookups run from the newest scene back, while the object and component
 * walks run from the oldest forward; both leave the persistent scene to the end.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    if ((*it)->name() == name) return it->get();
  return nullptr;
}

Scene& SceneManager::activeScene() {
  if (building_) return *building_;
  if (!scenes_.empty()) return *scenes_.front();
  return *persistent_;
}

void SceneManager::DontDestroyOnLoad(GameObject& go) {
  if (go.parent()) {
    LOG_WARN("DontDestroyOnLoad works on root objects only; '%s' has a parent", go.name().c_str());
    return;
  }
  Scene* from = go.scene();
  if (from == persistent_.get()) return;
  auto& roots = from->roots_;
  for (auto it = roots.begin(); it != roots.end(); ++it)
    if (it->get() == &go) {
      // The pointer is taken out before the erase, which would otherwise delete the object.
      auto owned = std::move(*it);
      roots.erase(it);
      go.SetSceneTree(persistent_.get());
      persistent_->roots_.push_back(std::move(owned));
      return;
    }
}

GameObject* SceneManager::FindByPath(const std::string& path) const {
  std::string sceneName;
  std::string objectPath = path;
  // "Hud:frame/btn" splits into scene "Hud" and path "frame/btn"; without a colon the scene name
  // stays empty and matches every scene.
  if (auto colon = path.find(':'); colon != std::string::npos) {
    sceneName = path.substr(0, colon);
    objectPath = path.substr(colon + 1);
  }
  auto search = [&](Scene& s) -> GameObject* {
    GameObject* go = s.Find(objectPath);
    // An inactive or dying hit counts as no match, so the lookup moves on to the next scene down.
    return go && go->activeInHierarchy() && !go->IsDestroyed() ? go : nullptr;
  };
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    if (!sceneName.empty() && (*it)->name() != sceneName) continue;
    if (auto* go = search(**it)) return go;
  }
  if (sceneName.empty() || sceneName == persistent_->name()) return search(*persistent_);
  return nullptr;
}

void SceneManager::ForEachRoot(const std::function<void(GameObject&)>& f) const {
  auto visit = [&](Scene& s) {
    // By index, since f may add roots and growing the vector would invalidate iterators.
    for (size_t i = 0; i < s.roots_.size(); ++i) f(*s.roots_[i]);
  };
  for (size_t i = 0; i < scenes_.size(); ++i) visit(*scenes_[i]);
  visit(*persistent_);
}

namespace {
// Depth first, a parent before its children; false from `f` stops the walk.
template <class F>
bool WalkLive(GameObject& go, bool includeInactive, F& f) {
  // A skipped subtree returns true so that its siblings are still visited. Testing activeSelf is
  // enough below a root, because the walk has already passed the ancestors.
  if (go.IsDestroyed() || (!includeInactive && !go.activeSelf())) return true;
  if (!f(go)) return false;
  for (size_t i = 0; i < go.children().size(); ++i)
    if (!WalkLive(*go.children()[i], includeInactive, f)) return false;
  return true;
}
}  // namespace

GameObject* SceneManager::FindObject(std::string_view name) const {
  GameObject* found = nullptr;
  auto match = [&](GameObject& go) {
    if (go.name() == name) found = &go;
    return found == nullptr;
  };
  auto visit = [&](Scene& s) {
    for (size_t i = 0; i < s.roots_.size() && !found; ++i) WalkLive(*s.roots_[i], true, match);
  };
  for (size_t i = 0; i < scenes_.size() && !found; ++i) visit(*scenes_[i]);
  if (!found) visit(*persistent_);
  return found;
}

void SceneManager::VisitComponents(bool includeInactive, const std::function<bool(Component&)>& f) const {
  // Shared by the component, root and scene loops, so one false from f ends them all.
  bool more = true;
  auto each = [&](GameObject& go) {
    for (size_t i = 0; i < go.components().size() && more; ++i) {
      Component& c = *go.components()[i];
      if (!c.IsDestroyed()) more = f(c);
    }
    return more;
  };
  auto visit = [&](Scene& s) {
    for (size_t i = 0; i < s.roots_.size() && more; ++i) WalkLive(*s.roots_[i], includeInactive, each);
  };
  for (size_t i = 0; i < scenes_.size() && more; ++i) visit(*scenes_[i]);
  if (more) visit(*persistent_);
}

void SceneManager::LoadSceneNow(const std::string& name, LoadMode mode) { Build(name, mode); }

void SceneManager::Build(const std::string& name, LoadMode mode) {
  auto it = builders_.find(name);
  // Checked before anything is unloaded: a load of an unknown name leaves the current scenes as
  // they are.
  if (it == builders_.end()) {
    LOG_ERROR("scene '%s' is not registered; load ignored", name.c_str());
    return;
  }
  if (mode == LoadMode::Single) {
    while (!scenes_.empty()) Unload(*scenes_.back());
  }
  scenes_.push_back(std::make_unique<Scene>(name));
  // The reference stays good if the builder loads further scenes, because the vector holds
  // pointers and growing it does not move the Scene.
  Scene& scene = *scenes_.back();
  // Saved and put back because a builder may itself call LoadSceneNow; the outer scene then
  // becomes the active one again.
  Scene* previous = building_;
  building_ = &scene;
  {
    ConstructionScope scope;
    it->second(scene);
  }
  building_ = previous;
  if (auto* e = Engine::TryGet())
    e->trace().Emit(mode == LoadMode::Single ? "scene.load" : "scene.add", {{"name", name}});
}

void SceneManager::Unload(Scene& scene) {
  // Copied, because the erase below destroys the scene that owns the name and the trace still
  // needs it.
  std::string name = scene.name();
  scene.Clear();
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
    if (it->get() == &scene) {
      scenes_.erase(it);
      break;
    }
  ++unloads_;
  if (auto* e = Engine::TryGet()) e->trace().Emit("scene.remove", {{"name", name}});
}

void SceneManager::ProcessPending() {
  // Loads may ask for more loads from Awake; those wait for the next frame.
  auto requests = std::move(pending_);
  pending_.clear();
  // Order matters: adding "A" and then loading "B" leaves just B, while the reverse leaves both.
  for (auto& r : requests) {
    switch (r.op) {
      case Op::Load:
        Build(r.name, LoadMode::Single);
        break;
      case Op::Add:
        Build(r.name, LoadMode::Additive);
        break;
      case Op::Remove:
        if (Scene* s = GetSceneByName(r.name))
          Unload(*s);
        else
          LOG_WARN("scene '%s' is not loaded; unload ignored", r.name.c_str());
        break;
    }
  }
}

// Drops queued requests first, then removes scenes newest first. Unlike Unload, it neither counts
// them nor writes trace lines. The persistent scene is emptied but stays in place.
void SceneManager::UnloadAll() {
  pending_.clear();
  while (!scenes_.empty()) {
    scenes_.back()->Clear();
    scenes_.pop_back();
  }
  if (persistent_) persistent_->Clear();
}

}  // namespace engine
