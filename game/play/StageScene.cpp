/*
 * Runs the play screen's stages from set-up to their end. Awake finds the scene's objects and
 * binds the buttons, Start prepares the services, and StageSetting builds the map, places hero and
 * cameras, starts timer and music and uncovers the screen. Retry and next stage come back to
 * StageSetting after the old stage has been removed; a failed build goes to the stage list
 * instead. The GameManager holds the current dungeon, stage, stones and play status, while this
 * scene holds the stage object and its loaded assets. Routines that must outlive the scene are
 * started on the GameManager.
 */
#include "game/play/StageScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/io/TiledMap.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/play/FadeEffect.h"
#include "game/play/MiniMapCameraControl.h"
#include "game/play/MiniMapWindow.h"
#include "game/play/StageClearPopup.h"
#include "game/play/TutorialPopup.h"
#include "game/player/Player.h"
#include "game/replay/ClearTape.h"
#include "game/services/LocalizedManager.h"
#include "game/services/SoundManager.h"
#include "game/stage/Stage.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kCanvasName = "StageUICanvas";
constexpr const char* kStageParentName = "Stage";
constexpr const char* kUiGroupPath = "frame/ui_group";
constexpr int kTextDungeon0Name = 0;
constexpr int kTextDungeon1Name = 1;
constexpr int kTextStageNotReady = 40;  // "Stage {0} isn't ready yet."
// Stones needed in the first dungeon before the second opens: a share of three stones per stage.
// The percentage is multiplied in before the whole-number division by 100, since dividing first
// would lose the fraction.
constexpr int kNextDungeonStones =
    Const::DUNGEON_STAGE_COUNT * 3 * Const::NEXT_DUNGEON_OPEN_GET_STONE_PERCENT / 100;  // 270

// A child by name, else the first object of that name in the loaded scenes.
GameObject* FindChildOrInScenes(engine::Transform& self, const char* name) {
  if (engine::Transform* t = self.Find(name)) return &t->gameObject();
  return engine::Scenes().FindObject(name);
}

void Bind(const engine::Ref<engine::ui::Button>& button, StageScene* self, void (StageScene::*handler)()) {
  // The listener may be called after this scene is gone, so it checks the reference before it uses
  // the raw pointer. An unset button is skipped, which means the button fields must be filled
  // before Awake.
  engine::Ref<engine::Component> alive(self);
  if (auto* b = button.Get())
    b->onClick.AddListener([alive, self, handler] {
      if (alive) (self->*handler)();
    });
}

int FirstDungeonStones() {
  UserData* user = GameManager::Instance().GetUserData();
  DungeonData* d0 = user ? user->Dungeon(0) : nullptr;
  return d0 ? d0->totalGetStones : 0;
}

// Waits on the game manager (it outlives the scene change) for the stage list,
// then tells the player that stage `stageID` cannot be played yet.
engine::Routine ITellStageUnavailable(int stageID) {
  auto listShown = [] { return engine::Scenes().IsLoaded(Const::SCENE_MAIN_STAGE_SELECT_KEY); };
  co_await engine::Until(listShown);
  co_await engine::NextFrame();
  LocalizedManager& lm = LocalizedManager::Instance();
  std::string message = lm.GetLocalizedTextData(kTextStageNotReady, lm.GetSystemLanguage());
  // Replaces the first "{0}" by the number the player knows, so stage 4 reads 5; a text without
  // the mark is shown as it is.
  if (size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, std::to_string(stageID + 1));
  GameManager::Instance().StartModalPopup("", message, nullptr);
}

}  // namespace

// ---- rules -----------------------------------------------------------------------------------------

std::string StageScene::StageNameText(int dungeonID, int stageID, const std::string& dungeonName0,
                                      const std::string& dungeonName1) {
  return (dungeonID == 0 ? dungeonName0 : dungeonName1) + " " + std::to_string(stageID + 1);
}

// Anything but 0, 1 or 2 shows the picture with three stones, so 4 gives 3.
int StageScene::StoneSpriteIndex(int count) { return count == 0 || count == 1 || count == 2 ? count : 3; }

// The last stage of the first dungeon leads on only with enough stones: 269 hides the next button,
// 270 offers it. In any other dungeon the last stage offers nothing after it. INextStageStart
// applies the same limit when the change is made.
bool StageScene::IsNextStageOffered(int dungeonID, int stageID, int firstDungeonStones) {
  const int last = Const::DUNGEON_STAGE_COUNT - 1;
  if (dungeonID == 0) return !(stageID == last && firstDungeonStones < kNextDungeonStones);
  return stageID != last;
}

std::string StageScene::StageLayoutPath(int dungeonID, int stageID) {
  // An override replaces the path for every stage, whatever the numbers; without one, dungeon 1
  // and stage 4 give Prefabs/Dungeon/1/D_1_S_4.
  if (!layoutOverride_.empty()) return layoutOverride_;
  const std::string d = std::to_string(dungeonID);
  return "Prefabs/Dungeon/" + d + "/D_" + d + "_S_" + std::to_string(stageID);
}

void StageScene::SetStageLayoutOverride(std::string resourcePath) { layoutOverride_ = std::move(resourcePath); }

bool StageScene::IsStageAvailable(int dungeonID, int stageID) {
  // The range is checked first, because an override gives the same path for whatever numbers are
  // passed.
  if (dungeonID < 0 || dungeonID >= Const::DUNGEON_TOTAL_COUNT || stageID < 0 || stageID >= Const::DUNGEON_STAGE_COUNT)
    return false;
  return engine::TiledMap::Exists(StageLayoutPath(dungeonID, stageID));
}

bool StageScene::NextStageOf(int dungeonID, int stageID, int& nextDungeonID, int& nextStageID) {
  // Knows just the order of the stages, not stones or maps. The last stage of dungeon 0 gives
  // dungeon 1, stage 0; after the last stage of the last dungeon the result is false and the two
  // outputs are left unwritten.
  if (stageID + 1 < Const::DUNGEON_STAGE_COUNT) {
    nextDungeonID = dungeonID;
    nextStageID = stageID + 1;
    return true;
  }
  if (dungeonID + 1 < Const::DUNGEON_TOTAL_COUNT) {
    nextDungeonID = dungeonID + 1;
    nextStageID = 0;
    return true;
  }
  return false;
}

// ---- creation and first activation ---------------------------------------------------------------

void StageScene::Awake() {
  if (GameObject* canvas = FindChildOrInScenes(transform(), kCanvasName)) {
    canvasTr = &canvas->transform();
    canvasRt = canvas->GetComponent<engine::ui::RectTransform>();
    // No room is kept above or beside the play screen's interface.
    if (engine::Transform* group = canvas->transform().Find(kUiGroupPath))
      if (auto* rt = group->gameObject().GetComponent<engine::ui::RectTransform>()) rt->SetOffsetMax({0, 0});
  } else {
    LOG_WARN("StageScene: no '%s' object; the play screen has no interface", kCanvasName);
  }
  if (GameObject* stage = FindChildOrInScenes(transform(), kStageParentName))
    stageTr = &stage->transform();
  else
    LOG_WARN("StageScene: no '%s' object; stages are built at the scene's root", kStageParentName);

  Bind(btnBack, this, &StageScene::OnClickBack);
  Bind(btnRetry, this, &StageScene::OnClickRetry);
  Bind(btnMapOpen, this, &StageScene::OnClickMapOpen);
  Bind(btnMapBottomClose, this, &StageScene::OnClickMapClose);
  Bind(btnMapTopClose, this, &StageScene::OnClickMapClose);
  Bind(btnMapLeft, this, &StageScene::OnClickMapLeft);
  Bind(btnMapRight, this, &StageScene::OnClickMapRight);
  Bind(btnMapUp, this, &StageScene::OnClickMapUp);
  Bind(btnMapDown, this, &StageScene::OnClickMapDown);
}

void StageScene::PrepareTestPlayServices() {
  // Opened straight from the command line, nothing of the start-up ran: the
  // texts, the settings and the sound are made ready here.
  GameManager& gm = GameManager::Instance();
  LocalizedManager& lm = LocalizedManager::Instance();
  // Each load is started only when its data is absent, so with the data already there nothing but
  // the sound's set-up call is made.
  if (!lm.GetLocalizedLoadCompleted()) lm.LocalizedTextDataLoad();
  if (!gm.GetSetupData()) gm.StartRoutine(gm.ISetupDataLoad());
  if (!gm.GetUserData()) gm.StartRoutine(gm.IUserSaveDataLoad());
  if (!gm.GetUserTimeData()) gm.StartRoutine(gm.IUserTimeSaveDataLoad());
  SoundManager::Instance().SoundManagerInit();
}

void StageScene::Start() {
  GameManager& gm = GameManager::Instance();
  if (isTestPlay) PrepareTestPlayServices();
  language = LocalizedManager::Instance().GetSystemLanguage();
  if (auto* fx = fadeEffect.Get()) fx->SetFade();
  // The play screen hears through its own camera: the manager's listener sits
  // at the world's origin and would leave every sound of a large stage silent.
  SoundManager::Instance().SetAudioListenerEnable(false);
  managerListenerOff_ = true;
  if (isTestPlay) {
    gm.SetCurrentDungeonID(testDungeonID, true);
    gm.SetCurrentStageID(testStageID);
    gm.StartRoutine(gm.IMiniMapDataLoad());
  }
  StageSetting(gm.GetCurrentDungeonID(), gm.GetCurrentStageID());
}

void StageScene::OnDestroy() {
  // The seconds of the attempt left unfinished are kept with the stage's records.
  if (auto* gm = GameManager::TryInstance()) gm->SaveStageRecordData();
  if (managerListenerOff_)
    if (auto* sm = SoundManager::TryInstance()) sm->SetAudioListenerEnable(true);
}

// ---- set-up ---------------------------------------------------------------------------------------------

void StageScene::ShowStoneSprite(int index) {
  if (auto* img = getStoneImage.Get())
    if (index >= 0 && size_t(index) < getStoneSps.size()) img->sprite = getStoneSps[size_t(index)];
}

// The one way into a stage, for the first start, a retry and the next stage alike, called with the
// old stage already removed. The map has to be built first, since its start point places both the
// hero and the cameras.
void StageScene::StageSetting(int dungeonID, int stageID) {
  GameManager& gm = GameManager::Instance();
  LocalizedManager& lm = LocalizedManager::Instance();
  // A new attempt: kept as it is played, or the recorded one shown again.
  if (auto* tape = gameObject().GetComponent<ClearTape>()) tape->AttemptStart(dungeonID, stageID);

  // What this stage loads from here on is kept while the scene lives; the
  // last stage's hold goes once this one is built.
  auto hold = std::make_unique<engine::ResourceHold>();
  hold->Record();

  // 1. the stage map, under the stage parent at its origin
  const std::string path = StageLayoutPath(dungeonID, stageID);
  engine::Transform* parent = stageTr.Get();
  GameObject* root = engine::TiledMap::Instantiate(path, parent);
  stageMap_ = root ? engine::TiledMap::Keep(path) : nullptr;
  Stage* stage = root ? root->GetComponent<Stage>() : nullptr;
  if (root && !stage) {
    LOG_ERROR("stage map '%s': its root has no Stage component; the stage is not played", path.c_str());
    // Treated as a failed build: clearing `root` leads into the branch below, so both cases go
    // back to the list by one path.
    engine::Destroy(*root);
    root = nullptr;
  }
  if (!root) {
    LOG_ERROR("stage %d of dungeon %d: map '%s' could not be built; back to the stage list", stageID, dungeonID,
              path.c_str());
    StageLoadFailed(dungeonID, stageID);
    return;
  }
  currentStage = stage;
  root->transform().SetLocalPosition({0, 0, 0});

  // 2-4. the stone picture, the stage's name, no stone yet
  ShowStoneSprite(0);
  if (auto* label = dungeonNameText.Get()) {
    if (auto font = lm.GetFont(language)) label->font = font;
    label->text = StageNameText(dungeonID, stageID, lm.GetLocalizedTextData(kTextDungeon0Name, language),
                                lm.GetLocalizedTextData(kTextDungeon1Name, language));
    if (auto* e = engine::Engine::TryGet()) e->trace().Emit("stage.name", {{"text", label->text}});
  }
  gm.CurrentGetStoneReset();

  // 5-10. start point, camera bounds, the player and the camera
  StageStartInfo info;
  if (stage) info = stage->StageInit();
  if (auto* cam = confiner.Get()) {
    // Without a limit shape the bounds are cleared, or the camera would stay inside those of the
    // stage before.
    if (info.cameraLimitCol)
      cam->SetBounds(info.cameraLimitCol->WorldPoints());
    else
      cam->ClearBounds();
  }
  if (Player* p = player.Get()) {
    p->SetPlayerStartPosition(info.position);
    p->ChangePlayerDirection(info.direction);
    p->SetAnimationChange(PlayerAnimation::Reset);
  }
  if (engine::Transform* cam = cameraTr.Get()) {
    // The camera moves in x and y and keeps its depth. Snapping comes after the bounds and the
    // hero are set, so the follow camera jumps to the new place rather than gliding from the old
    // one.
    float z = cam->position().z;
    cam->SetPosition({info.position.x, info.position.y, z});
    if (auto* follow = confiner.Get()) follow->SnapToTarget();
  }

  // 11-14. play, music, play time, the scene change lock
  gm.SetCurrentPlayStatusType(PlayStatusType::Play);
  SoundManager::Instance().SetBGMPlay(dungeonID == 1 ? Const::BGM_CLIP_DUNGEON_1 : Const::BGM_CLIP_DUNGEON_0);
  gm.PlayTimerStart();
  gm.SetIsChangeLock(false);

  // 15-16. the minimap window and camera
  MiniMapInit();
  if (MiniMapCameraControl* mini = miniMapCamera.Get(); mini && stage)
    mini->MiniMapCamInit(info.position.xy(), stage->GetRectPoint(), stage->GetRectSize(), player.Get());

  // 17-18. uncover the screen; drop what the old stage held
  if (auto* fx = fadeEffect.Get()) fx->StartRoutine(fx->IFadeOut());
  // The move drops the old stage's hold; it has to come before the unloading, or the old assets
  // would still be held when unused ones are cleared out.
  stageAssets_ = std::move(hold);
  engine::Resources::UnloadUnusedAssets();
}

// ---- retry, next stage, clear --------------------------------------------------------------------------

void StageScene::RetryStart() {
  // Set before the fade begins, so a second click on retry during the fade is turned away by
  // OnClickRetry.
  GameManager::Instance().SetCurrentPlayStatusType(PlayStatusType::Retry);
  StartRoutine(IRetryStart());
}

engine::Routine StageScene::IRetryStart() {
  if (auto* fx = fadeEffect.Get()) co_await fx->IFadeIn();
  // The hero goes back to its default parent first, so removing the stage cannot take it along if
  // it was attached to a part of it.
  if (Player* p = player.Get()) p->SetDefaultParent();
  if (Stage* s = currentStage.Get()) s->StageRemove();
  currentStage.Reset();
  ShowStoneSprite(0);
  GameManager& gm = GameManager::Instance();
  StageSetting(gm.GetCurrentDungeonID(), gm.GetCurrentStageID());
}

void StageScene::NextStageStart() { StartRoutine(INextStageStart()); }

engine::Routine StageScene::INextStageStart() {
  // No fade to cover the screen here, unlike IRetryStart: the clear popup opens after
  // IClearPopupOpen has done it.
  ShowStoneSprite(0);
  if (Player* p = player.Get()) p->SetDefaultParent();
  if (Stage* s = currentStage.Get()) s->StageRemove();
  currentStage.Reset();
  GameManager& gm = GameManager::Instance();
  const int d = gm.GetCurrentDungeonID();
  const int s = gm.GetCurrentStageID();
  // Within a dungeon the stage goes up by one, 4 to 5. From the last stage of dungeon 0 the way
  // leads to dungeon 1, stage 0, with 270 stones or more; otherwise, as after the last stage of
  // dungeon 1, the menu is opened.
  if (s + 1 < Const::DUNGEON_STAGE_COUNT) {
    gm.SetCurrentStageID(s + 1);
  } else if (d == 0 && FirstDungeonStones() >= kNextDungeonStones) {
    gm.SetCurrentDungeonID(d + 1, false);
    gm.SetCurrentStageID(0);
  } else {
    // Back to the main menu: no stage is set up here, or the play timer
    // stopped for the menu would start counting again.
    gm.MainSceneDungeonSelectView(d + 1);
    co_return;
  }
  StageSetting(gm.GetCurrentDungeonID(), gm.GetCurrentStageID());
}

void StageScene::StageLoadFailed(int dungeonID, int stageID) {
  // The screen stays covered until the stage list is there.
  GameManager& gm = GameManager::Instance();
  // StageSetting returned before it opened this lock, so it is opened here for the change of scene
  // that follows.
  gm.SetIsChangeLock(false);
  if (auto* e = engine::Engine::TryGet())
    e->trace().Emit("stage.unavailable", {{"dungeon", dungeonID}, {"stage", stageID}});
  // Started on the manager and before the exit: this scene is being left, and the message waits
  // until the list is loaded.
  gm.StartRoutine(ITellStageUnavailable(stageID));
  gm.StageExit();
}

void StageScene::SetStageGetStoneSprite(int getCount) { ShowStoneSprite(StoneSpriteIndex(getCount)); }

void StageScene::SetGameOverPlayerAnimation() {
  if (Player* p = player.Get()) {
    p->SetAnimationChange(PlayerAnimation::Gameover);
    p->SetIsTouchGameoverReset();
  }
  // A death while a sign is pressed closes its note: the release that would
  // close it comes while the hero reads no input.
  TutorialDisable();
}

void StageScene::SetClearPopupOpen() {
  if (Player* p = player.Get()) p->SetIsPlayReady(false);
  StartRoutine(IClearPopupOpen());
}

engine::Routine StageScene::IClearPopupOpen() {
  if (auto* fx = fadeEffect.Get()) co_await fx->IFadeIn();
  GameManager& gm = GameManager::Instance();
  const int d = gm.GetCurrentDungeonID(), s = gm.GetCurrentStageID();
  int nextD = 0, nextS = 0;
  // The order counts: NextStageOf writes the numbers that IsStageAvailable then looks up. The next
  // button needs all three: enough stones, a stage that follows, and a map for it.
  bool isNext = IsNextStageOffered(d, s, FirstDungeonStones()) && NextStageOf(d, s, nextD, nextS) &&
                IsStageAvailable(nextD, nextS);
  if (auto* popup = stageClearPopup.Get()) popup->ClearPopupInit(isNext);
}

// ---- buttons ----------------------------------------------------------------------------------------------

void StageScene::PlayClickSound() { SoundManager::Instance().SetUISoundPlay(Const::SOUND_CLIP_COMMON_BUTTON_CLICK); }

void StageScene::OnClickBack() {
  PlayClickSound();
  GameManager& gm = GameManager::Instance();
  gm.CurrentGetStoneReset();
  gm.StageExit();
}

void StageScene::OnClickRetry() {
  PlayClickSound();
  GameManager& gm = GameManager::Instance();
  // The click is heard in any case, but a retry starts only from running play, not while another
  // is under way.
  if (gm.GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  // The manager's routine can finish after this scene is gone, so the callback checks before it
  // calls RetryStart.
  engine::Ref<engine::Component> alive(this);
  gm.StartRoutine(gm.IStageRetry(
      [alive, this] {
        if (alive) RetryStart();
      },
      nullptr, 0));
}

// ---- minimap and tutorial call points ------------------------------------------------------------------------
// The minimap window (MiniMapWindow) and the tutorial popup (TutorialPopup)
// are their own modules.

void StageScene::MiniMapInit() { MiniMapWindow::MiniMapInit(*this); }
void StageScene::SetMiniMapCameraTrace() { MiniMapWindow::SetMiniMapCameraTrace(*this); }
void StageScene::OnClickMapOpen() { MiniMapWindow::OnClickMapOpen(*this); }
void StageScene::OnClickMapClose() { MiniMapWindow::OnClickMapClose(*this); }
void StageScene::OnClickMapLeft() { MiniMapWindow::OnClickMapLeft(*this); }
void StageScene::OnClickMapRight() { MiniMapWindow::OnClickMapRight(*this); }
void StageScene::OnClickMapDown() { MiniMapWindow::OnClickMapDown(*this); }
void StageScene::OnClickMapUp() { MiniMapWindow::OnClickMapUp(*this); }
void StageScene::SetTutorialData(int tutorialID, engine::Transform& target) {
  TutorialPopup::SetTutorialData(*this, tutorialID, target);
}
void StageScene::TutorialDisable() { TutorialPopup::TutorialDisable(*this); }

// ---- state dump -------------------------------------------------------------------------------------------------

nlohmann::ordered_json StageScene::DumpState() const {
  // Without a manager the dump still has its fields: -1 for dungeon and stage, 0 stones, status
  // Play.
  const GameManager* gm = GameManager::TryInstance();
  nlohmann::ordered_json j;
  j["dungeon"] = gm ? gm->GetCurrentDungeonID() : -1;
  j["stageID"] = gm ? gm->GetCurrentStageID() : -1;
  j["stones"] = gm ? gm->GetCurrentGetStone() : 0;
  j["status"] = ToString(gm ? gm->GetCurrentPlayStatusType() : PlayStatusType::Play);
  j["loaded"] = bool(currentStage);
  return j;
}

bool StageScene::OnBackKey() {
  // The back key acts on what is open, in this order: the clear popup's stage list button, the
  // map's close button, the back button. With the map open a first press closes the map and a
  // second one leaves the stage. The result is true in each case.
  if (StageClearPopup* clear = stageClearPopup.Get(); clear && clear->gameObject().activeInHierarchy()) {
    PressIfShown(clear->btnStageList);
    return true;
  }
  if (engine::ui::RectTransform* map = minimapGroupRt.Get(); map && map->gameObject().activeInHierarchy()) {
    if (!PressIfShown(btnMapTopClose)) PressIfShown(btnMapBottomClose);
    return true;
  }
  PressIfShown(btnBack);
  return true;
}

}  // namespace game
