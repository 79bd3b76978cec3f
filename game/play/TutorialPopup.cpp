/*
 * Shows and hides a tutorial note during a stage. SetTutorialData picks the text, reusing the
 * entry cached on the scene when it matches, then starts a routine on the scene, fills the label
 * and activates the popup. The routine projects a world point through the main camera each frame
 * and moves the popup to that height until TutorialDisable stops it or the target is gone. The
 * popup references, cache and routine handle live in StageScene, so Build must run before a note
 * can appear.
 */
#include "game/play/TutorialPopup.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/scenes/UiBuild.h"
#include "game/services/LocalizedManager.h"
#include "game/services/TutorialTextImporter.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ub = uibuild;

namespace {

constexpr Color kInkColor{0.12f, 0.09f, 0.19f, 1};  // dark ink on the parchment note
constexpr Vec2 kPopupSize{620, 170};

}  // namespace

// The cache is a single entry that must match dungeon, stage and id together, so pressing two
// different signs in turn looks the text up each time.
std::optional<TutorialData> TutorialPopup::ChooseTutorialData(const std::optional<TutorialData>& cached, int id,
                                                              int dungeonID, int stageID, const Lookup& lookup) {
  // The cache holds the sign's text for this stage; a second sign of the
  // same stage with another tutorial reads its own text.
  if (cached && cached->dungeonID == dungeonID && cached->stageID == stageID && cached->datas.id == id) return cached;
  // Calling an empty std::function throws, so a missing lookup counts as "not found".
  std::optional<TutorialTextData> found = lookup ? lookup(id) : std::nullopt;
  if (!found) return std::nullopt;
  return TutorialData{dungeonID, stageID, *found};
}

TutorialPopup::Lookup TutorialPopup::DatabaseLookup() {
  return lookupOverride_ ? lookupOverride_ : Lookup(&TutorialTextImporter::GetTutorialTextData);
}

// Passes no cache, so this looks the text up on each call and leaves the scene's entry alone.
std::optional<TutorialData> TutorialPopup::GetTutorialData(int id) {
  GameManager& gm = GameManager::Instance();
  return ChooseTutorialData(std::nullopt, id, gm.GetCurrentDungeonID(), gm.GetCurrentStageID(), DatabaseLookup());
}

void TutorialPopup::SetLookupForTest(Lookup lookup) { lookupOverride_ = std::move(lookup); }

std::string TutorialPopup::TextFor(const TutorialTextData& data, engine::Language language) {
  const std::string& raw = language == engine::Language::Japanese ? data.ja
                           : language == engine::Language::Korean ? data.ko
                                                                  : data.en;
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    // Turns the two characters backslash and n into one line feed. The bound on i + 1 means a
    // backslash at the very end is copied as it is.
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += raw[i];
    }
  }
  return out;
}

Vec2 TutorialPopup::PopupPoint(float viewportY, Vec2 canvasSize) {
  return {canvasSize.x * 0.5f, canvasSize.y * viewportY};
}

// Screen y grows downward, hence the subtraction from 1. With px.y 0, px.h 1280 and screen.y 320
// the result is 0.75, which PopupPoint turns into (360, 960) on a 720 by 1280 canvas.
float TutorialPopup::ViewportY(const engine::Camera& camera, Vec2 world) {
  engine::Rect px = camera.PixelRect();
  // A view without height would divide by zero; the middle is used instead.
  if (px.h <= 0) return 0.5f;
  Vec2 screen = camera.WorldToScreenPoint(world);
  return 1.f - (screen.y - px.y) / px.h;
}

void TutorialPopup::SetTutorialData(StageScene& scene, int id, engine::Transform& target) {
  GameManager& gm = GameManager::Instance();
  std::optional<TutorialData> chosen =
      ChooseTutorialData(scene.tutorialData, id, gm.GetCurrentDungeonID(), gm.GetCurrentStageID(), DatabaseLookup());
  if (!chosen) return;  // no such tutorial: nothing shows, the cache stays
  scene.tutorialData = chosen;

  // Two routines would both keep placing the same popup, so the earlier one ends first.
  if (scene.tutorialRoutine) scene.StopRoutine(scene.tutorialRoutine);
  scene.tutorialRoutine = scene.StartRoutine(ITutorialPopupUpdate(scene, &target.gameObject()));

  if (auto* label = scene.tutorialText.Get()) {
    if (auto font = LocalizedManager::Instance().GetFont(scene.language)) label->font = font;
    label->text = TextFor(chosen->datas, scene.language);
  }
  if (auto* rt = scene.tutorialUIRt.Get()) rt->gameObject().SetActive(true);
}

// Leaves scene.tutorialData in place, so the next press on the same sign in this stage needs no
// look-up.
void TutorialPopup::TutorialDisable(StageScene& scene) {
  if (scene.tutorialRoutine) scene.StopRoutine(scene.tutorialRoutine);
  if (auto* rt = scene.tutorialUIRt.Get()) rt->gameObject().SetActive(false);
}

void TutorialPopup::Place(StageScene& scene, Vec2 anchorWorld) {
  engine::ui::RectTransform* popup = scene.tutorialUIRt.Get();
  engine::Camera* camera = engine::Camera::main();
  if (!popup || !camera) return;
  engine::Rect canvas = scene.canvasRt ? scene.canvasRt->rect() : engine::Rect{0, 0, 720, 1280};
  // Placed from the canvas's bottom-left corner, in canvas units.
  popup->SetAnchorMin({0, 0});
  popup->SetAnchorMax({0, 0});
  popup->SetAnchoredPosition(PopupPoint(ViewportY(*camera, anchorWorld), {canvas.w, canvas.h}));
}

engine::Routine TutorialPopup::ITutorialPopupUpdate(StageScene& scene, engine::Ref<GameObject> target) {
  if (!target) co_return;
  // The position is read once. Later frames project the same point again, so the popup moves with
  // the camera and not with the target.
  engine::Vec3 p = target->transform().position();
  const Vec2 anchor{p.x, p.y + kAnchorRaise};
  for (;;) {
    if (!target) {
      // The sign went with its stage (a restart while the note was open).
      if (auto* rt = scene.tutorialUIRt.Get()) rt->gameObject().SetActive(false);
      co_return;
    }
    Place(scene, anchor);
    co_await engine::NextFrame();
  }
}

void TutorialPopup::Build(GameObject& canvas, StageScene& scene) {
  GameObject& popup = ub::Element("tutorial_ui", canvas, {0, 0}, {0, 0}, {0.5f, 0}, {360, 640}, kPopupSize);
  auto& bg = popup.AddComponent<engine::ui::Image>();
  bg.SetSprite("Sprites/UI/toast_bg");
  bg.type = engine::ui::ImageType::Sliced;
  bg.raycastTarget = false;  // the finger stays on the sign below
  // The label stretches over the note with a margin: 620 - 56 = 564 by 170 - 36 = 134 units.
  GameObject& text = ub::Element("text", popup, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-56, -36});
  auto& label = ub::Label(text, "", 30, kInkColor, engine::ui::TextAnchor::MiddleCenter);
  label.resizeTextForBestFit = true;
  label.resizeTextMinSize = 18;
  label.resizeTextMaxSize = 30;
  label.lineSpacing = 1.1f;
  scene.tutorialText = &label;
  scene.tutorialUIRt = popup.GetComponent<engine::ui::RectTransform>();
  popup.SetActive(false);
}

}  // namespace game
