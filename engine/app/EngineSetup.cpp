/*
 * Builds the engine's working set for one run: shared tables and loaders first, then the systems
 * in their running order, then the platform services with the command line's choices. The
 * application's engine and device must exist beforehand, since both are used here by reference.
 */
#include "engine/app/EngineSetup.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/io/EngineComponents.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InstallEngineSystems(Application& app) {
  const CommandLine& cl = app.options();
  std::string settings = Resources::Resolve("ProjectSettings/Layers", {".json"});
  // With no layer settings found, the load is skipped and setup goes on.
  if (!settings.empty()) Layers::Load(settings);
  RegisterRenderLoaders();
  RegisterEngineComponents();

  Engine& e = app.engine();
  // Systems run in the order added: physics steps first, the world is drawn
  // before the interface, sound follows the final positions.
  e.AddSystem(std::make_unique<PhysicsSystem>());
  e.AddSystem(std::make_unique<RenderSystem>(app.device()));
  e.AddSystem(std::make_unique<ui::UiSystem>());
  // Lets a scripted click name an interface object by path; the UI answers with its centre on
  // screen.
  app.SetClickLocator([](const std::string& path, Vec2& at) { return ui::ScreenCenterOfPath(path, at); });
  AudioSystem::Options audio;
  audio.headless = cl.headless;
  e.AddSystem(std::make_unique<AudioSystem>(audio));
  Platform::Options po;
  po.headless = cl.headless;
  po.ads = cl.ads;
  po.review = cl.review;
  po.lang = cl.lang;
  po.clock = cl.clock;
  Platform::Install(e, po);
}

// The systems were handed over to the engine as unique_ptrs, so only the shared resources are left
// to clear here.
void UninstallEngineSystems() { Resources::Clear(); }

}  // namespace engine
