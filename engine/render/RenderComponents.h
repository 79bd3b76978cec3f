#pragma once
// Registration of the engine/render components and their fields with the
// ComponentRegistry, by the names templates and maps use.
namespace engine {

/// engine/render: the cameras, SpriteRenderer, LineRenderer, Tilemap.
void RegisterRenderComponents();

}  // namespace engine
