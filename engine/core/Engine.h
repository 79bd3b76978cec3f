#pragma once
// Engine: owns time, scenes, input, routines and the subsystems, and runs one
// frame in this order:
//   1 input (fed by the app)  2 physics steps with contact callbacks
//   3 Start, Update  4 routines (next frame, elapsed waits)  5 LateUpdate
//   6 render  7 end-of-frame routines  8 deferred destroys, scene loads
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {

class GameObject;
class Component;
class FrameFeed;

/// A subsystem driven by the frame loop (physics, rendering, audio, UI).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// One fixed physics step of `dt` seconds (step 2).
  virtual void FixedStep(float /*dt*/) {}
  /// After physics, before Update (pointer events of the user interface).
  virtual void PreUpdate() {}
  /// After LateUpdate (step 6).
  virtual void Render() {}
  /// After the frame's destroys and scene loads.
  virtual void EndFrame() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine. Exactly one exists at a time.
  static Engine& Get();
  static Engine* TryGet();

  Time& time() { return time_; }
  SceneManager& scenes() { return scenes_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Trace& trace() { return trace_; }
  RoutineScheduler& routines() { return routines_; }

  /// Adds a subsystem; systems run in the order they were added.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  /// Asks the application to end the run after this frame (the player chose
  /// to quit); the loop reads it once the frame is over.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// The frame clock's feed (a recorded play kept or shown), or null: the
  /// application runs one frame of the real time per loop turn.
  void SetFrameFeed(FrameFeed* feed) { frameFeed_ = feed; }
  FrameFeed* frameFeed() const { return frameFeed_; }

  /// Runs one frame whose real duration is `unscaledDeltaTime` seconds.
  void Frame(float unscaledDeltaTime);

  // Deferred destroys (step 8).
  void QueueDestroy(GameObject& go);
  void QueueDestroy(Component& component);
  /// Frees what was queued for destruction now.
  void FlushDestroys();

 private:
  void CollectComponents(std::vector<Component*>& out);

  Time time_;
  Input input_;
  Random random_;
  Trace trace_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  SceneManager scenes_;  // after systems: scenes die first, systems see their objects go
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Component*> frameComponents_;
  bool quitRequested_ = false;
  FrameFeed* frameFeed_ = nullptr;
};

/// Shorthands for the running engine's parts.
inline Time& EngineTime() { return Engine::Get().time(); }
inline SceneManager& Scenes() { return Engine::Get().scenes(); }
inline Trace& EngineTrace() { return Engine::Get().trace(); }

}  // namespace engine
