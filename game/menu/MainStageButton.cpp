#include "game/menu/MainStageButton.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuUi.h"
#include "game/menu/RecordTextIds.h"
#include "game/menu/StageSelectScene.h"
#include "game/play/StageClearPopup.h"
#include "game/replay/ClearWatchButton.h"
#include "game/services/LocalizedManager.h"

namespace game {

namespace {

// A clock moved more than a day away from the cool-down's start ends it.
constexpr double kCoolDownGiveUpSeconds = 24.0 * 60 * 60;
// A locked stage's number, quieter than an open one's.
constexpr engine::Color kLockedNumber{0.62f, 0.60f, 0.72f, 1};
// The number's height in its area without and with the best line, canvas units.
constexpr float kNumberOffset = -6;
constexpr float kNumberOffsetWithBest = 6;
// The number's largest font size without and with the best line.
constexpr int kNumberSize = 50;
constexpr int kNumberSizeWithBest = 38;

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

void Emit(const char* ev, nlohmann::ordered_json fields) {
  if (auto* e = engine::Engine::TryGet()) e->trace().Emit(ev, std::move(fields));
}

}  // namespace

void MainStageButton::StageButtonInit(StageSelectScene* script, int id, std::shared_ptr<engine::Sprite> bg,
                                      std::shared_ptr<engine::Sprite> sp, int option, bool isClear) {
  parent = script;
  stageID = id;
  if (engine::ui::Text* t = stageNumText.Get()) t->text = std::to_string(id + 1);
  if (!bound_) {
    if (engine::ui::Button* b = btnStage.Get()) b->onClick.AddListener([this] { OnClickStage(); });
    if (engine::ui::Button* b = btnReward.Get()) b->onClick.AddListener([this] { OnClickRewardStageOpen(); });
    bound_ = true;
  }
  SetChangeButtonState(option, isClear, std::move(sp), std::move(bg));
}

void MainStageButton::SetChangeButtonState(int option, bool isClear, std::shared_ptr<engine::Sprite> sp,
                                           std::shared_ptr<engine::Sprite> bg) {
  option_ = option;
  if (engine::ui::Image* i = stoneCountImage.Get()) i->sprite = std::move(sp);
  if (engine::ui::Image* i = stageBg.Get()) i->sprite = std::move(bg);
  // A count-down left running on a stage that is no longer the first locked
  // one would bring its text back over the button.
  if (timerRoutine) StopRoutine(timerRoutine);
  if (engine::ui::Text* t = stageNumText.Get()) t->color = option == kLocked ? kLockedNumber : menuui::kCream;
  if (option == kOpen) {
    if (auto* g = lockGroupGo.Get()) g->SetActive(false);
    Show(btnStage.Get(), true);
    Show(btnReward.Get(), false);
    Show(rewardTimerText.Get(), false);
    Show(stoneCountImage.Get(), true);
  } else if (option == kLocked) {
    if (auto* g = lockGroupGo.Get()) g->SetActive(true);
    Show(btnStage.Get(), false);
    Show(btnReward.Get(), false);
    Show(rewardTimerText.Get(), false);
    // A locked stage shows the empty stones it still holds.
    Show(stoneCountImage.Get(), true);
  } else {
    if (auto* g = lockGroupGo.Get()) g->SetActive(false);
    Show(btnStage.Get(), false);
    Show(btnReward.Get(), true);
    Show(stoneCountImage.Get(), false);
    if (engine::ui::Button* b = btnReward.Get()) b->SetInteractable(false);
    timerRoutine = StartRoutine(IRewardTimerUpdate());
  }
  // A cleared stage whose recorded clear can be read offers to watch it.
  if (auto* watch = gameObject().GetComponent<ClearWatchButton>())
    watch->Refresh(GameManager::Instance().GetCurrentDungeonID(), stageID, option == kOpen && isClear);
  ShowBest(option == kOpen);
  Emit("menu.stage", {{"stage", stageID}, {"option", option}});
}

void MainStageButton::ShowBest(bool isShown) {
  engine::ui::Text* label = bestText.Get();
  if (!label) return;
  GameManager& gm = GameManager::Instance();
  const DungeonStageRecord* d = isShown ? gm.GetStageRecordData().Dungeon(gm.GetCurrentDungeonID()) : nullptr;
  const bool has = d && d->HasBest(stageID);
  label->gameObject().SetActive(has);
  // The number moves up and gets a little smaller to make room for the line.
  if (engine::ui::Text* number = stageNumText.Get()) {
    number->resizeTextMaxSize = has ? kNumberSizeWithBest : kNumberSize;
    if (auto* rt = number->gameObject().GetComponent<engine::ui::RectTransform>())
      rt->SetAnchoredPosition({0, has ? kNumberOffsetWithBest : kNumberOffset});
  }
  if (!has) return;
  LocalizedManager& lm = LocalizedManager::Instance();
  const engine::Language language = lm.GetSystemLanguage();
  if (auto font = lm.GetFont(language)) label->font = font;
  label->text = StageClearPopup::RunLine(lm.GetLocalizedTextData(recordtext::kCardBest, language),
                                         d->bestClearTimes[size_t(stageID)], d->bestJumpCounts[size_t(stageID)]);
  Emit("menu.best", {{"stage", stageID}, {"text", label->text}});
}

void MainStageButton::OnClickStage() {
  menuui::PlayButtonSound();
  GameManager& gm = GameManager::Instance();
  // While a change to a stage is under way a second tap must not swap the stage it loads.
  if (gm.GetIsChangeLock()) return;
  gm.SetCurrentStageID(stageID);
  gm.SetChangeScene(Const::SCENE_STAGE_KEY);
}

void MainStageButton::OnClickRewardStageOpen() {
  menuui::PlayButtonSound();
  if (StageSelectScene* list = parent.Get()) list->SetRewardPopupOpen(stageID);
}

engine::Routine MainStageButton::IRewardTimerUpdate() {
  std::optional<engine::DateTime> start = GameManager::Instance().GetRewardTimeData();
  std::string shown;
  while (start) {
    double elapsed = engine::Platform::Clock().Now().SecondsSince(*start);
    if (elapsed > kCoolDownGiveUpSeconds) break;
    long long remaining = Const::REWARD_ADS_DELAY_TIME - static_cast<long long>(elapsed);
    if (remaining <= 0) break;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", remaining / 60, remaining % 60);
    if (engine::ui::Text* t = rewardTimerText.Get()) t->text = text;
    if (shown != text) {
      shown = text;
      Emit("menu.timer", {{"stage", stageID}, {"text", shown}});
    }
    co_await engine::Seconds(0.1);
    Show(rewardTimerText.Get(), true);
  }
  Show(rewardTimerText.Get(), false);
  if (engine::ui::Button* b = btnReward.Get()) b->SetInteractable(true);
  Emit("menu.reward", {{"stage", stageID}, {"interactable", true}});
}

}  // namespace game
