#pragma once
// Registration of the animation and particle components with the
// ComponentRegistry, so templates and maps can add and set them by name.
namespace engine {

/// Animator ("controller" as a resource path, "speed") and ParticleSystem with its fields.
void RegisterAnimComponents();

}  // namespace engine
