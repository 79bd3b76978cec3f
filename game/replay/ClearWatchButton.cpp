/*
 * Finds a stage's kept clear for its card and starts the watch. Refresh reads the recording and
 * shows the badge only if there is one; a press hands that same object to ClearTape and changes to
 * the stage scene.
 */
#include "game/replay/ClearWatchButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuUi.h"
#include "game/replay/ClearTape.h"

namespace game {

ClearWatchButton& ClearWatchButton::Build(engine::GameObject& card) {
  auto& watch = card.AddComponent<ClearWatchButton>();
  engine::GameObject& go = menuui::Centered("btn_watch", card, {-44, 42}, {50, 50});
  watch.btnWatch = &menuui::SpriteButton(go, "Sprites/UI/icon_watch");
  go.SetActive(false);
  return watch;
}

void ClearWatchButton::Refresh(int dungeonID, int stageID, bool cleared) {
  recording_.reset();
  if (cleared) {
    kind_ = ClearRecording::Kind::Best;
    std::optional<ClearRecording> r = ClearRecording::Stored(dungeonID, stageID, kind_);
    if (!r) {
      // kind_ follows the file that was read, since the watch bar labels itself by it.
      kind_ = ClearRecording::Kind::Last;
      r = ClearRecording::Stored(dungeonID, stageID, kind_);
    }
    if (r) recording_ = std::make_shared<const ClearRecording>(std::move(*r));
  }
  engine::ui::Button* b = btnWatch.Get();
  if (!b) return;
  // Refresh can run again for the same card; a second listener would make one press count twice.
  if (!bound_) {
    b->onClick.AddListener([this] { OnClickWatch(); });
    bound_ = true;
  }
  b->gameObject().SetActive(bool(recording_));
  if (cleared)
    if (auto* e = engine::Engine::TryGet()) e->trace().Emit("menu.watch", {{"stage", stageID}, {"shown", bool(recording_)}});
}

void ClearWatchButton::OnClickWatch() {
  if (!recording_) return;
  menuui::PlayButtonSound();
  GameManager& gm = GameManager::Instance();
  // Tested before the request, so a refused press leaves nothing pending for a later stage scene.
  if (gm.GetIsChangeLock()) return;
  if (auto* e = engine::Engine::TryGet())
    e->trace().Emit("replay.watch", {{"dungeon", recording_->dungeonID}, {"stage", recording_->stageID}});
  ClearTape::RequestPlayback(recording_, true, kind_);
  gm.SetCurrentStageID(recording_->stageID);
  gm.SetChangeScene(Const::SCENE_STAGE_KEY);
}

}  // namespace game
