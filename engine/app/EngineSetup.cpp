#include "engine/app/EngineSetup.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/io/Resources.h"

namespace engine {

void InstallEngineSystems(Application& /*app*/) {
  std::string settings = Resources::Resolve("ProjectSettings/Layers", {".json"});
  if (!settings.empty()) Layers::Load(settings);
}

void UninstallEngineSystems() { Resources::Clear(); }

}  // namespace engine
