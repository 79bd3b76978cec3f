#pragma once
// Component: behaviour attached to a GameObject. The engine calls its hooks
// in the frame order of the engine (see Engine.h).
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// Type name used by templates, traces and state dumps.
  virtual const char* TypeName() const { return "Component"; }

  /// Enabled flag of this component alone; see IsActiveAndEnabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// True when enabled and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  /// True once Destroy was asked for this component or its object.
  bool IsDestroyed() const;

  // ---- hooks -------------------------------------------------------------
  /// Once, when the object is first active (after template fields are set).
  virtual void Awake() {}
  /// Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  /// Once, before the first Update.
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  /// Each time the component stops being active and enabled.
  virtual void OnDisable() {}
  /// When destroyed (at the end of the frame in which Destroy was called).
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  /// After this object or one of its parents moved to another parent.
  virtual void OnTransformParentChanged() {}

  // ---- routines -----------------------------------------------------------
  /// Runs `routine` at once up to its first suspension; it then lives on this
  /// component and ends with it (or when the object is deactivated).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  /// Calls `fn` after `seconds` of engine time; dies with this component.
  void Invoke(std::function<void()> fn, float seconds);

 private:
  friend class GameObject;
  friend class Engine;
  friend class ConstructionScope;
  void RunAwake();
  void RefreshActive();  // calls OnEnable/OnDisable on a change

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool activeState_ = false;  // last state reported through OnEnable/OnDisable
  bool destroyed_ = false;

 public:
  // Engine-internal bookkeeping, read by the frame loop.
  bool HasStarted() const { return started_; }
  void MarkStarted() { started_ = true; }
  bool HasAwoken() const { return awoken_; }
  void OnDisableIfActive() {
    if (activeState_) {
      activeState_ = false;
      OnDisable();
    }
  }
};

}  // namespace engine
