#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Frame times are sums of float deltas; this keeps a frame that was reached
// exactly (5 x 1/60 s at 12 fps) from being seen one frame late.
constexpr float kTimeEpsilon = 1e-4f;

const char* TypeWord(AnimParamType t) {
  switch (t) {
    case AnimParamType::Trigger:
      return "trigger";
    case AnimParamType::Int:
      return "int";
    case AnimParamType::Bool:
      return "bool";
  }
  return "?";
}
}  // namespace

void Animator::Awake() {
  RegisterAnimLoaders();
  renderer_ = gameObject().GetComponent<SpriteRenderer>();
  EnsureController();
}

void Animator::SetController(const std::string& path) {
  controller = path;
  EnsureController();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  loadedPath_ = controller;
  loadFailed_ = false;
  values_.clear();
  state_ = -1;
  if (!controller_) return;
  for (auto& p : controller_->parameters)
    values_.push_back(p.type == AnimParamType::Int ? p.defaultInt : (p.type == AnimParamType::Bool && p.defaultBool));
  Enter(controller_->defaultState);
}

void Animator::EnsureController() {
  if (controller == loadedPath_) return;
  loadedPath_ = controller;
  if (controller.empty()) {
    SetController(std::shared_ptr<const AnimatorController>());
    return;
  }
  RegisterAnimLoaders();
  auto loaded = Resources::Load<AnimatorController>(controller);
  SetController(loaded);
  loadFailed_ = loaded == nullptr;  // Resources or the parser already said why
}

bool Animator::isPlaying() const { return controller_ && state_ >= 0; }

// ---- parameters ------------------------------------------------------------------

int Animator::ParamIndex(const std::string& name, const char* use) const {
  if (!controller_) return -1;  // idle: nothing to set (a failed load was logged)
  int i = controller_->FindParameter(name);
  if (i < 0) {
    if (unknownParams_.insert(name).second)
      LOG_WARN("Animator on '%s': controller '%s' has no parameter '%s'", gameObject().name().c_str(),
               controller_->path.c_str(), name.c_str());
    return -1;
  }
  const char* type = TypeWord(controller_->parameters[i].type);
  if (std::string(type) != use) {
    if (unknownParams_.insert(name + "/" + use).second)
      LOG_WARN("Animator on '%s': parameter '%s' of '%s' is a %s, not a %s", gameObject().name().c_str(), name.c_str(),
               controller_->path.c_str(), type, use);
    return -1;
  }
  return i;
}

void Animator::SetTrigger(const std::string& name) {
  Engine::Get().trace().Emit("anim", {{"object", gameObject().name()}, {"trigger", name}});
  EnsureController();
  if (int i = ParamIndex(name, "trigger"); i >= 0) values_[i] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  EnsureController();
  if (int i = ParamIndex(name, "trigger"); i >= 0) values_[i] = 0;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  return i >= 0 && controller_->parameters[i].type == AnimParamType::Trigger && values_[i] != 0;
}

void Animator::SetInteger(const std::string& name, int value) {
  EnsureController();
  if (int i = ParamIndex(name, "int"); i >= 0) values_[i] = value;
}

int Animator::GetInteger(const std::string& name) const {
  int i = ParamIndex(name, "int");
  return i >= 0 ? values_[i] : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  EnsureController();
  if (int i = ParamIndex(name, "bool"); i >= 0) values_[i] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
  int i = ParamIndex(name, "bool");
  return i >= 0 && values_[i] != 0;
}

// ---- states --------------------------------------------------------------------------

void Animator::Play(const std::string& stateName) {
  EnsureController();
  if (!controller_) return;
  int s = controller_->FindState(stateName);
  if (s < 0) {
    if (unknownParams_.insert("state:" + stateName).second)
      LOG_WARN("Animator on '%s': controller '%s' has no state '%s'", gameObject().name().c_str(),
               controller_->path.c_str(), stateName.c_str());
    return;
  }
  Enter(s);
  ApplySprite();
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return isPlaying() ? controller_->states[state_].name : kNone;
}

float Animator::normalizedTime() const {
  if (!isPlaying()) return 0.f;
  return stateTime_ / controller_->states[state_].Length();
}

int Animator::currentFrame() const {
  if (!isPlaying()) return 0;
  const AnimState& st = controller_->states[state_];
  int count = st.FrameCount();
  if (count <= 0) return 0;
  int f = static_cast<int>(std::floor(stateTime_ * st.fps + kTimeEpsilon));
  if (st.loop) return f % count;
  return std::min(f, count - 1);
}

void Animator::Enter(int state) {
  state_ = state;
  stateTime_ = 0;
  eventTime_ = -1;  // the first frame's events are still to come
  justEntered_ = true;
  ++entries_;
}

void Animator::LateUpdate() { Tick(Engine::Get().time().deltaTime); }

void Animator::Tick(float seconds) {
  EnsureController();
  if (!isPlaying()) return;
  bool moved = TryTransitions();
  if (!moved && !justEntered_) stateTime_ += std::max(0.f, seconds * speed);
  justEntered_ = false;
  unsigned entry = entries_;
  FireEvents(eventTime_, stateTime_);
  if (entry == entries_) eventTime_ = stateTime_;  // else an event changed the state
  ApplySprite();
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
  if (t.hasExitTime && normalizedTime() + kTimeEpsilon < t.exitTime) return false;
  for (auto& c : t.conditions) {
    int v = values_[c.param];
    bool ok = false;
    switch (c.op) {
      case AnimConditionOp::TriggerSet:
      case AnimConditionOp::True:
        ok = v != 0;
        break;
      case AnimConditionOp::False:
        ok = v == 0;
        break;
      case AnimConditionOp::Equals:
        ok = v == c.value;
        break;
      case AnimConditionOp::NotEquals:
        ok = v != c.value;
        break;
      case AnimConditionOp::Greater:
        ok = v > c.value;
        break;
      case AnimConditionOp::Less:
        ok = v < c.value;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  auto take = [&](const AnimTransition& t) {
    for (auto& c : t.conditions)
      if (c.op == AnimConditionOp::TriggerSet) values_[c.param] = 0;
    Enter(t.to);
  };
  for (auto& t : controller_->anyState) {
    if (t.to == state_ && !t.interrupt) continue;
    if (ConditionsHold(t)) {
      take(t);
      return true;
    }
  }
  for (auto& t : controller_->states[state_].transitions) {
    if (ConditionsHold(t)) {
      take(t);
      return true;
    }
  }
  return false;
}

void Animator::FireEvents(float from, float to) {
  auto keep = controller_;  // an operation may swap the controller while it runs
  const AnimState& st = keep->states[state_];
  if (st.events.empty()) return;
  const float len = st.Length();
  // Shift the window (from, to] by the epsilon: windows stay back to back,
  // so each crossing is seen exactly once.
  from += kTimeEpsilon;
  to += kTimeEpsilon;
  unsigned entry = entries_;
  for (auto& ev : st.events) {
    float at = static_cast<float>(ev.frame) / st.fps;
    bool crossed;
    if (st.loop) {
      // The latest time this event's frame came round, at most `to`.
      float k = std::floor((to - at) / len);
      crossed = k >= 0 && k * len + at > from;
    } else {
      crossed = at > from && at <= to;
    }
    if (!crossed) continue;

    bool handled = false;
    for (GameObject* g = &gameObject(); g && !handled; g = g->parent()) {
      for (auto* r : g->GetComponents<AnimationEventReceiver>()) {
        if (!r->IsActiveAndEnabled() || !r->HandlesEvent(ev.function)) continue;
        handled = true;
        r->InvokeEvent(ev.function, ev.arg);
        if (entry != entries_ || !controller_) return;  // the operation changed the state
      }
    }
    if (!handled && keep->FirstMissingEvent(ev.function))
      LOG_WARN("Animator on '%s': controller '%s' state '%s' calls '%s', which no AnimationEventReceiver registered",
               gameObject().name().c_str(), keep->path.c_str(), st.name.c_str(), ev.function.c_str());
  }
}

void Animator::ApplySprite() {
  if (!isPlaying()) return;
  if (!renderer_) renderer_ = gameObject().GetComponent<SpriteRenderer>();
  SpriteRenderer* r = renderer_.Get();
  if (!r) return;
  const auto& sprite = controller_->FrameSprite(state_, currentFrame());
  if (sprite) r->sprite = sprite;
}

}  // namespace engine
