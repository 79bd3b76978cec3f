/*
 * Keeps a row of cards scrolled so that one of them rests at the centre marker. The routine
 * started by ScrollInit measures the card spacing, then each frame does one of two things: it
 * advances a timed slide requested through SetSlideID, or it runs ScrollUpdate, which finds the
 * card nearest the marker, reports a change to the main scene and, unless the row is being
 * dragged, eases the panel towards that card. Both aim at the panel position -index *
 * bttnDistance.
 */
#include "game/menu/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/menu/MainScene.h"

namespace game {

using engine::NextFrame;
using engine::Routine;
using engine::Vec2;

namespace {

// The x of an element's pivot on the canvas (canvas units, from the left):
// the one measure the cards and the centre marker share.
float CanvasX(engine::ui::RectTransform& rt) {
  engine::ui::UiLayout layout;
  if (!engine::ui::RectTransform::LayoutOf(rt.gameObject(), layout)) return rt.transform().position().x;
  return layout.toCanvas.Apply({0, 0}).x;
}

}  // namespace

void ScrollRectSnap::ScrollInit(int startID) {
  currentSlideID = startID;
  minButtonNum = startID;
  // Two running loops would both move the panel, so the old one is stopped first.
  if (routine) StopRoutine(routine);
  routine = StartRoutine(IScrollUpdate());
}

void ScrollRectSnap::SetSlideID(int id) {
  engine::ui::RectTransform* panel = scrollPanel.Get();
  if (!panel) return;
  // Setting the current card here means that arriving at it is not reported to the main scene as a
  // change.
  currentSlideID = id;
  minButtonNum = id;
  buttonScrollTimer = 0;
  previousPosition = panel->anchoredPosition();
  targetPosition = {-float(bttnDistance * id), previousPosition.y};
  isButtonSlide = true;
}

Routine ScrollRectSnap::IScrollUpdate() {
  bttnLenght = int(bttn.size());
  // Sized once per run: after cards are added to or removed from bttn, ScrollInit has to be called
  // again.
  distance.assign(size_t(bttnLenght), 0.f);
  distReposition.assign(size_t(bttnLenght), 0.f);
  if (bttnLenght >= 2 && bttn[0] && bttn[1])
    bttnDistance = int(bttn[1]->anchoredPosition().x - bttn[0]->anchoredPosition().x);
  if (engine::ui::RectTransform* panel = scrollPanel.Get()) {
    Vec2 p = panel->anchoredPosition();
    panel->SetAnchoredPosition({-float(bttnDistance * minButtonNum), p.y});
  }
  co_await NextFrame();
  for (;;) {
    if (isButtonSlide && buttonScrollTimer < buttonScrollTime)
      buttonScrollTimer += GameManager::Instance().GetDeltaTime();
    if (isButtonSlide)
      ButtonSlide();
    else
      ScrollUpdate();
    co_await NextFrame();
  }
}

void ScrollRectSnap::ButtonSlide() {
  engine::ui::RectTransform* panel = scrollPanel.Get();
  if (!panel) {
    isButtonSlide = false;
    return;
  }
  // With a scroll time of 0.4 s, a timer of 0.1 gives 0.25 of the way. A timer of 0.42 gives 1.05,
  // which is clamped to land exactly on the target and ends the slide. A scroll time of 0 jumps
  // there at once.
  float f = buttonScrollTime > 0 ? buttonScrollTimer / buttonScrollTime : 1.f;
  panel->SetAnchoredPosition(Vec2::Lerp(previousPosition, targetPosition, engine::Clamp01(f)));
  if (f >= 1) isButtonSlide = false;
}

void ScrollRectSnap::ScrollUpdate() {
  engine::ui::RectTransform* centre = center.Get();
  if (!centre || bttnLenght == 0) return;
  float centreX = CanvasX(*centre);
  float viewWidth = mainRectRt ? mainRectRt->rect().w : 0.f;
  for (int i = 0; i < bttnLenght; ++i) {
    engine::ui::RectTransform* card = bttn[size_t(i)].Get();
    if (!card) {
      // The largest float keeps a missing card from beating one that is present.
      distance[size_t(i)] = std::numeric_limits<float>::max();
      continue;
    }
    distReposition[size_t(i)] = centreX - CanvasX(*card);
    distance[size_t(i)] = std::fabs(distReposition[size_t(i)]);
    if (isReposition && distReposition[size_t(i)] > viewWidth) {
      Vec2 p = card->anchoredPosition();
      // The shift is one full row: with 5 cards spaced 400 apart the card moves 2000 to the right.
      card->SetAnchoredPosition({p.x + float(bttnLenght * bttnDistance), p.y});
    }
  }
  float nearest = *std::min_element(distance.begin(), distance.end());
  for (int i = 0; i < bttnLenght; ++i) {
    // Exact comparison works because nearest was copied from this same array. On a tie the highest
    // index ends up chosen.
    if (distance[size_t(i)] != nearest) continue;
    minButtonNum = i;
    if (minButtonNum != currentSlideID) ChangeSlideID();
  }
  if (!dragging) LerpToBttn(-(minButtonNum * bttnDistance));
}

void ScrollRectSnap::ChangeSlideID() {
  currentSlideID = minButtonNum;
  if (MainScene* main = mainScene.Get()) {
    int id = minButtonNum;
    main->SetActiveSlideButtons(id);
    main->dungeonSlideID = id;
  }
}

void ScrollRectSnap::LerpToBttn(int position) {
  engine::ui::RectTransform* panel = scrollPanel.Get();
  if (!panel) return;
  // The snap eases by the engine's own frame time, not the game's.
  float f = engine::Clamp01(engine::EngineTime().deltaTime * 5.f);
  Vec2 p = panel->anchoredPosition();
  // At 60 frames a second f is about 0.083, so a frame closes a twelfth of the remaining gap; a
  // frame of 0.2 s or longer reaches the target at once.
  panel->SetAnchoredPosition({engine::Lerp(p.x, float(position), f), p.y});
}

}  // namespace game
