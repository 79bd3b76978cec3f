/*
 * Types out the loading label by running a table of one-frame methods in an endless routine, each
 * of them writing its text through Show.
 */
#include "game/scenes/LoadingTextAnimation.h"

#include "engine/ui/Text.h"

namespace game {

void LoadingTextAnimation::Show(const char* text) {
  if (engine::ui::Text* label = textLoading.Get()) label->text = text;
}

engine::Routine LoadingTextAnimation::ILoadingTextUpdate() {
  // The order here is the order on screen. Eleven frames of 0.1 s and the 0.3 s rest make a cycle
  // of 1.4 s, with the last frame visible for 0.4 s.
  void (LoadingTextAnimation::*const frames[])() = {
      &LoadingTextAnimation::SetNull,      &LoadingTextAnimation::SetL,          &LoadingTextAnimation::SetLo,
      &LoadingTextAnimation::SetLoa,       &LoadingTextAnimation::SetLoad,       &LoadingTextAnimation::SetLoadi,
      &LoadingTextAnimation::SetLoadin,    &LoadingTextAnimation::SetLoading,    &LoadingTextAnimation::SetLoadingd,
      &LoadingTextAnimation::SetLoadingdd, &LoadingTextAnimation::SetLoadingddd,
  };
  for (;;) {
    for (auto frame : frames) {
      (this->*frame)();
      co_await engine::Seconds(kFrameTime);
    }
    // The full word rests a moment before it starts over.
    co_await engine::Seconds(kFrameTime * 3);
  }
}

}  // namespace game
