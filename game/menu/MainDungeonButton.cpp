/*
 * Puts one dungeon's progress on its card and opens that dungeon's stage list on a tap.
 * SetDungeonButtonInit may be called again with new numbers: it sets the marks, the tint and the
 * groups, fills the texts that fit the status and then reports the result to the trace. It also
 * keeps the id that OnClickDungeon later hands to GameManager.
 */
#include "game/menu/MainDungeonButton.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuUi.h"
#include "game/services/LocalizedManager.h"

namespace game {

namespace {

constexpr engine::Color kLockedTint{0.5f, 0.5f, 0.5f, 1};
// The stones of the first dungeon that open the second: 90 % of 300.
constexpr int kOpenStoneCount = Const::DUNGEON_STAGE_COUNT * 3 * Const::NEXT_DUNGEON_OPEN_GET_STONE_PERCENT / 100;

void Show(engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

void MainDungeonButton::SetDungeonButtonInit(int id, int status, int getTotalCount, int clearCount) {
  LocalizedManager& localized = LocalizedManager::Instance();
  language = localized.GetSystemLanguage();

  // At most one mark is on, because both sit at the same spot of the card. With 100 stages, 100
  // cleared and 290 stones show the first; 300 stones show the second and the shine instead.
  if (clearGos.size() == 2) {
    bool allCleared = clearCount == Const::DUNGEON_STAGE_COUNT;
    bool allStones = allCleared && getTotalCount == Const::DUNGEON_STAGE_COUNT * 3;
    Show(clearGos[0], allCleared && !allStones);
    Show(clearGos[1], allStones);
    Show(lineEffectGo, allStones);
  }
  dungeonID = id;
  status_ = status;

  engine::ui::Image* image = stageImage.Get();
  if (status == kLocked) {
    Show(openGroupGo, false);
    Show(lockGroupGo, true);
    if (auto* t = clearCountText.Get()) t->text.clear();
    if (image) image->color = kLockedTint;
    if (auto* t = lockHelpText.Get()) {
      t->font = localized.GetFont(language);
      // Text ids 0 and 1 are the dungeon titles, so locked card 1 names dungeon 0 as the one whose
      // stones are needed.
      std::string dungeonName = localized.GetLocalizedTextData(id == 1 ? 0 : 1, language);
      t->text = menuui::FormatText(localized.GetLocalizedTextData(10, language),
                                   {dungeonName, std::to_string(kOpenStoneCount)});
    }
  } else if (status == kOpen) {
    Show(openGroupGo, true);
    Show(lockGroupGo, false);
    if (auto* t = clearCountText.Get())
      t->text = std::to_string(clearCount) + "/" + std::to_string(Const::DUNGEON_STAGE_COUNT);
    if (auto* t = getStoneCountText.Get())
      t->text = std::to_string(getTotalCount) + "/" + std::to_string(Const::DUNGEON_STAGE_COUNT * 3);
    if (image) image->color = engine::Color::White();
    if (engine::ui::Button* b = btnDungeon.Get()) {
      // Drops the listener of an earlier call first; otherwise each refresh would add one more and
      // a single tap would run OnClickDungeon several times.
      if (clickListener_) b->onClick.RemoveListener(clickListener_);
      clickListener_ = b->onClick.AddListener([this] { OnClickDungeon(); });
    }
  } else {
    if (image) image->color = engine::Color::White();
    Show(openGroupGo, false);
    Show(lockGroupGo, false);
  }

  // Comes last so that the trace carries the texts and marks just set. Without a running engine
  // there is no trace and the card still works.
  if (auto* e = engine::Engine::TryGet()) {
    nlohmann::ordered_json card = {{"id", id}, {"status", status}, {"name", title ? title->text : ""}};
    if (status == kOpen) {
      card["clear"] = clearCountText ? clearCountText->text : "";
      card["stones"] = getStoneCountText ? getStoneCountText->text : "";
    } else if (status == kLocked) {
      card["lock"] = lockHelpText ? lockHelpText->text : "";
    }
    card["marks"] = {clearGos.size() > 0 && clearGos[0] && clearGos[0]->activeSelf(),
                     clearGos.size() > 1 && clearGos[1] && clearGos[1]->activeSelf()};
    e->trace().Emit("menu.card", std::move(card));
  }
}

void MainDungeonButton::OnClickDungeon() {
  menuui::PlayButtonSound();
  GameManager& gm = GameManager::Instance();
  // The id is set before the scene change is asked for, so the stage list finds the right dungeon.
  gm.SetCurrentDungeonID(dungeonID, false);
  gm.SetChangeScene(Const::SCENE_MAIN_STAGE_SELECT_KEY);
}

}  // namespace game
