#pragma once
// Scene: a named set of root objects, loaded by the SceneManager.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  /// Root by name, or an object by a path of names from a root
  /// ("frame/ui_group/btn_setup"); inactive objects included.
  GameObject* Find(std::string_view path) const;
  /// Destroys every object of the scene at once (scene unload).
  void Clear();

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class Engine;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
