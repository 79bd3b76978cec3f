/*
 * Tracks a press and tints the target graphic to match. Pointer handlers change the state,
 * RefreshLook turns it into a colour, and clicks reach onClick through Press.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

bool Button::Accepts() const { return interactable_ && IsActiveAndEnabled() && GroupsAllowInteraction(gameObject()); }

void Button::SetInteractable(bool on) {
  interactable_ = on;
  // Drops a held press, so enabling the button again does not show it as pressed.
  if (!on) pressed_ = false;
  RefreshLook();
}

void Button::RefreshLook() {
  Graphic* g = Target();
  if (!g) return;
  if (!interactable_ || !GroupsAllowInteraction(gameObject()))
    g->SetTint(disabledColor);
  else
    g->SetTint(pressed_ ? pressedColor : normalColor);
}

void Button::OnDisable() {
  pressed_ = false;
  // Set directly, since RefreshLook could pick the disabled colour.
  if (Graphic* g = Target()) g->SetTint(normalColor);
}

void Button::Press() {
  if (Accepts()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
  if (!Accepts()) return;
  pressed_ = true;
  RefreshLook();
}

void Button::OnPointerUp(PointerEventData&) {
  // Cleared without asking Accepts, so a button disabled mid-press still releases.
  pressed_ = false;
  RefreshLook();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine::ui
