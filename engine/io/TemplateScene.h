#pragma once
// Scenes built from files: a scene whose objects come from templates or
// Tiled maps instead of code.
#include <string>
#include <vector>

namespace engine {

class SceneManager;

/// Registers scene `sceneName` as built by instantiating the template at
/// `path` (a name in Prefabs/Templates or a resource path) as its root; a
/// path ending in ".tmj", or naming a Tiled map, is built as a map instead.
void RegisterTemplateScene(SceneManager& scenes, const std::string& sceneName, const std::string& path);
/// As above with several roots, built in order; references between them are
/// not shared (each file resolves its own).
void RegisterTemplateScene(SceneManager& scenes, const std::string& sceneName, std::vector<std::string> paths);

}  // namespace engine
