#pragma once
// What a screen or popup does when the player presses the back key (Esc on
// a desktop, the phone's back key): the same as its own back or close
// button. The screens, the popups and the stage implement it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class BackKeyHandler {
 public:
  virtual ~BackKeyHandler() = default;
  /// Runs the back action; false when this object has none right now (the
  /// key then goes to the screen below).
  virtual bool OnBackKey() = 0;
};

/// Presses `button` as a tap would when it is shown and takes presses; true
/// when it was pressed. A back action is always one of the screen's buttons.
inline bool PressIfShown(const engine::Ref<engine::ui::Button>& button) {
  engine::ui::Button* b = button.Get();
  if (!b || b->IsDestroyed() || !b->gameObject().activeInHierarchy() || !b->interactable()) return false;
  b->Press();
  return true;
}

}  // namespace game
