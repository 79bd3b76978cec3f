#pragma once
// Button: a pressable element. A click is a press and release over the same
// button that did not turn into a drag; it invokes onClick. While pressed,
// the target graphic is tinted with pressedColor; a button that is not
// interactable (or under a non-interactable CanvasGroup) shows disabledColor
// and ignores presses.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  const char* TypeName() const override { return "Button"; }
  UiEvent<> onClick;
  /// The graphic tinted by the button's state; null uses the object's own.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  bool interactable() const { return interactable_; }
  /// Turns presses on or off (and the disabled look).
  void SetInteractable(bool on);
  /// True while a press on this button is held.
  bool isPressed() const { return pressed_; }
  /// Invokes onClick as a tap would (when interactable).
  void Press();

  void OnEnable() override { RefreshLook(); }
  void OnDisable() override;
  void Update() override { RefreshLook(); }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  bool Accepts() const;
  void RefreshLook();
  Graphic* Target() const;

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine::ui
