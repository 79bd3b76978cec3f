#include "engine/io/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// One line per engine folder; a folder adds its own when it has components.
void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRenderComponents();
  ui::RegisterUiComponents();
  RegisterAnimComponents();
  RegisterPhysicsComponents();
}

}  // namespace engine
