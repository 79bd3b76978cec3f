/*
 * Looks up a scene's objects by slash-separated path and tears its roots down together, through
 * the engine's destroy queue when there is an engine.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() { Clear(); }

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& root : roots_) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    // Roots may share a name: one that lacks the rest of the path gives way to the next.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Scene::Clear() {
  if (roots_.empty()) return;
  if (auto* e = Engine::TryGet()) {
    for (auto& r : roots_) e->QueueDestroy(*r);
    e->FlushDestroys();
  }
  roots_.clear();
}

}  // namespace engine
