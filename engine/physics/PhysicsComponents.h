#pragma once
// Registration of the engine/physics components and their fields with the
// ComponentRegistry, by the names templates and maps use.
namespace engine {

/// engine/physics: Rigidbody2D and the colliders.
void RegisterPhysicsComponents();

}  // namespace engine
