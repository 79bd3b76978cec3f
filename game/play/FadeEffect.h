#pragma once
// FadeEffect: the full-screen black overlay of the play screen. A fade takes
// 0.2 s of engine frame time (the engine's global time scale applies, the
// game's own does not). A fade started while another runs takes over: the
// older one ends where it is.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
}

namespace game {

class FadeEffect : public engine::Component {
 public:
  const char* TypeName() const override { return "FadeEffect"; }

  /// Seconds of one fade.
  static constexpr float maxTime = 0.2f;

  /// Covers the screen at once (opaque black, overlay shown).
  void SetFade();
  /// Covers the screen over 0.2 s, starting from a clear overlay; ends covered.
  engine::Routine IFadeIn();
  /// Waits 0.2 s, then uncovers the screen over 0.2 s; ends with the overlay hidden.
  engine::Routine IFadeOut();
  /// Hides the overlay if it is shown.
  void AllClear();

  /// The overlay's alpha now (0 clear .. 1 covered); 0 while hidden.
  float CurrentAlpha() const;
  bool IsShown() const;

  engine::Ref<engine::GameObject> fade;   ///< the overlay object
  engine::Ref<engine::ui::Image> fadeBg;  ///< its full-screen image

 private:
  void SetAlpha(float alpha);
  uint64_t generation_ = 0;  // bumped by every fade; an older fade sees it and ends
};

}  // namespace game
