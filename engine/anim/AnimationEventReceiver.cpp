#include "engine/anim/AnimationEventReceiver.h"

namespace engine {

void AnimationEventReceiver::RegisterEvent(const std::string& name, Handler handler) {
  if (handler)
    handlers_[name] = std::move(handler);
  else
    handlers_.erase(name);
}

void AnimationEventReceiver::UnregisterEvent(const std::string& name) { handlers_.erase(name); }

bool AnimationEventReceiver::InvokeEvent(const std::string& name, const AnimationEventArg& arg) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return false;
  Handler handler = it->second;  // a copy: the handler may unregister itself
  handler(arg);
  return true;
}

}  // namespace engine
