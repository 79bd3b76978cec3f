#pragma once
// Puts every engine subsystem in place for a run: physics, rendering, user
// interface, audio, platform services, resource loaders and component
// registrations. One place, so the app and the tests' full harness agree.
namespace engine {

class Application;

/// Adds the subsystems to the application's engine (after the device opened).
void InstallEngineSystems(Application& app);
/// Releases what InstallEngineSystems set up outside the engine.
void UninstallEngineSystems();

}  // namespace engine
