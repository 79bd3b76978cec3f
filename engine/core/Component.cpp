/*
 * Drives a component's life-cycle hooks from a few state flags and hands its routines to the
 * engine's scheduler. Changes of the enabled flag and of the object's activation both end in
 * RefreshActive, which compares the wanted state with the last reported one and calls a hook only
 * when they differ.
 */
#include "engine/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

int Component::TypeIndexOf(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, int> indices;
  std::lock_guard<std::mutex> lock(mutex);
  // emplace leaves an existing entry alone, so a type keeps the number from its first lookup: 0
  // for the first type, 1 for the next.
  return indices.emplace(std::type_index(type), int(indices.size())).first->second;
}

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::IsDestroyed() const { return destroyed_ || !gameObject_ || gameObject_->IsDestroyed(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  RefreshActive();
}

void Component::RunAwake() {
  if (awoken_ || destroyed_) return;
  // Set before the hook, so a RefreshActive triggered from inside Awake does not run it again.
  awoken_ = true;
  Awake();
}

void Component::RefreshActive() {
  // While the object waits for its ConstructionScope nothing is reported; the scope's end calls
  // this again.
  if (!gameObject_ || gameObject_->awakePending_) return;
  bool hierarchyActive = gameObject_->activeInHierarchy() && !destroyed_;
  // Waking ignores enabled_: a disabled component on an active object gets Awake but no OnEnable.
  if (hierarchyActive && !awoken_) RunAwake();
  bool now = hierarchyActive && enabled_;
  if (now == activeState_) return;
  activeState_ = now;
  if (now)
    OnEnable();
  else
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyed()) {
    LOG_WARN("routine not started: '%s' on '%s' is inactive", TypeName(),
             gameObject_ ? gameObject_->name().c_str() : "?");
    return {};
  }
  return Engine::Get().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle.id) Engine::Get().routines().Stop(handle.id);
  handle = {};
}

void Component::StopAllRoutines() {
  if (auto* e = Engine::TryGet()) e->routines().StopAllFor(*this);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
  Engine::Get().routines().Invoke(*this, std::move(fn), seconds);
}

}  // namespace engine
