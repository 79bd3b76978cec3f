#pragma once
// GameManager: the one object that lives for the whole run. It runs start-up
// with its loading screen, changes between screens, owns the five saved
// records, holds the state of the attempt being played, turns a clear into
// progress and a death into a restart, counts play time, and keeps the
// bookkeeping of rewarded videos and the store review.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "game/core/AccessibilityData.h"
#include "game/core/Const.h"
#include "game/core/JsonDateTime.h"
#include "game/core/MagicStoneType.h"
#include "game/core/MiniMapData.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PlayStatusType.h"
#include "game/core/SetupData.h"
#include "game/core/StageRecordData.h"
#include "game/core/StoryType.h"
#include "game/core/UserData.h"
#include "game/core/UserTimeData.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class LoadingScene;
class MainSceneControl;
class StageSceneControl;
class StageSelectControl;

class GameManager : public MonoSingleton<GameManager> {
 public:
  GameManager();
  ~GameManager() override;
  const char* TypeName() const override { return "GameManager"; }

  /// Where the saved records live ("" is the per-user data folder). Takes
  /// effect when the store is first opened; the app passes --save-dir here.
  static void SetSaveDirectory(std::string dir);
  /// The preference store of the records, opened on first use.
  engine::PreferenceStore& Store();

  // ---- start-up and screens ------------------------------------------------
  /// The start-up routine, run on the main scene's object at every load of
  /// "MainScene"; the full start-up runs once per run, later visits only set
  /// the main scene up again.
  engine::Routine IGameManagerInit(MainSceneControl* main);
  /// The loading screen reports itself when it first becomes active.
  void SetLoadingOpened(LoadingScene* loading);
  /// Changes to another screen after 0.2 s; a change to "StageScene" is
  /// refused while one is under way.
  void SetChangeScene(const std::string& sceneName);
  /// The stage scene clears the lock once its stage is set up.
  void SetIsChangeLock(bool isLock) { isChangeLock = isLock; }
  bool GetIsChangeLock() const { return isChangeLock; }

  // ---- time -------------------------------------------------------------------
  /// The game's own scale of GetDeltaTime (1 throughout the game).
  void SetTimeScale(float scale) { timeScale = scale; }
  /// The engine's global time scale (frame time, physics, waits).
  void SetSystemTimeScale(float scale);
  /// Seconds of the last frame (engine-scaled) times the game's time scale.
  float GetDeltaTime() const;

  // ---- data for the next popup -----------------------------------------------------
  /// Stores the modal texts and action and adds the one- or two-button popup.
  void StartModalPopup(std::string title, std::string message, std::function<void()> action);
  const std::function<void()>& GetModalPopupAction() const { return modalAction; }
  const std::string& GetModalTitleString() const { return modalTitleString; }
  const std::string& GetModalMessageString() const { return modalMessageString; }
  /// Stores the story request and adds "StoryPopupScene".
  void SetStoryPlay(StoryType type, int id);
  std::pair<StoryType, int> GetStoryData() const { return {currentStoryType, storyIndex}; }
  /// The prologue popup closed: main music, and the first time, saved as seen.
  void SetPrologueCompleted();

  // ---- dungeon names ---------------------------------------------------------------------
  const std::array<std::string, 3>& GetDungeonNames() const { return dungeonNames; }
  /// Entry `id` of the built-in names; empty outside the array.
  std::string GetDungeonName(int id) const;

  // ---- saved records: load routines, run in this order by start-up -----------------------------
  engine::Routine ISetupDataLoad();
  engine::Routine IUserSaveDataLoad();
  engine::Routine IUserTimeSaveDataLoad();
  engine::Routine IRewardTimeDataLoad();
  engine::Routine IMiniMapDataLoad();

  // ---- saved records: writes (each flushes the store at once) -----------------------------------
  bool SaveUserData();
  bool SaveUserTimeData();

  // ---- saved records: access ------------------------------------------------------------------------
  /// The live records; null before they were read.
  UserData* GetUserData() { return userData ? &*userData : nullptr; }
  UserTimeData* GetUserTimeData() { return userTimeData ? &*userTimeData : nullptr; }
  SetupData* GetSetupData() { return setupData ? &*setupData : nullptr; }
  MiniMapData* GetMiniMapData() { return miniMapData ? &*miniMapData : nullptr; }
  /// Start of the rewarded-video cool-down (local); empty before it was read.
  std::optional<engine::DateTime> GetRewardTimeData() const { return rewardDate; }
  /// Replaces and saves the settings, then applies the sound setting.
  void SetChangeSetupData(SetupData data);
  /// Replaces and saves the minimap placement.
  void SetChangeMiniMapData(MiniMapData data);
  /// The cool-down starts now; saved.
  void SetChangeRewardTimeData();
  /// True when the settings were read and sound is on.
  bool GetGameSound() const { return setupData && setupData->isSound; }
  /// True when the settings were read and vibration is on.
  bool GetGameVibration() const { return setupData && setupData->isVibration; }

  // ---- personal records and accessibility (saved only once they hold something) ----
  /// Read by start-up after the time record; a missing one is not written.
  engine::Routine IStageRecordDataLoad();
  /// Read by start-up after the settings; a missing one is not written.
  engine::Routine IAccessibilityDataLoad();
  /// The live stage records (bests, seconds and deaths per stage), read at first use.
  StageRecordData& GetStageRecordData();
  /// The live accessibility options, read at first use.
  AccessibilityData& GetAccessibilityData();
  /// Writes the stage records when they changed since the last write: at a
  /// clear, a restart and when the play screen goes away.
  void SaveStageRecordData();
  /// Replaces and saves the accessibility options.
  void SetChangeAccessibilityData(AccessibilityData data);
  /// The aim's sensitivity step in use (the override, else the option).
  int GetAimSensitivity();
  /// The drag length (canvas units) that gives a full-power jump now.
  float GetAimFullPowerLength();
  /// A recorded input plays at the step it was recorded with (the normal one
  /// for the shipped replays), whatever the player chose; empty: the option.
  void SetAimSensitivityOverride(std::optional<int> step) { aimSensitivityOverride_ = step; }
  /// The hero jumped: one more jump in this attempt.
  void SetCurrentJumpAdd() { currentJumpCount += 1; }
  int GetCurrentJumpCount() const { return currentJumpCount; }
  /// Seconds of game time in this attempt so far.
  double GetCurrentAttemptTime() const { return currentAttemptTime; }
  /// The bests as the last clear left them (for the clear popup).
  const ClearResult& GetLastClearResult() const { return lastClearResult; }

  // ---- the current attempt -----------------------------------------------------------------------------
  /// Outside test play also remembers the dungeon as the last played (saved).
  void SetCurrentDungeonID(int id, bool isTest);
  int GetCurrentDungeonID() const { return currentDungeonID; }
  void SetCurrentStageID(int id) { currentStageID = id; }
  int GetCurrentStageID() const { return currentStageID; }
  void SetCurrentGetStoneAdd(int add) { currentGetStoneCount += add; }
  void CurrentGetStoneReset() { currentGetStoneCount = 0; }
  int GetCurrentGetStone() const { return currentGetStoneCount; }
  /// A magic stone was taken: one more stone, shown by the stage scene.
  void SetCurrentMagicStoneType(MagicStoneType type);
  MagicStoneType GetCurrentMagicStoneType() const { return currentMagicStoneType; }
  /// Entering Retry counts one retry.
  void SetCurrentPlayStatusType(PlayStatusType type);
  PlayStatusType GetCurrentPlayStatusType() const { return currentPlayStatusType; }

  // ---- outcomes ---------------------------------------------------------------------------------------------
  /// The clear gate was reached: records the stage, saves, opens the popup,
  /// then asks for the store review. Run on the gate's object.
  engine::Routine IStageClear();
  /// While a recorded clear is watched, its clear records nothing and opens no popup.
  void SetIsWatchingReplay(bool watching) { isWatchingReplay_ = watching; }
  bool GetIsWatchingReplay() const { return isWatchingReplay_; }
  /// The player died: restart after GAMEOVER_DELAY_TIME (1.0 s).
  void GameOver();
  /// The common restart: game-over animation when `scene` is given, a wait of
  /// `delay` seconds when above 0.1, the time record saved, then `retry`.
  engine::Routine IStageRetry(std::function<void()> retry, StageSceneControl* scene, float delay);
  /// Restart after a clear, after `delay` seconds.
  void ClearStageRetry(float delay);
  /// The clear popup's next button.
  void NextStage();
  /// Leaves the stage for the stage list.
  void StageExit();
  /// Leaves the stage for the main scene; `index` is not used.
  void MainSceneDungeonSelectView(int index);
  void StageResume();
  void StagePause() {}

  // ---- play time -------------------------------------------------------------------------------------------------
  /// Starts counting play time anew (the stage scene, after each set-up).
  void PlayTimerStart();
  /// Stops counting and saves the time record, if counting ever started.
  void PlayTimerStop();
  engine::Routine IPlayTimerUpdate();

  // ---- rewarded video and review
  // -------------------------------------------------------------------------------------
  /// The stage list's reward button: shows a rewarded video for the current dungeon.
  void SetRewardAdsPlay(StageSelectControl* script);
  /// A finished video opens one more stage of the rewarded dungeon.
  void SetRewardResult(bool isSuccess);
  /// Asks for the store review after stage 15 of dungeon 0, until it went through.
  engine::Routine IRequestReview();

  /// Every field that holds a value, by its name; enums by name (--dump-state).
  nlohmann::ordered_json DumpState() const;

 private:
  engine::Routine IChangeScene(std::string sceneName);
  void SetLoadingPercent(int percent);
  StageSceneControl* FindStageScene();
  void SetStatus(PlayStatusType type);
  engine::DateTime Now() const;

  // ---- saved records: one loader for all five ----
  template <class R>
  struct RecordSlot;
  static const RecordSlot<SetupData> kSetupRecord;
  static const RecordSlot<UserData> kUserRecord;
  static const RecordSlot<UserTimeData> kUserTimeRecord;
  static const RecordSlot<JsonDateTime> kRewardTimeRecord;
  static const RecordSlot<MiniMapData> kMiniMapRecord;
  static const RecordSlot<StageRecordData> kStageRecord;
  static const RecordSlot<AccessibilityData> kAccessibilityRecord;
  struct StoredText {
    std::string text;
    nlohmann::json json;
  };
  /// The stored text of `key` when it is a JSON object; a broken one is kept aside.
  std::optional<StoredText> StoredRecord(const char* key);
  /// Keeps `text` under "<key>.corrupt" (numbered when another text is there); returns that key.
  std::string KeepAside(const char* key, const std::string& text);
  /// Reads the record of `slot` over its base, or creates it fresh when it is
  /// missing or broken; writes it back when it was created, completed or repaired.
  template <class R>
  R LoadRecord(const RecordSlot<R>& slot);
  void SetupDataSave();
  void MiniMapDataSave();
  void RewardTimeDataSave();
  void SaveRecord(const char* key, const nlohmann::ordered_json& json);
  void RecordStageClear(DungeonData& d);
  void AddPlayTime();

  // ---- fields, in the game's declared order
  // ------------------------------------------------------------------------------
  bool isFirstInit = false;
  std::optional<engine::DateTime> rewardDate;
  bool isLoadingOpened = false;
  engine::Ref<LoadingScene> loadingScene;
  double loadingOpenedAt_ = 0;  // engine time of the frame the loading screen first showed in
  std::optional<MiniMapData> miniMapData;
  StoryType currentStoryType = StoryType::Prologue;
  int storyIndex = 0;
  std::array<std::string, 3> dungeonNames{"지하묘지", "마물의 숲", "얼어붙은 고성"};
  float timeScale = 1.0f;
  std::optional<SetupData> setupData;
  std::function<void()> modalAction;
  std::string modalTitleString;
  std::string modalMessageString;
  std::optional<UserData> userData;
  int currentDungeonID = -1;
  int currentStageID = -1;
  int currentGetStoneCount = 0;
  PlayStatusType currentPlayStatusType = PlayStatusType::Play;
  engine::Ref<StageSceneControl> stageSceneScript;
  MagicStoneType currentMagicStoneType = MagicStoneType::Normal;
  std::optional<UserTimeData> userTimeData;
  engine::RoutineHandle playTimerRoutine;
  bool isChangeLock = false;
  int currentRewardAdsDungeon = 0;
  engine::Ref<StageSelectControl> stageSelectScene;

  // ---- personal records and accessibility
  std::optional<StageRecordData> stageRecordData;
  std::optional<AccessibilityData> accessibilityData;
  int currentJumpCount = 0;
  double currentAttemptTime = 0;
  ClearResult lastClearResult;
  bool stageRecordChanged_ = false;
  std::optional<int> aimSensitivityOverride_;

  // ---- links to the platform
  // --------------------------------------------------------------------------------------------------
  bool playTimerEverStarted_ = false;
  bool isWatchingReplay_ = false;
  std::unique_ptr<engine::PreferenceStore> store_;
  static inline std::string saveDirectory_;
};

}  // namespace game
