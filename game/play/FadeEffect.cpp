/*
 * Fades a black overlay in and out with coroutines that share one generation counter. Each fade
 * takes a new number when it starts and gives up after a wait if the number has changed since.
 * SetFade raises it too, so covering the screen at once also ends a running fade.
 */
#include "game/play/FadeEffect.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace game {

void FadeEffect::SetAlpha(float alpha) {
  if (auto* img = fadeBg.Get()) img->color = engine::Color{0, 0, 0, alpha};
}

void FadeEffect::SetFade() {
  ++generation_;
  SetAlpha(1);
  if (auto* go = fade.Get()) go->SetActive(true);
}

void FadeEffect::AllClear() {
  if (auto* go = fade.Get(); go && go->activeSelf()) go->SetActive(false);
}

bool FadeEffect::IsShown() const {
  auto* go = fade.Get();
  return go && go->activeSelf();
}

float FadeEffect::CurrentAlpha() const {
  auto* img = fadeBg.Get();
  return IsShown() && img ? img->color.a : 0.f;
}

engine::Routine FadeEffect::IFadeIn() {
  const uint64_t mine = ++generation_;
  SetAlpha(0);
  if (auto* go = fade.Get()) go->SetActive(true);
  float timer = 0;
  float alpha = 0;
  while (alpha < 1) {
    co_await engine::NextFrame();
    if (generation_ != mine) co_return;
    if (timer < maxTime) timer += engine::EngineTime().deltaTime;
    // Makes the fade end at exactly 1: from 0.19 s a frame of 0.03 s would reach 0.22, which is
    // cut to 0.2.
    if (timer > maxTime) timer = maxTime;
    alpha = timer / maxTime;
    SetAlpha(alpha);
  }
  SetFade();
}

engine::Routine FadeEffect::IFadeOut() {
  const uint64_t mine = ++generation_;
  // The overlay isn't touched until this wait is over.
  co_await engine::Seconds(maxTime);
  if (generation_ != mine) co_return;
  if (auto* go = fade.Get(); go && !go->activeSelf()) go->SetActive(true);
  float timer = maxTime;
  float alpha = 1;
  SetAlpha(alpha);
  while (alpha > 0) {
    co_await engine::NextFrame();
    if (generation_ != mine) co_return;
    if (timer > 0) timer -= engine::EngineTime().deltaTime;
    if (timer < 0) timer = 0;
    alpha = timer / maxTime;
    SetAlpha(alpha);
  }
  AllClear();
}

}  // namespace game
