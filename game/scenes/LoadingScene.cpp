/*
 * Lays out the start-up loading canvas in code and turns progress values into the position of a
 * sliding bar. Build stores the canvas, fill and tip references in the component, and Start hands
 * that component to the game manager. LoadingSceneInit must run before progress is reported,
 * because SetLoadingPercent scales by the width measured there; with width still 0 every value
 * puts the fill at x 0, which looks full.
 */
#include "game/scenes/LoadingScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/scenes/LoadingTextAnimation.h"
#include "game/scenes/UiBuild.h"
#include "game/services/LocalizedManager.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;

void LoadingScene::Start() { GameManager::Instance().SetLoadingOpened(this); }

void LoadingScene::LoadingSceneInit(const std::string& tutorial, engine::Language language) {
  // If the canvas reference is empty, width keeps its earlier value.
  if (engine::ui::RectTransform* canvas = canvasRt.Get()) width = canvas->rect().w * canvas->transform().localScale().x;
  if (engine::ui::Text* help = textHelp.Get()) {
    help->font = LocalizedManager::Instance().GetFont(language);
    help->text = tutorial;
  }
  SetLoadingPercent(0);
}

void LoadingScene::SetLoadingPercent(int percent) {
  if (engine::ui::RectTransform* gauge = gaugeRt.Get()) {
    engine::Vec2 p = gauge->anchoredPosition();
    // The fill is as wide as the bar, so x runs from -width (empty) to 0 (full). With width 1000,
    // a percent of 250 gives 250 - 1000 = -750, leaving a quarter in view. Only the upper end is
    // capped.
    p.x = width * float(std::min(percent, 1000)) / 1000.f - width;
    gauge->SetAnchoredPosition(p);
  }
  // The trace records the value as passed in, before the cap at 1000, and does so even when there
  // is no gauge to move.
  if (auto* e = engine::Engine::TryGet()) e->trace().Emit("loading", {{"percent", percent}});
}

void LoadingScene::Build(engine::Scene& scene) {
  namespace ub = uibuild;
  // Drawn above every other screen while start-up runs; blocks the pointer.
  engine::GameObject& root = ub::CanvasRoot(scene, "LoadingScene", 100);
  auto& loading = root.AddComponent<LoadingScene>();
  loading.canvasRt = root.GetComponent<engine::ui::RectTransform>();

  ub::Fill(ub::Stretched("bg", root), Color{0.07f, 0.06f, 0.10f, 1}, true);

  engine::GameObject& title = ub::Element("title", root, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 160}, {0, 120});
  ub::Label(title, "Leapstone", 72, Color{0.96f, 0.86f, 0.55f, 1}, TextAnchor::MiddleCenter);

  engine::GameObject& label = ub::Element("Loading", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 60});
  auto& labelText = ub::Label(label, "", 36, Color::White(), TextAnchor::MiddleCenter);
  label.AddComponent<LoadingTextAnimation>().textLoading = &labelText;

  // The bar spans the canvas; its fill slides in from one full width left.
  engine::GameObject& bar = ub::Element("gauge_bg", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 110}, {0, 16});
  ub::Fill(bar, Color{0.20f, 0.18f, 0.26f, 1});
  // Clips the fill to the bar's rectangle while part of it lies to the left.
  bar.AddComponent<engine::ui::RectMask2D>();
  engine::GameObject& fill = ub::Stretched("gauge", bar);
  ub::Fill(fill, Color{0.45f, 0.80f, 0.95f, 1});
  loading.gaugeRt = fill.GetComponent<engine::ui::RectTransform>();

  engine::GameObject& help = ub::Element("help", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 220}, {-80, 140});
  auto& helpText = ub::Label(help, "", 28, Color{0.85f, 0.85f, 0.90f, 1}, TextAnchor::MiddleCenter);
  loading.textHelp = &helpText;
  // The bar starts empty, before set-up measures the canvas.
  loading.gaugeRt->SetAnchoredPosition({-ub::kCanvasWidth, 0});
}

}  // namespace game
