#pragma once
// AnimationEventReceiver: the operations an Animator's events may call, by
// name. A link component either derives from it or adds one to its object,
// and registers its operations in Awake:
//   RegisterEvent("OnJumpStart", [this](const AnimationEventArg&) { ... });
// An Animator looks for receivers on its own object first, then on its
// parents, and calls every enabled receiver of the nearest object that
// registered the name.
#include <functional>
#include <map>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationEventReceiver : public Component {
 public:
  using Handler = std::function<void(const AnimationEventArg&)>;
  const char* TypeName() const override { return "AnimationEventReceiver"; }

  /// Registers (or replaces) the operation called for events named `name`.
  void RegisterEvent(const std::string& name, Handler handler);
  /// Removes the operation registered under `name`.
  void UnregisterEvent(const std::string& name);
  /// True when an operation is registered under `name`.
  bool HandlesEvent(const std::string& name) const { return handlers_.count(name) != 0; }
  /// Calls the operation registered under `name`; false when there is none.
  bool InvokeEvent(const std::string& name, const AnimationEventArg& arg);

 private:
  std::map<std::string, Handler> handlers_;
};

}  // namespace engine
