#pragma once
// Calls that run on a later frame than the one that posted them, on the main
// thread: how the platform services answer "asynchronously".
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class DeferredCalls {
 public:
  /// Runs `fn` at the first RunDue of a later frame.
  void Post(std::function<void()> fn) { calls_.push_back({CurrentFrame(), std::move(fn)}); }
  /// Runs what was posted before this frame (calls posted meanwhile wait).
  void RunDue() {
    uint64_t now = CurrentFrame();
    std::vector<Call> due;
    for (size_t i = 0; i < calls_.size();) {
      if (calls_[i].frame < now) {
        due.push_back(std::move(calls_[i]));
        calls_.erase(calls_.begin() + std::ptrdiff_t(i));
      } else {
        ++i;
      }
    }
    for (auto& c : due) c.fn();
  }
  size_t pending() const { return calls_.size(); }

 private:
  struct Call {
    uint64_t frame;
    std::function<void()> fn;
  };
  static uint64_t CurrentFrame() {
    Engine* e = Engine::TryGet();
    return e ? e->time().frameCount : 0;
  }
  std::vector<Call> calls_;
};

}  // namespace engine
