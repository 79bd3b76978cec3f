#pragma once
// Registration of the engine's own components with the ComponentRegistry.
// Each engine folder registers its components in one function of its own
// (RegisterRenderComponents, RegisterPhysicsComponents, ...);
// RegisterEngineComponents calls each of them once.
namespace engine {

/// Registers every engine component type and its fields (runs once; later calls do nothing).
void RegisterEngineComponents();

}  // namespace engine
