/*
 * Runs start-up, loads and saves the player's records, switches scenes and popups, and turns the
 * course of a stage attempt into saved progress. Each saved record has a RecordSlot; LoadRecord
 * uses it to read, complete or start the record, and SaveRecord hands the text to the preference
 * store. Start-up fills the in-memory records before the home screen is built, while the stage and
 * accessibility records can also load on first use. During play a per-frame routine adds time as
 * long as the status is Play, and a clear or a game over changes that status, updates the records
 * and saves them. Long-running steps are coroutines, and scene controllers are held through Ref so
 * that a scene unloaded meanwhile reads as gone.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/Platform.h"
#include "game/core/AdsManager.h"
#include "game/core/JsonDateTime.h"
#include "game/core/MainSceneControl.h"
#include "game/core/RecordReader.h"
#include "game/core/StageSceneControl.h"
#include "game/core/StageSelectControl.h"
#include "game/scenes/LoadingScene.h"
#include "game/services/LocalizedManager.h"
#include "game/services/SoundManager.h"
#include "game/services/TextDatabase.h"
#include "game/services/TutorialTextImporter.h"

namespace game {

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Until;

namespace {
// The loading tips are the tutorial texts 0..22.
constexpr int kLoadingTipCount = 23;
// Stages whose clear asks for the store review: stage 15 as shown, of dungeon 0.
constexpr int kReviewDungeon = 0;
constexpr int kReviewStage = 14;
}  // namespace

GameManager::GameManager() = default;
// Defined here, where PreferenceStore is a complete type, because destroying the unique_ptr in
// store_ needs its full definition.
GameManager::~GameManager() = default;

// Has to be called before the first use of Store(), which builds the store once from this
// directory; a later call does not move it.
void GameManager::SetSaveDirectory(std::string dir) { saveDirectory_ = std::move(dir); }

engine::PreferenceStore& GameManager::Store() {
  if (!store_) store_ = std::make_unique<engine::PreferenceStore>(saveDirectory_);
  return *store_;
}

engine::DateTime GameManager::Now() const { return engine::Platform::Clock().Now(); }

// ---- start-up and screens -------------------------------------------------------------

Routine GameManager::IGameManagerInit(MainSceneControl* main) {
  bool prologueMissing = false;
  // Despite its name the flag turns true once start-up has finished, so later visits to the home
  // screen only rebuild that screen and skip the loading steps.
  if (isFirstInit) {
    if (main) co_await main->IMainSceneInit();
  } else {
    // The screen stays lit while the game runs.
    engine::Platform::ScreenAwake().KeepAwake(true);
    // Remembered for the whole routine: without a registered loading scene the wait for its
    // opening would never end, so the wait and the unloading both depend on this.
    bool hasLoadingScreen = engine::Scenes().IsRegistered(Const::SCENE_LOADING_KEY);
    if (hasLoadingScreen) {
      // The intro already shows it from its first frame.
      if (!engine::Scenes().IsLoaded(Const::SCENE_LOADING_KEY))
        engine::Scenes().LoadSceneAdditive(Const::SCENE_LOADING_KEY);
    } else
      LOG_ERROR("start-up: scene '%s' is not registered; starting without a loading screen", Const::SCENE_LOADING_KEY);

    LocalizedManager& localized = LocalizedManager::Instance();
    while (!localized.LocalizedTextDataLoad()) co_await NextFrame();

    engine::Language language = localized.GetSystemLanguage();
    std::string tip;
    int tipId = engine::Engine::Get().random().Range(0, kLoadingTipCount);
    if (auto data = TutorialTextImporter::GetTutorialTextData(tipId)) {
      // Languages other than Korean and Japanese get the English text.
      tip = language == engine::Language::Korean     ? data->ko
            : language == engine::Language::Japanese ? data->ja
                                                     : data->en;
      tip = textdb::ReplaceLineBreaks(std::move(tip));
    } else {
      // The tip stays empty and start-up goes on, since a missing text is no reason to stop.
      LOG_WARN("start-up: tutorial text %d for the loading tip is missing; no tip shown", tipId);
    }

    auto loadingOpened = [this] { return isLoadingOpened; };
    // SetLoadingOpened raises the flag, so the tip is handed over only once the loading scene has
    // reported itself.
    if (hasLoadingScreen) co_await Until(loadingOpened);
    if (LoadingScene* loading = loadingScene.Get()) loading->LoadingSceneInit(tip, language);

    // The bar's waits run on one clock, from the frame after the loading screen
    // first showed: a wait that ends a frame late, or the long frame that built
    // the home screen behind it, is taken from the next wait instead of adding up.
    const double now = engine::Engine::Get().time().time;
    // The min keeps the starting point from lying in the future. If the screen opened at 2.00 with
    // a step of 0.02 and it is now 2.50, the clock starts at 2.02, so the first waits are already
    // overdue and take no time.
    double loadingDue = hasLoadingScreen ? std::min(now, loadingOpenedAt_ + engine::Time::kFixedDeltaTime) : now;
    auto loadingWait = [&loadingDue](double seconds) {
      // The due time moves by the nominal length, not from the present moment. If a wait due at
      // 3.10 ends at 3.13, the next wait of 0.1 is due at 3.20 and lasts only 0.07; the max turns
      // an overdue wait into zero.
      loadingDue += seconds;
      return Seconds(std::max(0.0, loadingDue - engine::Engine::Get().time().time));
    };

    co_await ISetupDataLoad();
    co_await IAccessibilityDataLoad();
    co_await loadingWait(0.1);
    SetLoadingPercent(100);
    // Must stay ahead of the prologue check below, which dereferences userData without testing it.
    co_await IUserSaveDataLoad();
    co_await loadingWait(0.1);
    SetLoadingPercent(200);
    co_await IUserTimeSaveDataLoad();
    co_await IStageRecordDataLoad();
    co_await loadingWait(0.1);
    SetLoadingPercent(300);
    while (!AdsManager::Instance().AdsManagerInit()) co_await NextFrame();
    co_await IRewardTimeDataLoad();
    co_await loadingWait(0.1);
    SetLoadingPercent(400);
    co_await IMiniMapDataLoad();
    co_await loadingWait(0.1);
    SetLoadingPercent(600);
    SoundManager::Instance().SoundManagerInit();
    co_await loadingWait(0.1);
    SetLoadingPercent(800);
    tip.clear();
    // The home screen is built only after the records above are loaded, so its set-up can rely on
    // them being present.
    if (main) co_await main->IMainSceneInit();
    co_await loadingWait(0.1);
    // Waiting for a prologue that has no popup to close it would hold start-up for good.
    bool showPrologue = !userData->isSeePrologue;
    if (showPrologue && !engine::Scenes().IsRegistered(Const::POPUP_STORY_KEY)) {
      LOG_ERROR("start-up: scene '%s' is not registered; the prologue is not shown", Const::POPUP_STORY_KEY);
      showPrologue = false;
      // Lets the music start at the end of this routine, which otherwise waits for the prologue to
      // have been seen. The saved flag stays false, so the prologue is still due at the next
      // start-up.
      prologueMissing = true;
    }
    // The popup is requested while the loading screen is still up, so it can load behind it; -1 is
    // stored as the story index.
    if (showPrologue) SetStoryPlay(StoryType::Prologue, -1);
    SetLoadingPercent(1000);
    co_await loadingWait(0.2);
    if (hasLoadingScreen) engine::Scenes().UnloadScene(Const::SCENE_LOADING_KEY);
    // SetPrologueCompleted sets this flag and thereby releases the wait below.
    auto prologueSeen = [this] { return userData->isSeePrologue; };
    if (showPrologue) co_await Until(prologueSeen);
  }
  isFirstInit = true;
  if (userData && (userData->isSeePrologue || prologueMissing))
    SoundManager::Instance().SetBGMPlay(Const::BGM_CLIP_MAIN_SCENE);
}

// Called with the loading scene once it is open; this releases the wait in IGameManagerInit and
// gives its wait clock the starting time. Without a running engine the time keeps its earlier
// value.
void GameManager::SetLoadingOpened(LoadingScene* loading) {
  loadingScene = loading;
  isLoadingOpened = true;
  if (auto* e = engine::Engine::TryGet()) loadingOpenedAt_ = e->time().time;
}

void GameManager::SetLoadingPercent(int percent) {
  // Percentages are dropped silently when there is no loading scene, so start-up can report
  // progress without checking.
  if (LoadingScene* loading = loadingScene.Get()) loading->SetLoadingPercent(percent);
}

// A repeated request for the stage scene is ignored while isChangeLock is set, so two quick taps
// load it once. Requests for other scenes are neither blocked by the lock nor set it.
void GameManager::SetChangeScene(const std::string& sceneName) {
  bool toStage = sceneName == Const::SCENE_STAGE_KEY;
  if (toStage && isChangeLock) return;
  if (toStage) isChangeLock = true;
  StartRoutine(IChangeScene(sceneName));
}

// The name is taken by value because the routine resumes after its caller has returned, when a
// reference could point to a destroyed string.
Routine GameManager::IChangeScene(std::string sceneName) {
  co_await Seconds(0.2);
  // The stage scene hears through its own camera's listener.
  SoundManager::Instance().SetAudioListenerEnable(sceneName != Const::SCENE_STAGE_KEY);
  engine::Scenes().LoadScene(sceneName);
}

// ---- time -----------------------------------------------------------------------------------

void GameManager::SetSystemTimeScale(float scale) { engine::EngineTime().timeScale = scale; }

// Scaled by the manager's own timeScale member, which is separate from the engine's time scale
// that SetSystemTimeScale changes.
float GameManager::GetDeltaTime() const { return engine::EngineTime().deltaTime * timeScale; }

// ---- popups and story ------------------------------------------------------------------------

void GameManager::StartModalPopup(std::string title, std::string message, std::function<void()> action) {
  // The texts and the action are stored before the popup scene is requested, so they are in place
  // when it opens.
  modalTitleString = std::move(title);
  modalMessageString = std::move(message);
  modalAction = std::move(action);
  // Tests the member and not the parameter, which has been moved from. A popup with an action gets
  // two buttons, one without gets a single button.
  engine::Scenes().LoadSceneAdditive(modalAction ? Const::POPUP_MODAL_DOUBLE_BUTTON_KEY
                                                 : Const::POPUP_MODAL_ONE_BUTTON_KEY);
}

// Type and index are set before the popup scene is requested, which is how the choice of story
// reaches it.
void GameManager::SetStoryPlay(StoryType type, int id) {
  currentStoryType = type;
  storyIndex = id;
  engine::Scenes().LoadSceneAdditive(Const::POPUP_STORY_KEY);
}

void GameManager::SetPrologueCompleted() {
  SoundManager::Instance().SetBGMPlay(Const::BGM_CLIP_MAIN_SCENE);
  // The record is written only when the flag really changes, so finishing the prologue again costs
  // no save.
  if (userData && !userData->isSeePrologue) {
    userData->isSeePrologue = true;
    SaveUserData();
  }
}

std::string GameManager::GetDungeonName(int id) const {
  // An id outside the list, including the -1 of an unchosen dungeon, gives an empty name.
  if (id < 0 || id >= int(dungeonNames.size())) return "";
  return dungeonNames[size_t(id)];
}

// ---- saved records ---------------------------------------------------------------------------------

// The five saved records: each one's key, the record a new game starts with,
// the record a stored text is read over, and what is checked once it is read.
template <class R>
struct GameManager::RecordSlot {
  // Also the stem of the names under which KeepAside stores broken or repaired texts.
  const char* key;
  // Used when there is no usable stored text; it receives the current time for records that start
  // from a date.
  R (*fresh)(engine::DateTime now);
  // Supplies the values that remain for members the stored text lacks. It may differ from fresh,
  // so that complete can tell what was missing.
  R (*base)();
  /// Completes a record just read; true when it must be written back.
  bool (*complete)(R& record, const RecordReader& reader);
  /// A missing record is written at once (the five), or only once it changes.
  bool writeWhenMissing = true;
};

namespace {

// Takes auto& so that one function fits the slots of several record types.
bool NothingToComplete(auto&, const RecordReader&) { return false; }

// A progress record from before the second dungeon existed gets it with every
// stage open. The first dungeon is never made up that way: when it is missing
// or broken the record is damaged, the dungeon starts fresh and the stored
// text is kept aside.
bool CompleteUserData(UserData& data, const RecordReader& reader) {
  bool completed = false;
  if (data.dungeonDatas.empty()) {
    LOG_ERROR("saved record '%s' holds no first dungeon; it starts fresh", reader.key().c_str());
    // Counts as a repair, which makes LoadRecord keep the stored text aside before the completed
    // record replaces it.
    reader.NoteRepair();
    data.dungeonDatas.emplace_back(0, 0);
    completed = true;
  }
  // Starts at the present size, so stored dungeons stay untouched and each new id equals its
  // index. With one stored dungeon and a total of two, only id 1 is added. The constructor leaves
  // it closed, as isOpened is true for id 0 alone.
  for (int id = int(data.dungeonDatas.size()); id < Const::DUNGEON_TOTAL_COUNT; ++id) {
    data.dungeonDatas.emplace_back(id, Const::DUNGEON_STAGE_COUNT);
    completed = true;
  }
  return completed;
}

// Adds zeroed counters until there is one entry per dungeon; entries already read keep their
// times.
bool CompleteUserTimeData(UserTimeData& data, const RecordReader&) {
  bool completed = false;
  while (int(data.dungeonTimeDatas.size()) < Const::DUNGEON_TOTAL_COUNT) {
    data.dungeonTimeDatas.emplace_back();
    completed = true;
  }
  return completed;
}

bool CompleteStageRecordData(StageRecordData& data, const RecordReader&) { return data.CompleteDungeons(); }

StageRecordData NewStageRecordData(engine::DateTime) {
  // Built by the same completion that a stored record goes through, so new and old records have
  // the same shape. The result is not needed here, since nothing has been read that would have to
  // be written back.
  StageRecordData data;
  data.CompleteDungeons();
  return data;
}

UserData NewUserData(engine::DateTime) {
  UserData data;
  // Each dungeon starts with only stage 0 playable, unlike the dungeons CompleteUserData adds to
  // an old record, which get every stage.
  for (int id = 0; id < Const::DUNGEON_TOTAL_COUNT; ++id) data.dungeonDatas.emplace_back(id, 0);
  return data;
}

UserTimeData NewUserTimeData(engine::DateTime) {
  UserTimeData data;
  data.dungeonTimeDatas.resize(size_t(Const::DUNGEON_TOTAL_COUNT));
  return data;
}

}  // namespace

const GameManager::RecordSlot<SetupData> GameManager::kSetupRecord{
    Const::SETUP_DATA_SAVE_KEY, [](engine::DateTime) { return SetupData(true, true); },
    [] { return SetupData(true, true); }, NothingToComplete};
// The base is a bare UserData rather than a new game's record, because CompleteUserData judges by
// the length of the dungeon list which dungeons the stored text lacked.
const GameManager::RecordSlot<UserData> GameManager::kUserRecord{Const::DUNGEON_USER_DATA_SAVE_KEY, NewUserData,
                                                                 [] { return UserData(); }, CompleteUserData};
const GameManager::RecordSlot<UserTimeData> GameManager::kUserTimeRecord{
    Const::USER_TIME_DATA_SAVE_KEY, NewUserTimeData, [] { return UserTimeData(); }, CompleteUserTimeData};
// A new game's record carries the time of its first load, so the reward date is set from the
// start.
const GameManager::RecordSlot<JsonDateTime> GameManager::kRewardTimeRecord{
    Const::REWARD_TIME_DATA_SAVE_KEY, [](engine::DateTime now) { return JsonDateTime(now); },
    [] { return JsonDateTime(); }, NothingToComplete};
const GameManager::RecordSlot<MiniMapData> GameManager::kMiniMapRecord{
    Const::MINIMAP_DATA_SAVE_KEY, [](engine::DateTime) { return MiniMapData(1, 1); }, [] { return MiniMapData(1, 1); },
    NothingToComplete};

// The final false keeps a missing record off the disk until something in it changes; the
// accessibility slot below does the same.
const GameManager::RecordSlot<StageRecordData> GameManager::kStageRecord{
    Const::STAGE_RECORD_DATA_SAVE_KEY, NewStageRecordData, [] { return StageRecordData(); }, CompleteStageRecordData,
    false};
const GameManager::RecordSlot<AccessibilityData> GameManager::kAccessibilityRecord{
    Const::ACCESSIBILITY_DATA_SAVE_KEY, [](engine::DateTime) { return AccessibilityData(); },
    [] { return AccessibilityData(); }, NothingToComplete, false};

// Returns both the text and its parsed form, because LoadRecord may still need the exact original
// to keep aside. Nothing comes back for a missing key or for a text that is no JSON object.
std::optional<GameManager::StoredText> GameManager::StoredRecord(const char* key) {
  engine::PreferenceStore& store = Store();
  if (!store.HasKey(key)) return std::nullopt;
  std::string text = store.GetString(key);
  // The false turns exceptions off: a broken text yields a discarded value, which is tested next.
  // Valid JSON such as an array or a number is refused as well, since the records are objects.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_discarded() && j.is_object()) return StoredText{std::move(text), std::move(j)};
  // Copied aside before the key is deleted, so the text exists under one name or the other at
  // every point.
  std::string aside = KeepAside(key, text);
  store.DeleteKey(key);
  LOG_ERROR("saved record '%s' in '%s' is not a JSON object; kept its text as '%s' and started it from defaults", key,
            store.filePath().c_str(), aside.c_str());
  return std::nullopt;
}

std::string GameManager::KeepAside(const char* key, const std::string& text) {
  // A broken record is kept aside, never lost; the same text only once.
  engine::PreferenceStore& store = Store();
  std::string aside = std::string(key) + ".corrupt";
  // Looks for a name that is free or already holds this very text. For key K the names run
  // K.corrupt, K.corrupt.2, K.corrupt.3, and so on; a different earlier text is never overwritten.
  for (int n = 2; store.HasKey(aside) && store.GetString(aside) != text; ++n)
    aside = std::string(key) + ".corrupt." + std::to_string(n);
  store.SetString(aside, text);
  return aside;
}

template <class R>
R GameManager::LoadRecord(const RecordSlot<R>& slot) {
  // Asked before StoredRecord, which deletes a broken key; afterwards a broken record could not be
  // told from one that never existed.
  const bool present = Store().HasKey(slot.key);
  std::optional<StoredText> stored = StoredRecord(slot.key);
  if (!stored) {
    R record = slot.fresh(Now());
    // A broken text was kept aside: the fresh record goes to the disk with it.
    if (slot.writeWhenMissing || present) SaveRecord(slot.key, record.ToJson());
    return record;
  }
  RecordReader reader(slot.key);
  R record = slot.base();
  record.ReadOver(stored->json, reader);
  // Runs before the repairs are counted, because completing a record may itself note one.
  bool rewrite = slot.complete(record, reader);
  // A record that needed repairs is written back repaired, its stored text kept aside.
  if (reader.repairs() > 0) {
    std::string aside = KeepAside(slot.key, stored->text);
    LOG_WARN("saved record '%s' was repaired as it was read; its stored text is kept as '%s'", slot.key, aside.c_str());
    // Needed because complete may have returned false while single values were repaired during
    // reading.
    rewrite = true;
  }
  if (rewrite) SaveRecord(slot.key, record.ToJson());
  return record;
}

// The record is turned into text at once, so changes made after this call are not part of this
// save and need another.
void GameManager::SaveRecord(const char* key, const nlohmann::ordered_json& json) {
  engine::PreferenceStore& store = Store();
  store.SetString(key, json.dump());
  store.SaveInBackground(key);  // the writer's trace line tells when it is on the disk
}

// This loader and the ones below finish without suspending; they are routines so that start-up and
// the play timer can co_await them.
Routine GameManager::ISetupDataLoad() {
  setupData = LoadRecord(kSetupRecord);
  co_return;
}

Routine GameManager::IUserSaveDataLoad() {
  userData = LoadRecord(kUserRecord);
  co_return;
}

Routine GameManager::IUserTimeSaveDataLoad() {
  userTimeData = LoadRecord(kUserTimeRecord);
  co_return;
}

Routine GameManager::IRewardTimeDataLoad() {
  // Converted to local time on loading; RewardTimeDataSave wraps it in a JsonDateTime again for
  // the disk.
  rewardDate = LoadRecord(kRewardTimeRecord).ToLocalDateTime();
  co_return;
}

Routine GameManager::IMiniMapDataLoad() {
  miniMapData = LoadRecord(kMiniMapRecord);
  co_return;
}

Routine GameManager::IStageRecordDataLoad() {
  stageRecordData = LoadRecord(kStageRecord);
  co_return;
}

Routine GameManager::IAccessibilityDataLoad() {
  accessibilityData = LoadRecord(kAccessibilityRecord);
  co_return;
}

// Loads on first use, so a stage scene opened without the start-up sequence still gets its record.
// The reference points into the manager's own record, so changes through it stay in memory until
// saved.
StageRecordData& GameManager::GetStageRecordData() {
  if (!stageRecordData) stageRecordData = LoadRecord(kStageRecord);
  return *stageRecordData;
}

AccessibilityData& GameManager::GetAccessibilityData() {
  if (!accessibilityData) accessibilityData = LoadRecord(kAccessibilityRecord);
  return *accessibilityData;
}

void GameManager::SaveStageRecordData() {
  // Code that changes the record must set stageRecordChanged_, or the change is skipped here. The
  // flag spares a write when nothing happened since the last save.
  if (!stageRecordData || !stageRecordChanged_) return;
  stageRecordChanged_ = false;
  SaveRecord(kStageRecord.key, stageRecordData->ToJson());
}

void GameManager::SetChangeAccessibilityData(AccessibilityData data) {
  accessibilityData = data;
  SaveRecord(kAccessibilityRecord.key, data.ToJson());
}

int GameManager::GetAimSensitivity() {
  // An override wins without loading the stored accessibility record at all.
  return aimSensitivityOverride_ ? *aimSensitivityOverride_ : GetAccessibilityData().aimSensitivity;
}

float GameManager::GetAimFullPowerLength() { return AccessibilityData::FullPowerDragLength(GetAimSensitivity()); }

// Does nothing when the record was never loaded, so defaults cannot overwrite what is stored. The
// result is true in either case and does not tell whether anything was written.
bool GameManager::SaveUserData() {
  if (userData) SaveRecord(kUserRecord.key, userData->ToJson());
  return true;
}

bool GameManager::SaveUserTimeData() {
  if (userTimeData) SaveRecord(kUserTimeRecord.key, userTimeData->ToJson());
  return true;
}

void GameManager::SetupDataSave() {
  if (setupData) SaveRecord(kSetupRecord.key, setupData->ToJson());
}

void GameManager::MiniMapDataSave() {
  if (miniMapData) SaveRecord(kMiniMapRecord.key, miniMapData->ToJson());
}

void GameManager::RewardTimeDataSave() {
  if (rewardDate) SaveRecord(kRewardTimeRecord.key, JsonDateTime(*rewardDate).ToJson());
}

void GameManager::SetChangeSetupData(SetupData data) {
  // Replaces the whole record, so callers must pass every setting and not just the changed one.
  // The sound switch takes effect immediately.
  setupData = data;
  SetupDataSave();
  SoundManager::Instance().SetSoundSetting(data.isSound);
}

void GameManager::SetChangeMiniMapData(MiniMapData data) {
  miniMapData = data;
  MiniMapDataSave();
}

void GameManager::SetChangeRewardTimeData() {
  // Moves the reward date to the present; SetRewardResult calls it after a stage has been granted.
  rewardDate = Now();
  RewardTimeDataSave();
}

// ---- the current attempt ------------------------------------------------------------------------

void GameManager::SetCurrentDungeonID(int id, bool isTest) {
  // The current dungeon changes for test plays too, but only a real choice is remembered as the
  // last one played.
  currentDungeonID = id;
  if (!isTest && userData) {
    userData->lastPlayDungeon = id;
    SaveUserData();
  }
}

void GameManager::SetCurrentMagicStoneType(MagicStoneType type) {
  currentMagicStoneType = type;
  // Every call counts, whatever the type. The count is raised first so that the scene is handed
  // the new total.
  currentGetStoneCount += 1;
  if (StageSceneControl* scene = FindStageScene()) scene->SetStageGetStoneSprite(currentGetStoneCount);
}

void GameManager::SetCurrentPlayStatusType(PlayStatusType type) {
  // The retry is counted in memory only and reaches the disk with the next SaveUserTimeData.
  if (type == PlayStatusType::Retry && userTimeData) userTimeData->retryCount += 1;
  SetStatus(type);
}

void GameManager::SetStatus(PlayStatusType type) {
  // Any status other than Play also ends the play timer's loop at its next check.
  currentPlayStatusType = type;
  // The status can be set without a running engine; only the trace line is then left out.
  if (auto* e = engine::Engine::TryGet()) e->trace().Emit("status", {{"value", ToString(type)}});
}

// Returns the cached controller while it is alive and otherwise searches for the stage object
// again. A successful search refills stageSceneScript, which GameOver and ClearStageRetry copy
// right after calling this. The result is null when no stage controller exists.
StageSceneControl* GameManager::FindStageScene() {
  if (StageSceneControl* cached = stageSceneScript.Get()) return cached;
  stageSceneScript.Reset();
  engine::GameObject* root = engine::Scenes().FindObject(Const::SCENE_STAGE_KEY);
  StageSceneControl* found = root ? root->GetComponent<StageSceneControl>() : nullptr;
  if (found) stageSceneScript = found;
  return found;
}

// ---- outcomes ---------------------------------------------------------------------------------------

Routine GameManager::IStageClear() {
  // Set ahead of the checks below, so the attempt's timer stops even for a clear that is not
  // recorded.
  SetStatus(PlayStatusType::Clear);
  // A stage scene opened without a chosen dungeon or stage records nothing,
  // and neither does a recorded clear being watched again.
  if (currentDungeonID < 0 || currentStageID < 0 || isWatchingReplay_) co_return;
  if (currentStageID < Const::DUNGEON_STAGE_COUNT) {
    if (DungeonData* d = userData ? userData->Dungeon(currentDungeonID) : nullptr)
      RecordStageClear(*d);
    else
      LOG_WARN("stage clear: no progress record for dungeon %d; the clear of stage %d is not recorded",
               currentDungeonID, currentStageID);
    // Recorded even when the dungeon has no progress record, since the stage record is kept
    // separately.
    lastClearResult =
        GetStageRecordData().RecordClear(currentDungeonID, currentStageID, currentAttemptTime, currentJumpCount);
    stageRecordChanged_ = true;
  }
  SaveUserData();
  SaveUserTimeData();
  SaveStageRecordData();
  // Opened after the result has been stored and saved, so the popup can show the outcome of this
  // clear.
  if (StageSceneControl* scene = FindStageScene()) scene->SetClearPopupOpen();
  // The review request runs on the game manager and finishes on its own even
  // when the stage goes away meanwhile.
  engine::RoutineHandle review = StartRoutine(IRequestReview());
  // The handle is captured by value, so the check does not depend on a local of this routine.
  auto reviewEnded = [review] { return !review.IsRunning(); };
  if (review) co_await Until(reviewEnded);
}

void GameManager::RecordStageClear(DungeonData& d) {
  const int stage = currentStageID;
  // Records are completed as they are read; one made in code may still be short.
  d.PadToStageCount();
  // Progress only moves forward. Clearing stage 4 with nextStageID 4 makes it 5, while clearing
  // stage 2 afterwards leaves it at 5; clearing the last stage of 100 gives 100.
  if (stage >= d.nextStageID) d.nextStageID = stage + 1;
  d.stageClears[size_t(stage)] = true;
  // Only a better result replaces the stored one, so a weaker replay takes no stones away.
  if (currentGetStoneCount > d.stageStones[size_t(stage)]) {
    d.stageStones[size_t(stage)] = currentGetStoneCount;
    // Holds the entry within its range of 0 to 3: a count of 4 or more is stored as 3.
    if (d.stageStones[size_t(stage)] >= 4) d.stageStones[size_t(stage)] = 3;
  }
  auto stones = d.stageStones.begin();
  // Sums exactly one entry per stage; the padding above guarantees that many, and entries beyond
  // them in a longer stored array are left out.
  d.totalGetStones = std::accumulate(stones, stones + Const::DUNGEON_STAGE_COUNT, 0);
  userData->lastPlayDungeon = currentDungeonID;
  if (currentDungeonID < Const::DUNGEON_TOTAL_COUNT - 1) {
    // Integer arithmetic, with the division last so that little is lost. With 100 stages and a
    // percentage of 50, for instance, 300 * 50 / 100 asks for 150 stones.
    const int openAt = Const::DUNGEON_STAGE_COUNT * 3 * Const::NEXT_DUNGEON_OPEN_GET_STONE_PERCENT / 100;
    DungeonData* next = userData->Dungeon(currentDungeonID + 1);
    // The next dungeon is only ever opened here, never closed again.
    if (next && d.totalGetStones >= openAt && !next->isOpened) next->isOpened = true;
  }
  auto clears = d.stageClears.begin();
  // Counted anew instead of incremented, so clearing the same stage twice does not count twice.
  d.totalClearCount = int(std::count(clears, clears + Const::DUNGEON_STAGE_COUNT, true));
}

void GameManager::GameOver() {
  SetStatus(PlayStatusType::GameOver);
  // Kept with the time record when the restart saves it (a watched clear's deaths are not the player's).
  if (currentDungeonID >= 0 && currentStageID >= 0 && !isWatchingReplay_) {
    GetStageRecordData().RecordDeath(currentDungeonID, currentStageID);
    stageRecordChanged_ = true;
  }
  // Besides returning the controller, this refreshes stageSceneScript, from which the Ref below is
  // copied.
  StageSceneControl* scene = FindStageScene();
  if (!scene) LOG_WARN("game over: no '%s' object with a stage controller; nothing to restart", Const::SCENE_STAGE_KEY);
  // The stage scene may be left during the delay: the restart looks it up
  // again instead of keeping a pointer that could outlive it.
  engine::Ref<StageSceneControl> sceneRef = stageSceneScript;
  // Started even without a stage controller, so that the time and the death are still saved and
  // the time scale is restored.
  StartRoutine(IStageRetry(
      [sceneRef] {
        if (StageSceneControl* s = sceneRef.Get()) s->RetryStart();
      },
      scene, Const::GAMEOVER_DELAY_TIME));
}

Routine GameManager::IStageRetry(std::function<void()> retry, StageSceneControl* scene, float delay) {
  if (scene) scene->SetGameOverPlayerAnimation();
  // Delays of 0.1 seconds or less are skipped entirely. The scene pointer must not be used after
  // this wait, because the stage may have been unloaded.
  if (delay > 0.1f) co_await Seconds(delay);
  SaveUserTimeData();
  SaveStageRecordData();  // the death and the attempt's seconds
  // Restored before the callback, so the new attempt starts at normal speed.
  SetSystemTimeScale(1);
  if (retry) retry();
}

void GameManager::ClearStageRetry(float delay) {
  // Called for its effect on stageSceneScript; the pointer itself is not needed.
  FindStageScene();
  engine::Ref<StageSceneControl> sceneRef = stageSceneScript;
  // The null scene leaves out the game-over animation, as this restart follows a clear and not a
  // death.
  StartRoutine(IStageRetry(
      [sceneRef] {
        if (StageSceneControl* s = sceneRef.Get()) s->RetryStart();
      },
      nullptr, delay));
}

void GameManager::NextStage() {
  SetSystemTimeScale(1);
  // Only the last stage of the last dungeon has nothing after it and leads back to the main scene.
  // The last stage of an earlier dungeon still goes on to NextStageStart.
  if (currentDungeonID == Const::DUNGEON_TOTAL_COUNT - 1 && currentStageID == Const::DUNGEON_STAGE_COUNT - 1) {
    PlayTimerStop();
    SetChangeScene(Const::SCENE_MAIN_KEY);
    return;
  }
  if (StageSceneControl* scene = FindStageScene()) scene->NextStageStart();
}

void GameManager::StageExit() {
  // The time scale is restored first, so a stage left while paused does not carry its halted time
  // into the next scene.
  SetSystemTimeScale(1);
  PlayTimerStop();
  SetChangeScene(Const::SCENE_MAIN_STAGE_SELECT_KEY);
}

void GameManager::MainSceneDungeonSelectView(int /*index*/) {
  SetSystemTimeScale(1);
  PlayTimerStop();
  SetChangeScene(Const::SCENE_MAIN_KEY);
}

void GameManager::StageResume() { SetSystemTimeScale(1); }

// ---- play time -------------------------------------------------------------------------------------------

void GameManager::PlayTimerStart() {
  // A timer still running is stopped first, otherwise two routines would each add the same frame
  // and time would count double.
  if (playTimerRoutine) StopRoutine(playTimerRoutine);
  playTimerEverStarted_ = true;
  currentAttemptTime = 0;
  currentJumpCount = 0;
  playTimerRoutine = StartRoutine(IPlayTimerUpdate());
}

void GameManager::PlayTimerStop() {
  // Before the first start there is no routine to stop and no counted time to save.
  if (!playTimerEverStarted_) return;
  StopRoutine(playTimerRoutine);
  SaveUserTimeData();
}

Routine GameManager::IPlayTimerUpdate() {
  // Only a test play started straight in the stage scene gets here unread.
  if (!userTimeData) co_await IUserTimeSaveDataLoad();
  // Both records must exist before the loop, because AddPlayTime dereferences them unchecked.
  if (!userData) co_await IUserSaveDataLoad();
  // The status has to be Play when this is reached, or the loop ends without counting a frame.
  while (currentPlayStatusType == PlayStatusType::Play) {
    AddPlayTime();
    co_await NextFrame();
  }
  // Reached only when the status changes; a routine ended through PlayTimerStop does not get here,
  // which is why that method saves for itself.
  SaveUserTimeData();
}

void GameManager::AddPlayTime() {
  UserTimeData& t = *userTimeData;
  // The total stops growing once it reaches its limit, while the attempt's own time below keeps
  // counting.
  if (t.totalPlayTimer < UserTimeData::kMaxPlayTimer) t.totalPlayTimer += GetDeltaTime();
  currentAttemptTime += GetDeltaTime();
  // The same condition that guards clears and deaths, so watched replays and stages without a
  // chosen id leave no trace in the stage record.
  if (currentDungeonID >= 0 && currentStageID >= 0 && !isWatchingReplay_) {
    GetStageRecordData().AddPlayTime(currentDungeonID, currentStageID, GetDeltaTime());
    stageRecordChanged_ = true;
  }
  DungeonData* d = userData->Dungeon(currentDungeonID);
  DungeonTimeData* dt = t.Dungeon(currentDungeonID);
  if (!d || !dt) return;
  // Counts up to and including the frame in which one stone is still missing: with 100 stages time
  // is added at 299 stones and no longer at 300.
  if (d->totalGetStones <= Const::DUNGEON_STAGE_COUNT * 3 - 1) dt->getFullStoneTime += GetDeltaTime();
  // Likewise stops at the last clear: 99 cleared stages still add time, 100 do not.
  if (d->totalClearCount <= Const::DUNGEON_STAGE_COUNT - 1) dt->allClearTime += GetDeltaTime();
}

// ---- rewarded video and review -----------------------------------------------------------------------------

void GameManager::SetRewardAdsPlay(StageSelectControl* script) {
  stageSelectScene = script;
  // Remembered because the result arrives later, when the current dungeon may have changed;
  // SetRewardResult uses this id.
  currentRewardAdsDungeon = currentDungeonID;
  AdsManager::Instance().RewardAdShow();
}

void GameManager::SetRewardResult(bool isSuccess) {
  // A failed video changes nothing, and the reward date stays where it was.
  if (!isSuccess) return;
  DungeonData* d = userData ? userData->Dungeon(currentRewardAdsDungeon) : nullptr;
  if (!d) {
    LOG_WARN("rewarded video: no progress record for dungeon %d; no stage opened", currentRewardAdsDungeon);
    return;
  }
  // Opens one more stage, capped at the stage count: 99 becomes 100, and 100 stays 100.
  d->nextStageID = std::min(d->nextStageID + 1, Const::DUNGEON_STAGE_COUNT);
  SaveUserData();
  SetChangeRewardTimeData();
  // The list may have been left while the video ran; the stage is granted and saved either way.
  if (StageSelectControl* list = stageSelectScene.Get()) list->SetListReset();
}

Routine GameManager::IRequestReview() {
  // Asks only on a clear of the one chosen stage, and not again once a request has gone through.
  if (!userData || userData->isReview || currentDungeonID != kReviewDungeon || currentStageID != kReviewStage)
    co_return;
  struct Answer {
    bool done = false;
    int error = 0;
    engine::ReviewInfo info;
  };
  // Shared with the callback, so an answer that arrives after this routine has ended still writes
  // into live memory.
  auto request = std::make_shared<Answer>();
  engine::Platform::Review().RequestReviewFlow([request](int error, engine::ReviewInfo info) {
    request->done = true;
    request->error = error;
    request->info = info;
  });
  // The wait reads the answer through a plain pointer: the callback and this
  // routine's own handle keep it alive.
  Answer* requested = request.get();
  auto requestAnswered = [requested] { return requested->done; };
  co_await Until(requestAnswered);
  // A failure here or in the launch below leaves isReview false, so a later clear of the same
  // stage asks again.
  if (request->error != engine::kReviewOk) co_return;
  // The second step gets an Answer of its own, because done is already true in the first and would
  // end the next wait at once.
  auto launch = std::make_shared<Answer>();
  engine::Platform::Review().LaunchReviewFlow(request->info, [launch](int error) {
    launch->done = true;
    launch->error = error;
  });
  Answer* launched = launch.get();
  auto launchAnswered = [launched] { return launched->done; };
  co_await Until(launchAnswered);
  if (launch->error != engine::kReviewOk) co_return;
  userData->isReview = true;
  SaveUserData();
}

// ---- state dump ------------------------------------------------------------------------------------------------

nlohmann::ordered_json GameManager::DumpState() const {
  // Records and references that are not set are left out instead of written as null, so a missing
  // member means not loaded or not present.
  nlohmann::ordered_json j;
  j["isFirstInit"] = isFirstInit;
  if (rewardDate) j["rewardDate"] = rewardDate->ToIso8601();
  j["isLoadingOpened"] = isLoadingOpened;
  if (loadingScene) j["loadingScene"] = loadingScene->gameObject().name();
  if (miniMapData) j["miniMapData"] = miniMapData->ToJson();
  j["currentStoryType"] = ToString(currentStoryType);
  j["storyIndex"] = storyIndex;
  j["dungeonNames"] = dungeonNames;
  j["timeScale"] = timeScale;
  if (setupData) j["setupData"] = setupData->ToJson();
  // A function has no JSON form, so only its presence is noted.
  if (modalAction) j["modalAction"] = true;
  j["modalTitleString"] = modalTitleString;
  j["modalMessageString"] = modalMessageString;
  if (userData) j["userData"] = userData->ToJson();
  j["currentDungeonID"] = currentDungeonID;
  j["currentStageID"] = currentStageID;
  j["currentGetStoneCount"] = currentGetStoneCount;
  j["currentPlayStatusType"] = ToString(currentPlayStatusType);
  if (auto script = stageSceneScript.As<engine::Component>()) j["stageSceneScript"] = script->gameObject().name();
  j["currentMagicStoneType"] = ToString(currentMagicStoneType);
  if (userTimeData) j["userTimeData"] = userTimeData->ToJson();
  if (playTimerRoutine.IsRunning()) j["playTimerRoutine"] = "running";
  j["isChangeLock"] = isChangeLock;
  j["currentRewardAdsDungeon"] = currentRewardAdsDungeon;
  if (auto list = stageSelectScene.As<engine::Component>()) j["stageSelectScene"] = list->gameObject().name();
  if (accessibilityData) j["accessibilityData"] = accessibilityData->ToJson();
  j["currentJumpCount"] = currentJumpCount;
  j["currentAttemptTime"] = currentAttemptTime;
  // A time of zero means no clear has been recorded yet, and the result is then left out.
  if (lastClearResult.time > 0)
    j["lastClearResult"] = {{"time", lastClearResult.time},         {"jumps", lastClearResult.jumps},
                            {"bestTime", lastClearResult.bestTime}, {"bestJumps", lastClearResult.bestJumps},
                            {"isNewBest", lastClearResult.isNewBest}, {"isFirstClear", lastClearResult.isFirstClear}};
  return j;
}

}  // namespace game
