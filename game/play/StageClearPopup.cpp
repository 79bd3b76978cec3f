/*
 * Fills the clear popup from the GameManager's current stage, stones and last result, shows it,
 * and carries out the button the player picks. ClearPopupInit writes the texts and pictures first
 * and adds the click listeners last. Each of the three click functions resets the stone count,
 * asks the GameManager for the change of stage, then unbinds the buttons and hides the popup, so
 * the next opening starts with no listeners left over. Widgets that are not set are skipped.
 */
#include "game/play/StageClearPopup.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuUi.h"
#include "game/menu/RecordTextIds.h"
#include "game/services/LocalizedManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
constexpr int kTextDungeon0Name = 0;
constexpr int kTextDungeon1Name = 1;
constexpr int kTextStageClear = 19;
}  // namespace

std::string StageClearPopup::ClearTitle(int dungeonID, int stageID, const std::string& dungeonName0,
                                        const std::string& dungeonName1, const std::string& clearWord) {
  // The stage is counted from 0 inside the game and from 1 on the screen: stage 4 is shown as 5.
  // Any dungeon other than 0 takes the second name.
  return (dungeonID == 0 ? dungeonName0 : dungeonName1) + " " + std::to_string(stageID + 1) + " " + clearWord;
}

// A count outside 0 to 3 falls back to the picture with no stone, 4 as well as -1.
int StageClearPopup::StoneSpriteIndex(int count) { return count >= 0 && count <= 3 ? count : 0; }

std::string StageClearPopup::SecondsText(double seconds) {
  char text[32];
  // Zero, negative times and a value that is not a number give "0.0"; 12.44 gives "12.4".
  std::snprintf(text, sizeof text, "%.1f", seconds > 0 ? seconds : 0.0);
  return text;
}

std::string StageClearPopup::RunLine(const std::string& format, double seconds, int jumps) {
  return menuui::FormatText(format, {SecondsText(seconds), std::to_string(jumps)});
}

void StageClearPopup::ClearPopupInit(bool isNext) {
  GameManager& gm = GameManager::Instance();
  LocalizedManager& lm = LocalizedManager::Instance();
  engine::Language language = lm.GetSystemLanguage();
  if (auto* title = clearTitleText.Get()) {
    if (auto font = lm.GetFont(language)) title->font = font;
    title->text = ClearTitle(
        gm.GetCurrentDungeonID(), gm.GetCurrentStageID(), lm.GetLocalizedTextData(kTextDungeon0Name, language),
        lm.GetLocalizedTextData(kTextDungeon1Name, language), lm.GetLocalizedTextData(kTextStageClear, language));
  }
  if (auto* img = getStoneImage.Get()) {
    size_t index = size_t(StoneSpriteIndex(gm.GetCurrentGetStone()));
    // A picture list that is too short leaves the old picture in place.
    if (index < stoneSps.size()) img->sprite = stoneSps[index];
  }
  const ClearResult& result = gm.GetLastClearResult();
  auto fill = [&](engine::ui::Text* label, int formatId, double seconds, int jumps) {
    if (!label) return;
    if (auto font = lm.GetFont(language)) label->font = font;
    label->text = RunLine(lm.GetLocalizedTextData(formatId, language), seconds, jumps);
  };
  fill(runText.Get(), recordtext::kThisRunLine, result.time, result.jumps);
  fill(bestText.Get(), recordtext::kBestLine, result.bestTime, result.bestJumps);
  if (auto* badge = newBestBadgeGo.Get()) badge->SetActive(result.isNewBest);
  if (auto* e = engine::Engine::TryGet())
    e->trace().Emit("menu.clear", {{"title", clearTitleText ? clearTitleText->text : ""},
                                   {"run", runText ? runText->text : ""},
                                   {"best", bestText ? bestText->text : ""},
                                   {"newBest", result.isNewBest}});
  // Set both ways, or the button would keep its state from the opening before.
  if (auto* next = btnNext.Get()) next->gameObject().SetActive(isNext);
  gameObject().SetActive(true);
  // Bound anew at every opening; ButtonReset takes them away again.
  if (auto* b = btnStageList.Get()) b->onClick.AddListener([this] { OnClickStageList(); });
  if (auto* b = btnRetry.Get()) b->onClick.AddListener([this] { OnClickStageRetry(); });
  if (auto* b = btnNext.Get()) b->onClick.AddListener([this] { OnClickNextStage(); });
}

void StageClearPopup::OnClickStageList() {
  GameManager& gm = GameManager::Instance();
  gm.CurrentGetStoneReset();
  gm.StageExit();
  ButtonReset();
  Hide();
}

void StageClearPopup::OnClickStageRetry() {
  GameManager& gm = GameManager::Instance();
  gm.CurrentGetStoneReset();
  gm.ClearStageRetry(0);
  ButtonReset();
  Hide();
}

void StageClearPopup::OnClickNextStage() {
  GameManager& gm = GameManager::Instance();
  gm.CurrentGetStoneReset();
  gm.NextStage();
  ButtonReset();
  Hide();
}

void StageClearPopup::ButtonReset() {
  SoundManager::Instance().SetUISoundPlay(Const::SOUND_CLIP_COMMON_BUTTON_CLICK);
  // Removes each listener on these buttons, not just the ones added here; without this a second
  // opening would run each action twice.
  for (auto* ref : {&btnStageList, &btnRetry, &btnNext})
    if (auto* b = ref->Get()) b->onClick.RemoveAllListeners();
}

void StageClearPopup::Hide() { gameObject().SetActive(false); }

}  // namespace game
