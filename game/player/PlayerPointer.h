#pragma once
// PlayerPointer: the pointer as the hero reads it in one frame, and the feed
// that sees every such read. Recording a clear keeps what the hero read;
// showing one gives the hero the recorded reads instead of the live pointer,
// so the play goes as it went, whatever is on the screen meanwhile.
#include "engine/core/Math.h"

namespace game {

struct PlayerPointer {
  bool down = false, held = false, up = false;
  bool overUI = false;     ///< the pointer was on the interface (no aim)
  engine::Vec2 position{};  ///< canvas units, top-left origin
  bool Any() const { return down || held || up; }
};

class PlayerPointerFeed {
 public:
  virtual ~PlayerPointerFeed() = default;
  /// What the hero reads this frame, given the live pointer.
  virtual PlayerPointer OnPointerRead(const PlayerPointer& live) = 0;

  /// The feed in use (one stage scene at a time), or null.
  static PlayerPointerFeed* Active() { return active_; }
  static void SetActive(PlayerPointerFeed* feed) { active_ = feed; }

 private:
  static inline PlayerPointerFeed* active_ = nullptr;
};

}  // namespace game
