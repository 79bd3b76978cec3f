// The menus as the player meets them: the real binary, headless, from an
// empty save folder with a fixed clock; taps by object path, and what the
// screens showed read from the trace ("menu.*" lines) and the state dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "RunGame.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

// Every run gets its time from this constant or the later one through --clock, so the count-down
// texts can be compared with fixed values.
const std::string kClock = "2025-01-02T03:04:05Z";
// Six minutes later: the first start's cool-down is over.
const std::string kClockLater = "2025-01-02T03:10:05Z";
// A tap names its target as the scene, a colon, then the object's path inside that scene.
const std::string kCard0 = "MainScene:MainUICanvas/frame/ui_group/dungeon_group/scroll_view/scroll_panel/dungeon_0";
// Ends in a slash so that a test can append the button. Button names count from 1 while ids in the
// trace and the records count from 0: stage_2/btn_reward belongs to the stage reported as 1.
const std::string kList = "StageSelectScene:StageSelectUICanvas/frame/ui_group/stage_group/panel/scroll_panel/";
const std::string kRewardPopup = "StageSelectScene:StageSelectUICanvas/frame/ui_group/reward_popup/bg/";

// The stream is a temporary, so it is flushed and closed at the end of its statement. The text is
// therefore on disk before the path is handed to the game.
std::filesystem::path WriteInput(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
  auto path = dir / name;
  std::ofstream(path) << text;
  return path;
}

// The save folder is always work/save, so a second call with the same work folder carries on from
// what the first one saved. A test that wants another first start has to delete that folder in
// between.
scenario::GameRun Play(const std::filesystem::path& work, const std::string& clock, int frames,
                       const std::string& input, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--save-dir", (work / "save").string(), "--clock", clock,
                                   "--frames",   std::to_string(frames)};
  // Without input the option is left out altogether, and no input file is written.
  if (!input.empty()) {
    args.push_back("--input");
    args.push_back(WriteInput(work, "input.txt", input).string());
  }
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(args, work);
}

/// The last state each stage button showed: stage id -> option (1 open, -1 reward, 0 locked).
std::map<int, int> StageStates(const scenario::GameRun& run) {
  std::map<int, int> states;
  // Later events overwrite earlier ones, so a stage that showed -1 and then 1 ends up as 1.
  for (auto& e : run.Events("menu.stage")) states[e["stage"]] = e["option"];
  return states;
}

// Tests ask this only after checking the exit code, so a run that ended badly counts as a failure
// and not as a skip.
bool HasMenus(const scenario::GameRun& run) { return !run.Events("menu.card").empty(); }

// Keeps the order of the state dump. The tests rely on it when they read the last name as the
// scene on top.
std::vector<std::string> SceneNames(const scenario::GameRun& run) {
  std::vector<std::string> names;
  for (auto& s : run.state["scenes"]) names.push_back(s);
  return names;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

TEST(MenuScenarioTest, AFirstStartOpensThePrologueOverTheMainScene) {
  auto work = TempDir("menu_prologue");
  // No taps at all: the run stops at frame 90 with the prologue still open, which is why its
  // record must still say unseen.
  auto run = Play(work, kClock, 90, "", {"--screenshot", (work / "prologue.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  if (!HasMenus(run)) GTEST_SKIP() << "the binary does not show the menus yet";
  auto scenes = SceneNames(run);
  EXPECT_TRUE(Contains(scenes, "MainScene"));
  EXPECT_EQ(scenes.back(), "StoryPopupScene") << "the prologue is on top";
  EXPECT_FALSE(Contains(scenes, "LoadingScene"));
  auto music = run.Events("music");
  // Exactly one event, so the main music must not have started underneath the prologue.
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["id"], 3) << "the prologue's own music";
  EXPECT_EQ(run.state["records"]["UserDungeonSaveData"]["isSeePrologue"], false);
  EXPECT_TRUE(std::filesystem::exists(work / "prologue.png"));
}

TEST(MenuScenarioTest, ClosingThePrologueSavesItAndTheCardsShowANewGame) {
  auto work = TempDir("menu_cards");
  // The close button is tapped at frame 80, which leaves 60 frames for the popup to go and the
  // main scene's music and cards to appear.
  auto run = Play(work, kClock, 140, "80 click StoryPopupScene:frame/ui_group/bg/btn_popup_close\n",
                  {"--screenshot", (work / "main.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  if (!HasMenus(run)) GTEST_SKIP() << "the binary does not show the menus yet";
  EXPECT_FALSE(Contains(SceneNames(run), "StoryPopupScene"));
  EXPECT_EQ(run.state["records"]["UserDungeonSaveData"]["isSeePrologue"], true);
  EXPECT_EQ(run.state["game"]["isFirstInit"], true) << "start-up ends with the prologue";
  auto music = run.Events("music");
  ASSERT_GE(music.size(), 2u);
  EXPECT_EQ(music.back()["id"], 0) << "the main music after the prologue";

  std::map<int, json> cards;
  // Keyed by id, so a card that was reported several times counts once, with its last contents.
  for (auto& e : run.Events("menu.card")) cards[e["id"]] = e;
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]["status"], 0);
  EXPECT_EQ(cards[0]["clear"], "0/100");
  EXPECT_EQ(cards[0]["stones"], "0/300");
  EXPECT_EQ(cards[1]["status"], 1);
  // Only the number and the name are looked for, so the wording around them is free to change.
  std::string lock = cards[1]["lock"];
  EXPECT_NE(lock.find("270"), std::string::npos) << lock;
  EXPECT_NE(lock.find("Catacombs"), std::string::npos) << lock;
  EXPECT_EQ(cards[2]["status"], 2);
}

TEST(MenuScenarioTest, DungeonZeroListsStageOneOpenStageTwoCountingDownAndTheRestLocked) {
  auto work = TempDir("menu_list");
  // The card is tapped at frame 120. At about 60 frames a second the remaining 280 frames last
  // over four seconds, enough for the three or more count-down texts expected below.
  auto run = Play(work, kClock, 400,
                  "80 click StoryPopupScene:frame/ui_group/bg/btn_popup_close\n"
                  "120 click " +
                      kCard0 + "\n",
                  {"--screenshot", (work / "stage_list.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  if (!HasMenus(run)) GTEST_SKIP() << "the binary does not show the menus yet";
  EXPECT_TRUE(Contains(SceneNames(run), "StageSelectScene"));
  EXPECT_EQ(run.state["game"]["currentDungeonID"], 0);

  auto states = StageStates(run);
  // The size is checked before any lookup, because indexing a missing id would insert 0, which is
  // the same value as a locked stage.
  ASSERT_EQ(states.size(), 100u);
  EXPECT_EQ(states[0], 1);
  // The next stage carries the reward state even while its count-down is still running.
  EXPECT_EQ(states[1], -1);
  for (int id = 2; id < 100; ++id) EXPECT_EQ(states[id], 0) << id;

  // The count-down runs from the first start, in whole seconds.
  std::vector<std::string> shown;
  for (auto& e : run.Events("menu.timer")) {
    EXPECT_EQ(e["stage"], 1);
    shown.push_back(e["text"]);
  }
  ASSERT_GE(shown.size(), 3u);
  // The texts are zero-padded minutes and seconds, so comparing them as strings orders them by
  // time. The five minutes began a few seconds before the list opened, hence a first text between
  // 04:50 and 04:59.
  EXPECT_LE(shown.front(), std::string("04:59"));
  EXPECT_GE(shown.front(), std::string("04:50"));
  // Strictly falling: a text reported twice in a row would fail here.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]);
  EXPECT_TRUE(run.Events("menu.reward").empty()) << "still cooling down";
}

TEST(MenuScenarioTest, AfterTheCoolDownAWatchedVideoOpensStageTwo) {
  auto work = TempDir("menu_reward");
  // This run only closes the prologue and leaves a save made at the earlier time. The next run
  // starts from it six minutes later, past the five-minute wait.
  auto first = Play(work, kClock, 100, "80 click StoryPopupScene:frame/ui_group/bg/btn_popup_close\n");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  if (!HasMenus(first)) GTEST_SKIP() << "the binary does not show the menus yet";

  // The prologue is already saved as seen, so there is no close tap and the card can be tapped as
  // early as frame 70.
  auto run = Play(work, kClockLater, 260,
                  "70 click " + kCard0 +
                      "\n"
                      "110 click " +
                      kList +
                      "stage_2/btn_reward\n"
                      "130 click " +
                      kRewardPopup + "btn_confirm\n",
                  {"--ads", "finished", "--screenshot", (work / "reward.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  auto ready = run.Events("menu.reward");
  ASSERT_EQ(ready.size(), 1u) << "the first start's five minutes are over";
  EXPECT_EQ(ready[0]["stage"], 1);
  ASSERT_EQ(run.Events("ads").size(), 1u);
  EXPECT_EQ(run.Events("ads")[0]["result"], "finished");

  const json& dungeon = run.state["records"]["UserDungeonSaveData"]["dungeonDatas"][0];
  // Ids count from 0, so 1 means that stage 2 is now the furthest open stage.
  EXPECT_EQ(dungeon["nextStageID"], 1);
  EXPECT_EQ(dungeon["stageClears"][1], false) << "opened, not cleared";
  auto states = StageStates(run);
  EXPECT_EQ(states[1], 1) << "stage 2 is open";
  EXPECT_EQ(states[2], -1) << "stage 3 carries the reward button";
  EXPECT_EQ(states[3], 0);
  auto timers = run.Events("menu.timer");
  ASSERT_FALSE(timers.empty());
  EXPECT_EQ(timers.back()["stage"], 2);
  // The wait starts again with the reward. About 130 frames, some two seconds, remain after the
  // confirming tap, so the last text cannot have fallen far below 05:00.
  EXPECT_GE(timers.back()["text"].get<std::string>(), std::string("04:57")) << "a fresh count-down";
  bool savedRewardTime = false;
  // Other records are saved too, so one matching key anywhere in the run is enough.
  for (auto& e : run.Events("save")) savedRewardTime |= e["key"] == "RewardTimeSaveData";
  EXPECT_TRUE(savedRewardTime);
}

TEST(MenuScenarioTest, ASkippedVideoOpensNothing) {
  auto work = TempDir("menu_skipped");
  auto first = Play(work, kClock, 100, "80 click StoryPopupScene:frame/ui_group/bg/btn_popup_close\n");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  if (!HasMenus(first)) GTEST_SKIP() << "the binary does not show the menus yet";
  // The same taps as in the test of the finished video; only the --ads value and the run's length
  // differ.
  auto run = Play(work, kClockLater, 220,
                  "70 click " + kCard0 +
                      "\n"
                      "110 click " +
                      kList +
                      "stage_2/btn_reward\n"
                      "130 click " +
                      kRewardPopup + "btn_confirm\n",
                  {"--ads", "skipped"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.state["records"]["UserDungeonSaveData"]["dungeonDatas"][0]["nextStageID"], 0);
  // The reward button is still offered, so the player can try again. A stage missing from the
  // trace would read as 0 and fail.
  EXPECT_EQ(StageStates(run)[1], -1);
}

TEST(MenuScenarioTest, TheSettingsAndOtherGamesPopupsOpenAndClose) {
  auto work = TempDir("menu_popups");
  auto run = Play(work, kClock, 260,
                  "80 click StoryPopupScene:frame/ui_group/bg/btn_popup_close\n"
                  "110 click MainScene:MainUICanvas/frame/ui_group/btn_setup\n"
                  "130 click SetupPopupScene:frame/ui_group/bg/toggle_vibration\n"
                  "150 click SetupPopupScene:frame/ui_group/bg/btn_popup_close\n"
                  "170 click MainScene:MainUICanvas/frame/ui_group/btn_other_games\n"
                  "200 click OtherGamesPopupScene:frame/ui_group/bg/content/btn_download\n");
  // A tap on a button that is not there to be tapped ends the run with an error, so a zero exit
  // code also shows that each popup was open when its button was tapped.
  ASSERT_EQ(run.exitCode, 0) << run.out;
  if (!HasMenus(run)) GTEST_SKIP() << "the binary does not show the menus yet";
  // The whole record is compared: the one tap must turn vibration off and leave the sound on.
  EXPECT_EQ(run.state["records"]["SetupSaveData"], json::parse(R"({"isSound":true,"isVibration":false})"));
  auto scenes = SceneNames(run);
  EXPECT_FALSE(Contains(scenes, "SetupPopupScene"));
  EXPECT_EQ(scenes.back(), "OtherGamesPopupScene");
  auto shown = run.Events("menu.othergame");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0]["uid"], "ostrevanecairnwhistle20210104");
  auto urls = run.Events("url");
  ASSERT_EQ(urls.size(), 1u);
  // The event is searched as text, so the check does not depend on which field holds the address.
  EXPECT_NE(urls[0].dump().find("play.google.com"), std::string::npos) << urls[0].dump();
}

namespace {

/// The pointer lines of a recorded stage replay, moved `offset` frames later.
std::string ShiftedReplay(const std::filesystem::path& file, long offset) {
  std::ifstream in(file);
  std::string line, out;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    long frame;
    std::string kind;
    // Drops lines that do not start with a frame number and a word, and every kind other than the
    // three pointer ones.
    if (!(words >> frame >> kind) || (kind != "down" && kind != "move" && kind != "up")) continue;
    std::string rest;
    // The rest keeps its leading space, so none is added when the line is put together again. With
    // an offset of 170, "27 down 1 2" becomes "197 down 1 2".
    std::getline(words, rest);
    out += std::to_string(frame + offset) + " " + kind + rest + "\n";
  }
  return out;
}

// Returns -1 when nothing matches. Callers must test for that or compare with a frame known to be
// later.
long FirstFrame(const scenario::GameRun& run, const std::string& ev, const std::string& field, const json& value) {
  for (auto& e : run.trace)
    if (e.value("ev", "") == ev && e.contains(field) && e[field] == value) return e["f"];
  return -1;
}

}  // namespace

TEST(MenuScenarioTest, StageOneFromTheListClearsWithItsReplayAndNextStartsStageTwo) {
  auto replay = std::filesystem::path(LEAPSTONE_TEST_DIR) / ".." / "assets" / "Replays" / "D_0_S_0.txt";
  if (!std::filesystem::exists(replay)) GTEST_SKIP() << "no replay of stage 1";
  const std::string toStage =
      "80 click StoryPopupScene:frame/ui_group/bg/btn_popup_close\n"
      "120 click " +
      kCard0 +
      "\n"
      "160 click " +
      kList + "stage_1/btn_stage\n";
  auto work = TempDir("menu_play");
  // A first run only finds out at which frame the stage scene loads. The later runs use the same
  // clock and the same opening taps, so that frame holds for them too.
  auto nav = Play(work, kClock, 200, toStage);
  ASSERT_EQ(nav.exitCode, 0) << nav.out;
  if (!HasMenus(nav)) GTEST_SKIP() << "the binary does not show the menus yet";
  long stageFrame = FirstFrame(nav, "scene.load", "name", "StageScene");
  if (stageFrame < 0) GTEST_SKIP() << "the stage scene is not there yet";
  EXPECT_EQ(nav.state["game"]["currentStageID"], 0);

  // The replay's frames count from the stage scene's first frame.
  std::string played = toStage + ShiftedReplay(replay, stageFrame);
  // The script begins by closing the prologue, which shows only on a first start. With the old
  // save kept, that tap would find no popup.
  std::filesystem::remove_all(work / "save");
  auto clear = Play(work, kClock, int(stageFrame) + 1200, played);
  ASSERT_EQ(clear.exitCode, 0) << clear.out;
  long clearFrame = FirstFrame(clear, "status", "value", "Clear");
  // Also fails when the stage was never cleared, since the frame is then -1.
  ASSERT_GT(clearFrame, stageFrame) << "the replay clears stage 1 when played from the list";
  const json& dungeon = clear.state["records"]["UserDungeonSaveData"]["dungeonDatas"][0];
  EXPECT_EQ(dungeon["stageClears"][0], true);
  EXPECT_EQ(dungeon["nextStageID"], 1) << "stage 2 is open";

  std::filesystem::remove_all(work / "save");
  // Leaves 150 frames after the clear for the popup to be up before its next button is tapped.
  long nextAt = clearFrame + 150;
  auto next = Play(work, kClock, int(nextAt) + 120,
                   played + std::to_string(nextAt) + " click StageScene:StageUICanvas/StageClearPopup/panel/btn_next\n",
                   {"--screenshot", (work / "stage_2.png").string()});
  ASSERT_EQ(next.exitCode, 0) << next.out;
  EXPECT_EQ(next.state["game"]["currentStageID"], 1) << "next starts stage 2";
  EXPECT_EQ(next.state["game"]["currentPlayStatusType"], "Play");
  long playAgain = -1;
  // Stage 1 reports Play as well, so only events after the tap on next count.
  for (auto& e : next.trace)
    if (e["ev"] == "status" && e["value"] == "Play" && e["f"] > nextAt) playAgain = e["f"];
  EXPECT_GT(playAgain, nextAt);
}

TEST(MenuScenarioTest, AProgressRecordWithFiftyStageEntriesListsAHundredWorkingStages) {
  // Saved by a build that wrote only 50 stages per dungeon: the list still
  // shows every stage in its state, and an open stage plays.
  auto work = TempDir("menu_short_record");
  json dungeon0 = {{"dungeonID", 0},
                   {"isOpened", true},
                   {"nextStageID", 5},
                   {"totalClearCount", 5},
                   {"stageStones", std::vector<int>(50, 1)},
                   {"stageClears", std::vector<bool>(50, false)},
                   {"totalGetStones", 5}};
  // Ids 0 to 4 are cleared and nextStageID is 5, so stage 6 is open but not yet cleared.
  for (int id = 0; id < 5; ++id) dungeon0["stageClears"][size_t(id)] = true;
  json dungeon1 = dungeon0;
  dungeon1["dungeonID"] = 1;
  dungeon1["isOpened"] = false;
  // The inner braces become a JSON array because their elements are objects. Pairs that start with
  // a string would have been turned into an object instead.
  json user = {
      {"isSeePrologue", true}, {"isReview", false}, {"dungeonDatas", {dungeon0, dungeon1}}, {"lastPlayDungeon", 0}};
  std::filesystem::create_directories(work / "save");
  // The record is stored as a string of JSON inside the JSON file, hence the two dumps. The folder
  // is made first because a file stream does not create it.
  std::ofstream(work / "save" / "prefs.json") << json{{"UserDungeonSaveData", user.dump()}}.dump();

  auto run = Play(work, kClockLater, 240,
                  "100 click " + kCard0 +
                      "\n"
                      "160 click " +
                      kList + "stage_6/btn_stage\n");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  if (!HasMenus(run)) GTEST_SKIP() << "the binary does not show the menus yet";
  auto states = StageStates(run);
  ASSERT_EQ(states.size(), 100u) << "one button per stage, not one per stored entry";
  for (int id = 0; id <= 5; ++id) EXPECT_EQ(states[id], 1) << id;
  // These ids have no entry in the stored arrays and must still be listed, as locked.
  for (int id = 50; id < 100; ++id) EXPECT_EQ(states[id], 0) << id;
  EXPECT_GE(FirstFrame(run, "scene.load", "name", "StageScene"), 0) << "the open stage 6 was entered";
  EXPECT_EQ(run.state["game"]["currentStageID"], 5);
}
