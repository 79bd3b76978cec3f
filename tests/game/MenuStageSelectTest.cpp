// The stage list: the three stage states, the stone pictures, the early
// opening's cool-down and popup, the reward, and the taps on stages.
#include <string>
#include <vector>

#include "MenuTestFixture.h"
#include "ThinnedStageMaps.h"
#include "engine/io/Resources.h"
#include "game/menu/MainStageButton.h"
#include "game/menu/StageSelectScene.h"
#include "game/play/StageScene.h"
#include "game/services/LocalizedManager.h"

namespace {

using game::Const;
using game::MainStageButton;
using gametest::MenuTest;

const std::string kList = "StageSelectUICanvas/frame/ui_group/stage_group/panel/scroll_panel/";
const std::string kPopup = "StageSelectUICanvas/frame/ui_group/reward_popup/bg/";

// Two numberings meet here: `id` counts stages from 0, as the save and btnStages do, and `shown`
// counts from 1, as the object names and labels do. Id 43 is therefore stage_44.
class MenuStageSelectTest : public MenuTest {
 protected:
  // The rules of the list are tried as if every stage had a map (the first one's).
  void SetUp() override {
    MenuTest::SetUp();
    game::StageScene::SetStageLayoutOverride("Prefabs/Dungeon/0/D_0_S_0");
  }
  void TearDown() override {
    // Set through a static call, the override would otherwise stay in force for the next test.
    game::StageScene::SetStageLayoutOverride("");
    MenuTest::TearDown();
  }
  /// Starts on a save with dungeon 0 at `nextStageID` and enters its list.
  void EnterList(int nextStageID, nlohmann::json dungeon0 = nlohmann::json::object()) {
    // dungeon0 is the caller's copy with any extra fields, such as stones and clears; these three
    // fields are overwritten whatever it held.
    dungeon0["dungeonID"] = 0;
    dungeon0["isOpened"] = true;
    dungeon0["nextStageID"] = nextStageID;
    // The prologue is marked as seen, or its popup would open over the home screen before the tap
    // on the dungeon.
    nlohmann::json user = {{"isSeePrologue", true},
                           {"dungeonDatas", {dungeon0, {{"dungeonID", 1}, {"isOpened", false}}}}};
    Store(Const::DUNGEON_USER_DATA_SAVE_KEY, user.dump());
    StartGame();
    Click("MainUICanvas/frame/ui_group/dungeon_group/scroll_view/scroll_panel/dungeon_0", 20);
    ASSERT_TRUE(Loaded(Const::SCENE_MAIN_STAGE_SELECT_KEY));
  }
  // Valid only while the list scene is loaded, so call it, and the helpers built on it, after
  // EnterList.
  game::StageSelectScene& list() { return *Component<game::StageSelectScene>("StageSelectScene"); }
  MainStageButton& stage(int id) { return *list().btnStages[size_t(id)].Get(); }
  std::string Stage(int shown) { return kList + "stage_" + std::to_string(shown) + "/"; }
  /// What stage `shown` (1-based) shows: "open", "reward" or "locked".
  std::string StateOf(int shown) {
    bool play = Active(Stage(shown) + "btn_stage"), reward = Active(Stage(shown) + "btn_reward"),
         lock = Active(Stage(shown) + "lock_group");
    // A state is named only when exactly one of the three parts is active. Any other mix gives
    // "mixed", which matches no expected state and so fails the check.
    if (play && !reward && !lock) return "open";
    if (reward && !play && !lock) return "reward";
    if (lock && !play && !reward) return "locked";
    return "mixed";
  }
  // Reads the text field itself, so it answers even while the timer is hidden; TimerShown tells
  // whether it can be seen.
  std::string Timer(int shown) { return stage(shown - 1).rewardTimerText->text; }
  bool TimerShown(int shown) { return Active(Stage(shown) + "btn_reward/reward_timer_text"); }
  bool RewardInteractable(int shown) { return stage(shown - 1).btnReward->interactable(); }
  // The expected text comes from the game's own table in the current language, so the tests hold
  // no wording of their own.
  std::string Text(int id) {
    auto& m = game::LocalizedManager::Instance();
    return m.GetLocalizedTextData(id, m.GetSystemLanguage());
  }
};

}  // namespace

TEST_F(MenuStageSelectTest, TheListHoldsAHundredButtonsInStageOrder) {
  EnterList(0);
  ASSERT_EQ(list().btnStages.size(), 100u);
  for (int id : {0, 1, 41, 99}) {
    EXPECT_EQ(stage(id).stageID, id);
    EXPECT_EQ(stage(id).stageNumText->text, std::to_string(id + 1));
    // Stage() ends in a slash for appending children; cutting it off gives the path of the button
    // object itself.
    EXPECT_EQ(&stage(id).gameObject(), Find(Stage(id + 1).substr(0, Stage(id + 1).size() - 1)));
  }
  EXPECT_EQ(TextAt("StageSelectUICanvas/frame/ui_group/title_text"), Text(0));
  EXPECT_EQ(TextAt("StageSelectUICanvas/frame/ui_group/count_group/clear_count/count"), "0/100");
  EXPECT_EQ(TextAt("StageSelectUICanvas/frame/ui_group/count_group/stone_count/count"), "0/300");
  EXPECT_FALSE(Active("StageSelectUICanvas/frame/ui_group/reward_popup"));
}

TEST_F(MenuStageSelectTest, WithNextStageFortyTwoStagesUpToFortyThreeAreOpen) {
  EnterList(42);
  struct Case {
    int shown;
    const char* state;
  };
  // nextStageID 42 is an id, so ids 0 to 42 are open, which are stages 1 to 43. Id 43, stage 44,
  // is the one that can be opened early, and the rest are locked.
  for (Case c : {Case{1, "open"}, Case{2, "open"}, Case{42, "open"}, Case{43, "open"}, Case{44, "reward"},
                 Case{45, "locked"}, Case{100, "locked"}}) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(StateOf(c.shown), c.state);
  }
  // The three counts add up to 43 + 1 + 56 = 100, so no stage can be in the "mixed" state.
  int open = 0, reward = 0, locked = 0;
  for (int shown = 1; shown <= 100; ++shown) {
    std::string s = StateOf(shown);
    open += s == "open";
    reward += s == "reward";
    locked += s == "locked";
  }
  EXPECT_EQ(open, 43);
  EXPECT_EQ(reward, 1);
  EXPECT_EQ(locked, 56);
  EXPECT_FALSE(RewardInteractable(44)) << "the cool-down runs from the first start";
  EXPECT_EQ(stage(43).stoneCountImage->sprite, list().stone0);
}

TEST_F(MenuStageSelectTest, StonePicturesAndBackgroundsFollowTheBestStonesAndClears) {
  nlohmann::json d;
  d["stageStones"] = std::vector<int>(100, 0);
  d["stageClears"] = std::vector<bool>(100, false);
  d["stageStones"][0] = 3;
  d["stageClears"][0] = true;
  d["stageStones"][1] = 1;
  d["stageClears"][1] = true;
  d["stageStones"][2] = 2;
  d["stageClears"][2] = true;
  d["stageStones"][4] = 7;  // out of range: read as the three a stage can hold
  d["stageClears"][4] = true;
  d["stageStones"][6] = 2;  // locked stages show no stones whatever is stored
  // With nextStageID 5, ids 0 to 5 are open and id 6 comes right after them, so its two stored
  // stones must not show.
  EnterList(5, d);
  auto& l = list();
  struct Case {
    int id;
    std::shared_ptr<engine::Sprite> stones, bg;
  };
  // Background 1 goes with a cleared stage and 0 with one not cleared. Id 3 is open but not
  // cleared, so it takes background 0 and the empty stones.
  for (const Case& c : {Case{0, l.stone3, l.btnStageBgs[1]}, Case{1, l.stone1, l.btnStageBgs[1]},
                        Case{2, l.stone2, l.btnStageBgs[1]}, Case{3, l.stone0, l.btnStageBgs[0]},
                        Case{4, l.stone3, l.btnStageBgs[1]}, Case{6, l.stone0, l.btnStageBgs[0]}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(stage(c.id).stoneCountImage->sprite, c.stones);
    EXPECT_EQ(stage(c.id).stageBg->sprite, c.bg);
  }
  // Guards the checks above: if the pictures had failed to load and were both null, they would
  // match each other and prove nothing.
  EXPECT_NE(l.stone0, l.stone3);
}

TEST_F(MenuStageSelectTest, TheCoolDownCountsDownAndThenOpensTheRewardButton) {
  EnterList(0);
  // The cool-down started when the records were made, at the test clock's start.
  h->Step(1);
  EXPECT_EQ(Timer(2), "05:00");
  platform.clock->Advance(1);
  // The test clock is moved separately from the frames, so some frames must run before the new
  // time shows in the text.
  h->Step(7);
  EXPECT_EQ(Timer(2), "04:59");
  EXPECT_TRUE(TimerShown(2));
  EXPECT_FALSE(RewardInteractable(2));
  // 299.5 s have now passed and half a second is left. It is rounded up to 00:01, so the text does
  // not reach zero before the button opens.
  platform.clock->Advance(298.5);
  h->Step(7);
  EXPECT_EQ(Timer(2), "00:01");
  // 300.5 s in total, past the end of the cool-down.
  platform.clock->Advance(1);
  h->Step(7);
  EXPECT_FALSE(TimerShown(2));
  EXPECT_TRUE(RewardInteractable(2));
}

TEST_F(MenuStageSelectTest, AClockMovedMoreThanADayOpensAtOnceAndOneSetBackCountsFromFurther) {
  EnterList(0);
  platform.clock->Advance(24 * 3600 + 1);
  h->Step(7);
  EXPECT_TRUE(RewardInteractable(2));
  EXPECT_FALSE(TimerShown(2));

  // Starts a second, fresh game within the same test. The pair must stay in this order, and the
  // framework's own TearDown then closes this second game.
  TearDown();
  SetUp();
  EnterList(0);
  // 100 s backwards adds to the full cool-down: 300 + 100 = 400 s, which is 06:40.
  platform.clock->Advance(-100);
  h->Step(7);
  EXPECT_EQ(Timer(2), "06:40");
  EXPECT_FALSE(RewardInteractable(2));
}

TEST_F(MenuStageSelectTest, AWatchedVideoOpensTheStageAndRestartsTheCountDown) {
  EnterList(0);
  platform.clock->Advance(301);
  h->Step(7);
  ASSERT_TRUE(RewardInteractable(2));

  Click(Stage(2) + "btn_reward");
  ASSERT_TRUE(Active("StageSelectUICanvas/frame/ui_group/reward_popup"));
  EXPECT_EQ(TextAt(kPopup + "title_text"), Text(7));
  std::string info = TextAt(kPopup + "info_text");
  // The message must name stage 2, with its placeholder filled in.
  EXPECT_NE(info.find('2'), std::string::npos) << info;
  EXPECT_EQ(info.find("{0}"), std::string::npos) << info;

  // Cancelling shows no video and leaves the stage as it was, so the same button can be tapped
  // again below.
  Click(kPopup + "btn_cancel");
  EXPECT_FALSE(Active("StageSelectUICanvas/frame/ui_group/reward_popup"));
  EXPECT_TRUE(platform.ads->shown.empty());

  Click(Stage(2) + "btn_reward");
  Click(kPopup + "btn_confirm", 3);
  EXPECT_FALSE(Active("StageSelectUICanvas/frame/ui_group/reward_popup"));
  ASSERT_EQ(platform.ads->shown.size(), 1u);
  // Progress goes from 0 to 1 and is read from the save, so the opened stage would survive a
  // restart.
  EXPECT_EQ(OnDisk(Const::DUNGEON_USER_DATA_SAVE_KEY)["dungeonDatas"][0]["nextStageID"], 1);
  EXPECT_EQ(StateOf(2), "open");
  EXPECT_EQ(StateOf(3), "reward");
  EXPECT_EQ(StateOf(4), "locked");
  // Stage 3 has taken over the reward state with a full new cool-down, not what was left of the
  // old one.
  EXPECT_EQ(Timer(3), "05:00");
  EXPECT_FALSE(RewardInteractable(3));
  EXPECT_EQ(stage(1).stoneCountImage->sprite, list().stone0) << "opened, not cleared";
  EXPECT_EQ(stage(1).stageBg->sprite, list().btnStageBgs[0]);

  // The opened stage's old count-down ends with its state.
  EXPECT_FALSE(stage(1).timerRoutine.IsRunning());
  // Lets more frames run: a count-down left over on stage 2 could bring its button back, while the
  // one on stage 3 must go on to 04:58.
  platform.clock->Advance(2);
  h->Step(12);
  EXPECT_FALSE(Active(Stage(2) + "btn_reward"));
  EXPECT_EQ(Timer(3), "04:58");
}

TEST_F(MenuStageSelectTest, NoVideoReadyChangesNothing) {
  EnterList(0);
  platform.clock->Advance(301);
  h->Step(7);
  // Set after the cool-down has ended, so that the missing video is the only thing that stops the
  // opening.
  platform.ads->ready = false;
  Click(Stage(2) + "btn_reward");
  Click(kPopup + "btn_confirm", 5);
  EXPECT_TRUE(platform.ads->shown.empty());
  EXPECT_EQ(StateOf(2), "reward");
  // The cool-down does not restart either, so the player can try again straight away.
  EXPECT_TRUE(RewardInteractable(2));
  EXPECT_EQ(gm().GetUserData()->Dungeon(0)->nextStageID, 0);
}

TEST_F(MenuStageSelectTest, AfterTheVideoWithNextStageNinetyNineEveryStageIsOpen) {
  // 99 is the last id, so no stage is left to open early.
  EnterList(99);
  EXPECT_EQ(StateOf(100), "open") << "99 already opens every stage";
  // With no reward button on the list to tap, the end of the video is reported to the manager
  // directly.
  gm().SetRewardAdsPlay(&list());
  h->Step(3);
  // 100 is one past the last id; the list has to refresh with it and still show each stage checked
  // below as open.
  EXPECT_EQ(gm().GetUserData()->Dungeon(0)->nextStageID, 100);
  for (int shown : {1, 99, 100}) EXPECT_EQ(StateOf(shown), "open");
}

TEST_F(MenuStageSelectTest, TappingStagesTwiceQuicklyLoadsTheFirstStageOnce) {
  int builds = 0;
  // Puts a counting builder in the stage scene's place, so a second load would show as a second
  // build. It must be registered before the first tap.
  scenes().Register(Const::SCENE_STAGE_KEY, [&builds](engine::Scene&) { ++builds; });
  EnterList(5);
  // With no extra frames after this tap, the next one arrives while the first stage is still being
  // loaded.
  Click(Stage(2) + "btn_stage", 0);
  Click(Stage(4) + "btn_stage", 20);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(gm().GetCurrentStageID(), 1) << "the second tap does not swap the stage being loaded";
  EXPECT_TRUE(Loaded(Const::SCENE_STAGE_KEY));
}

TEST_F(MenuStageSelectTest, LockedAndCoolingStagesDoNotStartAndBackReturnsHome) {
  int builds = 0;
  scenes().Register(Const::SCENE_STAGE_KEY, [&builds](engine::Scene&) { ++builds; });
  EnterList(0);
  Click(Stage(3), 20);
  // Stage 2 is next in line, but its cool-down has only just begun.
  Click(Stage(2), 20);
  EXPECT_EQ(builds, 0);
  EXPECT_FALSE(Active("StageSelectUICanvas/frame/ui_group/reward_popup")) << "the button waits for the cool-down";

  // Marks the end of the trace, so that only sounds from the tap on the back button are compared.
  size_t mark = trace.size();
  Click("StageSelectUICanvas/frame/ui_group/btn_back", 20);
  EXPECT_EQ(SoundsSince(mark), (std::vector<int>{Const::SOUND_CLIP_COMMON_BUTTON_CLICK}));
  EXPECT_TRUE(Loaded(Const::SCENE_MAIN_KEY));
  EXPECT_FALSE(Loaded(Const::SCENE_MAIN_STAGE_SELECT_KEY));
}

TEST_F(MenuStageSelectTest, EnteringTheListPlaysTheMainMusic) {
  EnterList(0);
  auto music = Events("music");
  ASSERT_FALSE(music.empty());
  // Only the latest request counts, since start-up may have asked for music before the list
  // opened.
  EXPECT_EQ(music.back()["id"], Const::BGM_CLIP_MAIN_SCENE);
}

// The game's assets with only some of the catacombs' maps, made the resource roots.
class ThinnedCatacombs {
 public:
  // The old roots are saved before they are replaced. The cache is emptied afterwards, or assets
  // already loaded from the full set would still be found.
  explicit ThinnedCatacombs(const std::vector<int>& kept) : maps_("stage_list", 0, kept) {
    saved_ = engine::Resources::roots();
    engine::Resources::SetRoots(maps_.Roots());
    engine::Resources::Clear();
  }
  ~ThinnedCatacombs() {
    // Empties the cache of the thinned set before the old roots return. This body runs before
    // maps_ is destroyed, so the roots stop pointing at it in time.
    engine::Resources::Clear();
    engine::Resources::SetRoots(saved_);
  }
  // The roots are shared by the whole process, and a copy would restore them a second time.
  ThinnedCatacombs(const ThinnedCatacombs&) = delete;
  ThinnedCatacombs& operator=(const ThinnedCatacombs&) = delete;

 private:
  test::ThinnedStageMaps maps_;
  std::vector<std::string> saved_;
};

TEST_F(MenuStageSelectTest, StagesWithoutAMapShowLockedAndNoVideoOpensThem) {
  // Only the game's own maps, and of the catacombs only 0-9 and 12: a stage
  // whose map is missing shows locked wherever it lies, even inside the
  // player's progress, and a stage past the gap with its map still opens.
  game::StageScene::SetStageLayoutOverride("");
  // These are ids: 0 to 9 and 12 are the stages shown as 1 to 10 and 13.
  std::vector<int> kept = {12};
  for (int k = 0; k < 10; ++k) kept.push_back(k);
  // Made before EnterList so that the list is built from the thinned maps, and kept until the test
  // body ends.
  ThinnedCatacombs install(kept);
  // Checks the setup itself first: id 12 has its map and id 10 has none.
  ASSERT_TRUE(game::StageScene::IsStageAvailable(0, 12));
  ASSERT_FALSE(game::StageScene::IsStageAvailable(0, 10));
  // Progress alone would open ids 0 to 15. Stages 11, 12, 14, 15 and 16 lie within that range, so
  // only their missing maps can lock them.
  EnterList(15);
  for (int shown = 1; shown <= 10; ++shown) EXPECT_EQ(StateOf(shown), "open") << shown;
  for (int shown : {11, 12, 14, 15, 16, 50, 100}) EXPECT_EQ(StateOf(shown), "locked") << shown;
  EXPECT_EQ(StateOf(13), "open");
  // Twenty frames give a wrongly started load time to finish before the check.
  Click(Stage(11), 20);
  EXPECT_FALSE(Loaded(Const::SCENE_STAGE_KEY));
  Click(Stage(12), 20);
  EXPECT_FALSE(Loaded(Const::SCENE_STAGE_KEY));
}

TEST_F(MenuStageSelectTest, LockedStagesShowTheEmptyStonesBesideTheLock) {
  // Ids 0 to 3 are open and stage 5 waits for its video, so stage 6 is the first locked one.
  EnterList(3);
  for (int shown : {6, 50, 100}) {
    SCOPED_TRACE(shown);
    ASSERT_EQ(StateOf(shown), "locked");
    EXPECT_TRUE(Active(Stage(shown) + "stone_count"));
    EXPECT_EQ(stage(shown - 1).stoneCountImage->sprite, list().stone0);
  }
  EXPECT_TRUE(Active(Stage(4) + "stone_count")) << "an open stage shows its best stones";
}
