#pragma once
// GameObject: a node of a scene's object tree with a name, a tag, a layer,
// an active flag, a Transform and the components it owns.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  /// Makes an object under `parent`, or as a root of the scene being built
  /// (else the active scene) when `parent` is null. The owner is the scene.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  /// Makes a root object of a given scene.
  static GameObject& CreateIn(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  /// Physics and camera layer, 0..31.
  int layer() const { return layer_; }
  void SetLayer(int layer);
  Scene* scene() const { return scene_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Activates or deactivates this object and so its subtree. Deactivation
  /// stops the routines hosted below; activation runs pending Awake hooks.
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  // ---- components ------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  /// Takes ownership of a component built elsewhere (templates use this).
  Component& AddComponentOwned(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  /// This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Depth first, a parent before its children, this object first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // ---- hierarchy (Transform forwards here) ---------------------------------------
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  /// Visits this object and its subtree depth first, parent before children.
  template <class F>
  void ForEachInTree(F&& f) {
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
  }
  /// Scene path of names from the root ("frame/ui_group/btn_setup").
  std::string Path() const;

 private:
  friend class Transform;
  friend class Scene;
  friend class Component;
  friend class Engine;
  friend class ConstructionScope;
  friend class SceneManager;
  GameObject(std::string name, Scene* scene);

  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveTree();  // after a change of an activeSelf up the chain
  void StopRoutinesInTree();
  void MarkDestroyedTree();
  void SetSceneTree(Scene* scene);
  void NotifyParentChanged();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool awakePending_ = false;  // inside a ConstructionScope
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

/// While alive, components added to new objects wait with their Awake until
/// the outermost scope ends, so templates can set fields and references
/// first (as an editor-built object would have them).
class ConstructionScope {
 public:
  ConstructionScope();
  ~ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
  static bool Active();
  static void Track(GameObject& go);
};

/// Destroys the object and its subtree at the end of the frame.
/// Safe inside any callback: nothing is freed before the frame ends.
void Destroy(GameObject& go);
void Destroy(Component& component);
/// Destroys at once. Not for use inside callbacks of the object itself.
void DestroyImmediate(GameObject& go);

}  // namespace engine
