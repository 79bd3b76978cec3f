#pragma once
// UiEvent: a list of listeners (a button's onClick, a scroll view's
// onValueChanged). AddListener returns an id for RemoveListener. Listeners
// added or removed while the event runs take effect from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  /// Adds a listener; returns its id (never 0).
  int AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  /// Removes the listener with this id; false when there is none.
  bool RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  /// Calls every listener in the order they were added.
  void Invoke(Args... args) {
    auto snapshot = listeners_;
    for (auto& [id, fn] : snapshot)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

}  // namespace engine::ui
