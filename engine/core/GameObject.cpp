/*
 * Builds and maintains the object tree, in which each parent or scene owns its objects through
 * unique pointers. Activation changes and newly attached components are passed to RefreshActive,
 * which decides on the hooks. Objects made inside a ConstructionScope are tracked and held back
 * until the outermost scope closes. Destruction is only requested here; the engine's queue carries
 * it out.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
int gConstructionDepth = 0;
std::vector<Ref<GameObject>> gConstructed;
}  // namespace

ConstructionScope::ConstructionScope() { ++gConstructionDepth; }

ConstructionScope::~ConstructionScope() {
  // Scopes nest: only the one that brings the depth back to 0 wakes the tracked objects.
  if (--gConstructionDepth > 0) return;
  // Awake in creation order, parents before children, as a loaded scene would.
  auto built = std::move(gConstructed);
  gConstructed.clear();
  // All flags are cleared before the first Awake, because RefreshActive does nothing on an object
  // still pending. A hook can thus activate or change any other object of the batch.
  for (auto& r : built)
    if (auto* go = r.Get()) go->awakePending_ = false;
  for (auto& r : built) {
    auto* go = r.Get();
    if (!go || go->IsDestroyed()) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->RefreshActive();
  }
}

bool ConstructionScope::Active() { return gConstructionDepth > 0; }

void ConstructionScope::Track(GameObject& go) {
  go.awakePending_ = true;
  gConstructed.emplace_back(go);
}

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(*this) {
  if (ConstructionScope::Active()) ConstructionScope::Track(*this);
}

GameObject::~GameObject() {
  // Children first, so each object's components see a live parent chain.
  children_.clear();
  components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  if (parent) {
    GameObject& p = parent->gameObject();
    // The constructor is private, so make_unique cannot call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), p.scene_));
    owned->parent_ = &p;
    GameObject& ref = *owned;
    p.children_.push_back(std::move(owned));
    return ref;
  }
  return CreateIn(Scenes().activeScene(), std::move(name));
}

GameObject& GameObject::CreateIn(Scene& scene, std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
  GameObject& ref = *owned;
  scene.roots_.push_back(std::move(owned));
  return ref;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LOG_WARN("object '%s': layer %d out of range 0..31, kept %d", name_.c_str(), layer, layer_);
    return;
  }
  layer_ = layer;
}

// Walks up to the root; one inactive ancestor is enough to make the object inactive.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes, so routines stop only on a real loss of activity; under an
  // inactive parent nothing changes. They stop before RefreshActiveTree calls OnDisable.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (wasActive && !activeInHierarchy()) StopRoutinesInTree();
  RefreshActiveTree();
}

void GameObject::RefreshActiveTree() {
  // Both loops go by index, since the hooks they trigger may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshActive();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveTree();
}

void GameObject::StopRoutinesInTree() {
  auto* e = Engine::TryGet();
  if (!e) return;
  ForEachInTree([&](GameObject& g) {
    for (auto& c : g.components_) e->routines().StopAllFor(*c);
  });
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The back pointer and ownership are set before RefreshActive, which may run Awake and OnEnable
  // at once, and those hooks may use gameObject().
  component->gameObject_ = this;
  components_.push_back(std::move(component));
  components_.back()->RefreshActive();
}

void GameObject::MarkDestroyedTree() {
  ForEachInTree([](GameObject& g) { g.destroyed_ = true; });
}

void GameObject::SetSceneTree(Scene* scene) {
  ForEachInTree([scene](GameObject& g) { g.scene_ = scene; });
}

void GameObject::NotifyParentChanged() {
  // Hooks for systems that care (physics re-attaches colliders to bodies).
  ForEachInTree([](GameObject& g) {
    for (auto& c : g.components_) c->OnTransformParentChanged();
  });
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Names are put in front while climbing: "btn" under "group" under "frame" becomes "group/btn",
  // then "frame/group/btn".
  for (const GameObject* g = parent_; g; g = g->parent_) path = g->name_ + "/" + path;
  return path;
}

void Destroy(GameObject& go) {
  if (go.IsDestroyed()) return;
  Engine::Get().QueueDestroy(go);
}

void Destroy(Component& component) { Engine::Get().QueueDestroy(component); }

// Queues without the IsDestroyed test of Destroy, so an object already flagged through its parent
// can still be freed now. The flush also frees everything else that is waiting in the queue.
void DestroyImmediate(GameObject& go) {
  Engine::Get().QueueDestroy(go);
  Engine::Get().FlushDestroys();
}

}  // namespace engine
