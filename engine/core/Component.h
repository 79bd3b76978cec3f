#pragma once
// Component: behaviour attached to a GameObject. The engine calls its hooks
// in the frame order of the engine (see Engine.h).
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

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
  /// A small number for the concrete type of this component, the same for
  /// every component of that type (type lookups index tables by it).
  int typeIndex() const {
    if (typeIndex_ < 0) typeIndex_ = TypeIndexOf(typeid(*this));
    return typeIndex_;
  }
  static int TypeIndexOf(const std::type_info& type);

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
  mutable int typeIndex_ = -1;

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

/// `c` as a T (a component class or an interface a component implements),
/// or null: what dynamic_cast answers, asked once per concrete type and then
/// looked up by the type index, so searches by type stay cheap every frame.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();
    // Per thread: several engines may run side by side in tools.
    thread_local std::vector<std::ptrdiff_t> offsets;
    const size_t i = size_t(c->typeIndex());
    if (i >= offsets.size()) offsets.resize(i + 16, kUnknown);
    std::ptrdiff_t& offset = offsets[i];
    if (offset == kUnknown) {
      T* t = dynamic_cast<T*>(c);
      offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotA;
      return t;
    }
    return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine
