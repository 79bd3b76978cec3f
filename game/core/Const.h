#pragma once
// Const: every tuning value, scene name, record key and sound, music and
// vibration id the game shares. A holder of constants only; never made.
// Times are seconds, speeds world units per second, angles degrees,
// on-screen distances canvas units.

namespace game {

struct Const {
  Const() = delete;

  // ---- identity and rewarded-video cool-down ---------------------------------
  static constexpr const char* GAME_UID = "ostrevanecairnwhistle20210104";
  /// Seconds between two rewarded videos that open a stage early.
  static constexpr int REWARD_ADS_DELAY_TIME = 300;

  // ---- scenes and popups, loaded by name -------------------------------------------
  static constexpr const char* SCENE_MAIN_KEY = "MainScene";
  static constexpr const char* SCENE_MAIN_STAGE_SELECT_KEY = "StageSelectScene";
  static constexpr const char* SCENE_STAGE_KEY = "StageScene";
  static constexpr const char* SCENE_LOADING_KEY = "LoadingScene";
  static constexpr const char* POPUP_MAIN_SETUP_KEY = "SetupPopupScene";
  static constexpr const char* POPUP_MAIN_OTHER_GAMES_KEY = "OtherGamesPopupScene";
  static constexpr const char* POPUP_MAIN_STATS_KEY = "StatsPopupScene";
  static constexpr const char* POPUP_STORY_KEY = "StoryPopupScene";
  static constexpr const char* POPUP_MODAL_ONE_BUTTON_KEY = "OneButtonPopupScene";
  static constexpr const char* POPUP_MODAL_DOUBLE_BUTTON_KEY = "DoubleButtonPopupScene";
  static constexpr const char* POPUP_STAGE_PAUSE_KEY = "StagePausePopupScene";
  static constexpr const char* POPUP_STAGE_CLEAR_KEY = "StageClearPopupScene";
  /// The scene the entry scene adds on top of itself.
  static constexpr const char* SCENE_BANNER_KEY = "BannerScene";
  static constexpr const char* SCENE_INTRO_KEY = "IntroScene";

  // ---- keys of the saved records ------------------------------------------------------
  static constexpr const char* DUNGEON_USER_DATA_SAVE_KEY = "UserDungeonSaveData";
  static constexpr const char* USER_TIME_DATA_SAVE_KEY = "UserTimeSaveData";
  static constexpr const char* SETUP_DATA_SAVE_KEY = "SetupSaveData";
  static constexpr const char* REWARD_TIME_DATA_SAVE_KEY = "RewardTimeSaveData";
  static constexpr const char* MINIMAP_DATA_SAVE_KEY = "MiniMapSaveData";
  /// Written only once they hold something: personal bests and stage stats, accessibility options.
  static constexpr const char* STAGE_RECORD_DATA_SAVE_KEY = "StageRecordSaveData";
  static constexpr const char* ACCESSIBILITY_DATA_SAVE_KEY = "AccessibilitySaveData";

  static constexpr const char* LAYER_GUIDE_KEY = "Guide";

  // ---- dungeons, stages and outcomes -----------------------------------------------------
  static constexpr bool DUNGEON_LAST_UPDATE = false;
  static constexpr int DUNGEON_TOTAL_COUNT = 2;
  /// Stages per dungeon; each holds up to 3 magic stones.
  static constexpr int DUNGEON_STAGE_COUNT = 100;
  /// Share (percent) of a dungeon's stones that opens the next dungeon.
  static constexpr int NEXT_DUNGEON_OPEN_GET_STONE_PERCENT = 90;
  /// Seconds between death and the restart of the stage.
  static constexpr float GAMEOVER_DELAY_TIME = 1.0f;
  static constexpr float PLAYSCENE_MINIMAP_MOVE_SPEED = 10.0f;

  // ---- player -------------------------------------------------------------------------------
  static constexpr float PLAYER_GUIDE_STEP_TIME = 0.1f;
  static constexpr float PLAYER_GROUND_TIME = 0.25f;
  static constexpr float PLAYER_MIN_ANGLE = -20.0f;
  static constexpr float PLAYER_MAX_ANGLE = -160.0f;
  static constexpr float PLAYER_MIN_SWIFE_DISTANCE = 35.0f;
  static constexpr float PLAYER_MAX_SWIFE_DISTANCE = 175.0f;
  static constexpr int PLAYER_GUIDE_POINT_COUNT = 10;
  static constexpr float PLAYER_GROUNDING_OFFSET = 0.02f;
  static constexpr float PLAYER_LANDING_DELAY_TIME = 0.1f;
  static constexpr float PLAYER_CENTER_OFFSET_Y = 0.65f;

  // ---- platforms, gates and traps -------------------------------------------------------------
  static constexpr float MOVING_FLAT_DEFAULT_MOVE_SPEED = 2.0f;
  static constexpr float MOVING_FLAT_DEFAULT_CHANGE_MOVE_DIRECTION_DELAY = 1.0f;
  static constexpr float ROTATE_FLAT_DEFAULT_ROTATE_SPEED = 45.0f;
  static constexpr float ROTATE_FLAT_DEFAULT_DELAY = 4.0f;
  static constexpr float DUNGEON_GROW_FLAT_DEFAULT_DELAY_TIME = 2.0f;
  static constexpr float DUNGEON_GROW_FLAT_GROW_SPEED = 3.0f;
  static constexpr int DUNGEON_GROW_NEEDLE_MAX_COUNT = 2;
  static constexpr int BROKEN_FLAT_BROKEN_COUNT = 2;
  static constexpr float DUNGEON_GATE_DEFAULT_OPEN_SPEED = 6.0f;
  static constexpr float DUNGEON_TRAP_DEFAULT_ON_DELAY = 1.0f;

  // ---- enemies -------------------------------------------------------------------------------------
  static constexpr float ENEMY_COMMON_MOVE_DELAY_TIME = 2.0f;
  static constexpr float ENEMY_COMMON_ATTACK_DELAY_TIME = 1.0f;
  static constexpr float ENEMY_COMMON_ARCHER_ATTACK_DELAY_TIME = 3.0f;
  static constexpr float ENEMY_COMMON_ARCHER_DEFAULT_MOVE_SPEED = 1.0f;
  static constexpr float ENEMY_SKELETON_DEFAULT_MOVE_SPEED = 1.0f;
  static constexpr float ENEMY_ZOMBIE_DEFAULT_MOVE_SPEED = 0.5f;
  static constexpr float ENEMY_DEFAULT_RESURRECTION_TIME = 5.0f;
  static constexpr float ENEMY_DEFAULT_RESURRECTION_MOTION_TIME = 3.0f;
  static constexpr float ENEMY_BAT_DEFAULT_MOVE_SPEED = 2.0f;
  static constexpr float ENEMY_GHOST_DEFAULT_MOVE_SPEED = 1.0f;
  static constexpr float ENEMY_BOAR_DEFAULT_MOVE_SPEED = 3.0f;
  static constexpr float ENEMY_WEREWOLF_DEFAULT_SPEED = 3.2f;
  static constexpr float ENEMY_DARKELF_DEFAULT_MOVE_SPEED = 1.5f;
  static constexpr float ENEMY_EATER_FLOWER_CHANGE_DELAY = 5.0f;
  static constexpr float ENEMY_DARKELF_MALE_MOVE_SPEED = 2.5f;
  static constexpr float ENEMY_DARKELF_MALE_KNIFE_SPEED = 5.0f;
  static constexpr float ENEMY_DARKELF_MALE_KNIFE_WAIT_DELAY = 5.0f;
  static constexpr float ENEMY_DARKELF_MALE_THROW_Y_OFFSET = 0.4f;
  static constexpr float ENEMY_DARKELF_MALE_THROW_X_OFFSET = 0.6f;
  static constexpr float ENEMY_KILLERBEE_MOVE_SPEED = 3.0f;
  static constexpr float ENEMY_KILLERBEE_FIRE_DELAY = 2.0f;
  static constexpr float ENEMY_COMMON_ARROW_MOVE_SPEED = 1.0f;
  static constexpr float ENEMY_COMMON_ARCHER_EYESIGHT_SIZE_CHANGE_TIME = 1.0f;
  static constexpr float ENEMY_COMMON_ARCHER_MIN_EYESIGHT = 0.5f;
  static constexpr float ENEMY_COMMON_ARCHER_MAX_EYESIGHT = 10.0f;

  // ---- sound set-up ------------------------------------------------------------------------------------
  static constexpr int SOUND_SOURCE_MAX_COUNT = 20;
  static constexpr int SOUND_BGM_MAX_COUNT = 3;
  static constexpr int SOUND_CLIP_MAX_COUNT = 4;
  /// World units: every positioned effect is heard fully inside this distance.
  static constexpr float SOUND_SOURCE_MIN_DISTANCE = 3.0f;
  /// World units: every positioned effect is silent past this distance.
  static constexpr float SOUND_SOURCE_MAX_DISTANCE = 10.0f;
  static constexpr const char* SOUND_BGM_MAIN_SCENE_FILENAME = "";
  static constexpr const char* SOUND_BGM_DUNGEON_SCENE_0_FILENAME = "";
  static constexpr const char* SOUND_BGM_DUNGEON_SCENE_1_FILENAME = "";
  static constexpr const char* SOUND_CLIP_GET_STONE_SPECIAL_FILENAME = "";
  static constexpr const char* SOUND_CLIP_PLAYER_HEAD_HIT_GROUND_FILENAME = "";
  static constexpr const char* SOUND_CLIP_PLAYER_ATTACK_HIT_FILENAME = "";
  static constexpr const char* SOUND_CLIP_GAMEOVER_FILENAME = "";

  // ---- sound effect ids (index into the "Sound" folder) --------------------------------------------------
  static constexpr int SOUND_CLIP_PLAYER_JUMPING = 0;
  static constexpr int SOUND_CLIP_GET_STONE_NORMAL = 1;
  static constexpr int SOUND_CLIP_STAGE_CLEAR = 2;
  static constexpr int SOUND_CLIP_PLAYER_FOOT_HIT_GROUND = 3;
  static constexpr int SOUND_CLIP_PLAYER_DIE1 = 4;
  static constexpr int SOUND_CLIP_PLAYER_DIE2 = 5;
  static constexpr int SOUND_CLIP_PLAYER_ATTACK = 6;
  static constexpr int SOUND_CLIP_ENEMY_ATTACK = 7;
  static constexpr int SOUND_CLIP_ENEMY_SWORD_ATTACK = 8;
  static constexpr int SOUND_CLIP_PLAYER_ATTACK_VOICE = 9;
  static constexpr int SOUND_CLIP_COMMON_ARROW_HIT = 10;
  static constexpr int SOUND_CLIP_COMMON_BOW_FIRE = 11;
  static constexpr int SOUND_CLIP_COMMON_ARROW_FIRE_HIT = 12;
  static constexpr int SOUND_CLIP_COMMON_GROW_NEEDLE = 13;
  static constexpr int SOUND_CLIP_COMMON_ENTER_SWITCH_PUSH = 14;
  static constexpr int SOUND_CLIP_COMMON_STAY_SWITCH_PUSH = 15;
  static constexpr int SOUND_CLIP_COMMON_STAY_SWITCH_PULL = 16;
  static constexpr int SOUND_CLIP_COMMON_TRAP_HIT = 17;
  static constexpr int SOUND_CLIP_COMMON_WOOD_TRAP_ON = 18;
  static constexpr int SOUND_CLIP_COMMON_GATE_OPEN_AND_CLOSE = 19;
  static constexpr int SOUND_CLIP_COMMON_ENEMY_JUMP = 20;
  /// Every button of the menus and popups plays this when pressed.
  static constexpr int SOUND_CLIP_COMMON_BUTTON_CLICK = 21;

  // ---- music ids (index into the "BGM" folder) ---------------------------------------------------------------
  static constexpr int BGM_CLIP_MAIN_SCENE = 0;
  static constexpr int BGM_CLIP_DUNGEON_0 = 1;
  static constexpr int BGM_CLIP_DUNGEON_1 = 2;
  static constexpr int BGM_CLIP_STORY_PROLOGUE = 3;

  // ---- vibration pattern ids ------------------------------------------------------------------------------------
  static constexpr int VIBRATION_1 = 0;
  static constexpr int VIBRATION_2 = 1;
  static constexpr int VIBRATION_3 = 2;
  static constexpr int VIBRATION_4 = 3;
  static constexpr int VIBRATION_5 = 4;
};

}  // namespace game
