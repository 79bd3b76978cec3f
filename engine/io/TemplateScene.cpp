/*
 * Registers a scene whose build callback instantiates a list of paths in order, each as a Tiled
 * map or a template.
 */
#include "engine/io/TemplateScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Template.h"
#include "engine/io/TiledMap.h"

namespace engine {

void RegisterTemplateScene(SceneManager& scenes, const std::string& sceneName, const std::string& path) {
  RegisterTemplateScene(scenes, sceneName, std::vector<std::string>{path});
}

void RegisterTemplateScene(SceneManager& scenes, const std::string& sceneName, std::vector<std::string> paths) {
  // The callback owns its list, since it can run after this function has returned.
  scenes.Register(sceneName, [paths = std::move(paths)](Scene& scene) {
    for (auto& path : paths) {
      // A .tmj ending decides at once; otherwise a template wins over a map of the same path.
      bool isMap = (path.size() > 4 && path.compare(path.size() - 4, 4, ".tmj") == 0) ||
                   (!Template::Exists(path) && TiledMap::Exists(path));
      // New roots go to the scene being built (the scene manager sets it).
      GameObject* root = isMap ? TiledMap::Instantiate(path, nullptr) : Template::Instantiate(path, nullptr);
      // A failed path is logged and the next ones are still built.
      if (!root) LOG_ERROR("scene '%s': '%s' built nothing", scene.name().c_str(), path.c_str());
    }
  });
}

}  // namespace engine
