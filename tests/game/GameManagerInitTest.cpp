// Start-up: the loading screen's bar sequence, the records read in order, the
// prologue on a first start, and the short path of later visits.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingScene.h"

using game::Const;

namespace {

// Runs start-up against the real game scenes and reads the result from the trace. OpenMainScene
// drives the frames, then Percents and SavedKeys pull the bar steps and the record writes out of
// the events in the order they happened.
class GameManagerInitTest : public gametest::GameTest {
 protected:
  // The base set-up comes first, since the lines after it use `h`. Scenes must be registered
  // before a test loads one. The story popup gets an empty builder, so the prologue opens as a
  // bare scene and a test has to end it through SetPrologueCompleted.
  void SetUp() override {
    GameTest::SetUp();
    h->engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Options{true, 31}));
    game::RegisterGameScenes(h->engine.scenes());
    h->engine.scenes().Register(Const::POPUP_STORY_KEY, [](engine::Scene&) {});
  }
  // The default 120 frames are 2 s, well past the 0.9 s the loading screen stays, so start-up has
  // settled when this returns.
  void OpenMainScene(int frames = 120) {
    h->engine.scenes().LoadSceneNow(Const::SCENE_MAIN_KEY, engine::LoadMode::Single);
    h->Step(frames);
  }
  // Values are in tenths of a percent: 1000 is a full bar.
  std::vector<int> Percents() const {
    std::vector<int> p;
    for (auto& e : Events("loading")) p.push_back(e["percent"]);
    return p;
  }
  // Keeps repeats and order, so comparing with a list also proves that nothing else was saved.
  std::vector<std::string> SavedKeys() const {
    std::vector<std::string> keys;
    for (auto& e : Events("save")) keys.push_back(e["key"]);
    return keys;
  }
  bool Loaded(const char* scene) { return h->engine.scenes().IsLoaded(scene); }
};

}  // namespace

// The store is empty here, so each of the five records is created with defaults and saved, and the
// prologue counts as unseen.
TEST_F(GameManagerInitTest, AFirstStartShowsTheBarInOrderAndOpensThePrologue) {
  OpenMainScene();
  EXPECT_EQ(Percents(), (std::vector<int>{0, 100, 200, 300, 400, 600, 800, 1000}));
  EXPECT_EQ(SavedKeys(), (std::vector<std::string>{"SetupSaveData", "UserDungeonSaveData", "UserTimeSaveData",
                                                   "RewardTimeSaveData", "MiniMapSaveData"}));
  EXPECT_TRUE(Loaded(Const::POPUP_STORY_KEY));
  EXPECT_FALSE(Loaded(Const::SCENE_LOADING_KEY));
  EXPECT_EQ(gm().GetStoryData().first, game::StoryType::Prologue);
  EXPECT_EQ(gm().GetStoryData().second, -1);
  EXPECT_TRUE(Events("music").empty()) << "the main music waits for the prologue to close";
  // The flag means that the first start is finished; it stays false while the prologue is open,
  // even though the loading screen has gone.
  EXPECT_FALSE(gm().DumpState()["isFirstInit"]);

  // The popup scene is empty, so the test makes the call that ends the prologue. Only then do the
  // music and the flag follow.
  gm().SetPrologueCompleted();
  h->Step(2);
  auto music = Events("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["id"], Const::BGM_CLIP_MAIN_SCENE);
  EXPECT_TRUE(gm().DumpState()["isFirstInit"]);
  EXPECT_TRUE(OnDisk("UserDungeonSaveData")["isSeePrologue"]);
}

TEST_F(GameManagerInitTest, RecordsAreReadBeforeTheirBarStepAndSoundAfterAllOfThem) {
  OpenMainScene();
  // Each record's save comes before the bar step that follows it.
  auto index = [this](const char* ev, const char* field, nlohmann::ordered_json v) {
    for (size_t i = 0; i < trace.size(); ++i)
      if (trace[i]["ev"] == ev && trace[i][field] == v) return i;
    // A save that is missing from the trace yields the trace's size. That is not less than any
    // index, so the checks below fail instead of passing unnoticed.
    return trace.size();
  };
  EXPECT_LT(index("save", "key", "SetupSaveData"), index("loading", "percent", 100));
  EXPECT_LT(index("save", "key", "UserDungeonSaveData"), index("loading", "percent", 200));
  EXPECT_LT(index("save", "key", "UserTimeSaveData"), index("loading", "percent", 300));
  EXPECT_LT(index("save", "key", "RewardTimeSaveData"), index("loading", "percent", 400));
  EXPECT_LT(index("save", "key", "MiniMapSaveData"), index("loading", "percent", 600));
  EXPECT_EQ(platform.ads->initializedWith.size(), 1u);
}

TEST_F(GameManagerInitTest, ASeenPrologueIsNotShownAndTheMainMusicPlaysAtTheEnd) {
  // Stored before the main scene opens, because start-up reads the records while the bar runs. Two
  // dungeon entries keep the record from being completed with a second one.
  Store("UserDungeonSaveData", R"({"isSeePrologue":true,"dungeonDatas":[{"dungeonID":0},{"dungeonID":1}]})");
  OpenMainScene();
  EXPECT_FALSE(Loaded(Const::POPUP_STORY_KEY));
  EXPECT_FALSE(Loaded(Const::SCENE_LOADING_KEY));
  auto music = Events("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["id"], 0);
  EXPECT_TRUE(gm().DumpState()["isFirstInit"]);
}

TEST_F(GameManagerInitTest, ALaterVisitOnlySetsTheMainSceneUpAgain) {
  Store("UserDungeonSaveData", R"({"isSeePrologue":true,"dungeonDatas":[{"dungeonID":0},{"dungeonID":1}]})");
  OpenMainScene();
  // Drops the events of the first visit, so the empty lists below speak of the second one alone.
  trace.clear();
  OpenMainScene(10);
  EXPECT_TRUE(Percents().empty());
  EXPECT_TRUE(SavedKeys().empty());
  EXPECT_FALSE(Loaded(Const::SCENE_LOADING_KEY));
  // The Single load replaced the old scenes and no loading screen or popup was added on top.
  EXPECT_EQ(h->engine.scenes().scenes().size(), 1u);
}

TEST_F(GameManagerInitTest, TheFirstStartKeepsTheScreenAwakeOnce) {
  Store("UserDungeonSaveData", R"({"isSeePrologue":true,"dungeonDatas":[{"dungeonID":0},{"dungeonID":1}]})");
  OpenMainScene();
  // Comparing the whole list checks both the value and the count: one request, and it was for
  // staying awake.
  EXPECT_EQ(platform.screenAwake->requests, std::vector<bool>{true});
  OpenMainScene(10);
  EXPECT_EQ(platform.screenAwake->requests, std::vector<bool>{true}) << "a later visit asks nothing again";
}

// The loading screen stays its designed 0.9 s from the frame after it first
// showed, whatever the frames' pace: a long frame building the home screen, or
// waits that end late on frame boundaries, must not add to it.
struct LoadingPace {
  const char* name;
  float opening;  // the first frames' length, the home screen built behind the loading screen
  float rest;     // every later frame's length
};

class LoadingPaceTest : public GameManagerInitTest, public ::testing::WithParamInterface<LoadingPace> {};

TEST_P(LoadingPaceTest, TheLoadingScreenStaysItsDesignedTimeAndNoLonger) {
  const LoadingPace& p = GetParam();
  Store("UserDungeonSaveData", R"({"isSeePrologue":true,"dungeonDatas":[{"dungeonID":0},{"dungeonID":1}]})");
  h->engine.scenes().LoadSceneNow(Const::SCENE_MAIN_KEY, engine::LoadMode::Single);
  double openedAt = -1, closedAt = -1;
  // The cap of 400 frames ends the loop when the screen fails to open or close; the two asserts
  // after it then tell which.
  for (int frame = 0; frame < 400 && closedAt < 0; ++frame) {
    // Frame is called directly because each frame needs its own length: the first three take
    // `opening`, the later ones `rest`.
    h->engine.Frame(frame < 3 ? p.opening : p.rest);
    const double now = h->engine.time().time;
    // Both times are read after a frame has run, so each is a frame boundary and their difference
    // is a whole number of frames.
    if (openedAt < 0 && gm().DumpState()["isLoadingOpened"]) openedAt = now;
    if (openedAt >= 0 && !Loaded(Const::SCENE_LOADING_KEY)) closedAt = now;
  }
  ASSERT_GE(openedAt, 0) << "the loading screen never opened";
  ASSERT_GE(closedAt, 0) << "the loading screen never closed";
  const double shown = closedAt - openedAt, designed = 0.9;
  EXPECT_GE(shown, designed - 1e-6);
  // Closing can only fall on a frame boundary, so one frame of lateness is allowed. At 1/45 s, 0.9
  // s is 40.5 frames; the screen closes after 41, at about 0.911 s, under the limit of 0.922 s.
  // Waits that each rounded up on their own would go over it.
  EXPECT_LE(shown, designed + p.rest + 1e-6) << "lateness added up over the bar's steps";
  EXPECT_EQ(Percents(), (std::vector<int>{0, 100, 200, 300, 400, 600, 800, 1000}));
}

INSTANTIATE_TEST_SUITE_P(Paces, LoadingPaceTest,
                         ::testing::Values(LoadingPace{"Steady60", 1.f / 60, 1.f / 60},
                                           LoadingPace{"Uneven45", 1.f / 45, 1.f / 45},
                                           LoadingPace{"Uneven70", 1.f / 70, 1.f / 70},
                                           LoadingPace{"LongHomeScreenFrame", 0.09f, 1.f / 60}),
                         [](const ::testing::TestParamInfo<LoadingPace>& i) { return std::string(i.param.name); });

TEST_F(GameManagerInitTest, TheLoadingBarSlidesByTenthsOfAPercent) {
  h->engine.scenes().LoadSceneNow(Const::SCENE_LOADING_KEY, engine::LoadMode::Additive);
  h->Step(1);
  auto* loading = h->engine.scenes()
                      .GetSceneByName(Const::SCENE_LOADING_KEY)
                      ->Find("LoadingScene")
                      ->GetComponent<game::LoadingScene>();
  ASSERT_NE(loading, nullptr);
  loading->LoadingSceneInit("a tip\nin two lines", engine::Language::English);
  EXPECT_EQ(loading->textHelp->text, "a tip\nin two lines");
  const float w = loading->width;
  EXPECT_FLOAT_EQ(w, 720.0f);
  struct Case {
    int percent;
    float x;
  };
  // The position is (percent / 1000 - 1) times the width, held at 0 from above but not from below.
  // With a width of 720, 500 gives -360, 1500 stays at 0 and -200 gives -864.
  for (Case c : {Case{0, -w}, Case{500, -w / 2}, Case{1000, 0}, Case{1500, 0}, Case{-200, -1.2f * w}}) {
    loading->SetLoadingPercent(c.percent);
    EXPECT_FLOAT_EQ(loading->gaugeRt->anchoredPosition().x, c.x) << c.percent;
  }
}

TEST_F(GameManagerInitTest, TheEntrySceneAddsTheBannerAndTheMainScene) {
  h->engine.scenes().LoadSceneNow(Const::SCENE_INTRO_KEY, engine::LoadMode::Single);
  h->Step(2);
  EXPECT_TRUE(Loaded(Const::SCENE_BANNER_KEY));
  EXPECT_TRUE(Loaded(Const::SCENE_MAIN_KEY));
}

TEST_F(GameManagerInitTest, StartUpEndsEvenWhenTheProloguePopupIsMissing) {
  // A fresh engine without the story popup scene: start-up must not wait for good.
  h.reset();
  // The new engine has none of what SetUp did, so the platform, the trace listener, the audio
  // system and the scenes are all set up again.
  h = std::make_unique<test::Harness>();
  platform = engine::Platform::InstallForTest(h->engine);
  h->engine.trace().SetListener([this](const nlohmann::ordered_json& l) { trace.push_back(l); });
  h->engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Options{true, 31}));
  game::RegisterGameScenes(h->engine.scenes());
  // Comes after RegisterGameScenes, so the popup is missing whether or not that call registered
  // it.
  h->engine.scenes().Unregister(Const::POPUP_STORY_KEY);
  // Clears stored records, so this is a first start that wants to show the prologue.
  std::filesystem::remove_all(dir);
  test::LogCapture log;
  OpenMainScene();
  EXPECT_TRUE(gm().DumpState()["isFirstInit"]);
  // A prologue that could not be shown is not marked as seen, while the music plays and start-up
  // finishes without it.
  EXPECT_FALSE(gm().GetUserData()->isSeePrologue);
  EXPECT_EQ(Events("music").size(), 1u);
  EXPECT_TRUE(log.Contains("StoryPopupScene"));
}
