#pragma once
// Registers the resource loaders that need the render device: sprites from
// ".svg" and ".png" files (see Sprite.h for the sidecar). Call once the
// RenderDevice is open; loading before that fails with a log line.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite;

void RegisterRenderLoaders();

/// Loads a sprite from a file on disk (".svg" or ".png", with its optional
/// sidecar); null after a log line naming the file when it cannot be read.
std::shared_ptr<Sprite> LoadSpriteFile(const std::string& file, const std::string& name);

/// Starts rasterising these sprites' SVGs (resource paths) on workers, so a
/// screen built soon after finds them ready instead of rasterising each in
/// turn; loading one waits for its own. Other files are left alone.
void PrefetchSprites(const std::vector<std::string>& resourcePaths);

}  // namespace engine
