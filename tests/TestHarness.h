#pragma once
// A headless engine for tests: frames of exactly 1/60 s, a scene named
// "Test" loaded at once, and helpers to step frames. Subsystems (physics,
// rendering, UI, audio) are added by the test that needs them.
#include <SDL.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace test {

class Harness {
 public:
  Harness() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Layers::ResetDefaults();
    engine.scenes().Register("Test", [](engine::Scene&) {});
    engine.scenes().LoadSceneNow("Test", engine::LoadMode::Single);
  }
  engine::Engine engine;

  engine::Scene& scene() { return *engine.scenes().GetSceneByName("Test"); }
  engine::GameObject& Create(const std::string& name, engine::Transform* parent = nullptr) {
    return parent ? engine::GameObject::Create(name, parent) : engine::GameObject::CreateIn(scene(), name);
  }
  /// Runs `frames` whole frames of 1/60 s.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(engine::Time::kFixedDeltaTime);
  }
  uint64_t frame() const { return const_cast<engine::Engine&>(engine).time().frameCount; }
};

/// Collects log lines while alive (and keeps stderr quiet).
class LogCapture {
 public:
  LogCapture() {
    engine::SetLogQuiet(true);
    engine::SetLogSink([](engine::LogLevel, const char* line,
                          void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(line); },
                       this);
  }
  ~LogCapture() {
    engine::SetLogSink(nullptr, nullptr);
    engine::SetLogQuiet(false);
  }
  bool Contains(const std::string& needle) const {
    for (auto& l : lines)
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace test
