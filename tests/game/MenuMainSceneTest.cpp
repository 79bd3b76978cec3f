// The home screen: the dungeon cards from the saved progress, the carousel's
// arrows, clamping, snapping and slides, and the cards' taps.
#include "MenuTestFixture.h"
#include "game/menu/MainDungeonButton.h"
#include "game/menu/MainScene.h"
#include "game/menu/MenuUi.h"
#include "game/menu/ScrollRectSnap.h"
#include "game/services/LocalizedManager.h"

namespace {

using game::Const;
using gametest::MenuTest;

// Both prefixes end in a slash so that object names can be appended directly.
const std::string kCanvas = "MainUICanvas/frame/ui_group/";
const std::string kCards = kCanvas + "dungeon_group/scroll_view/scroll_panel/";

class MenuMainSceneTest : public MenuTest {
 protected:
  game::MainScene& main() { return *Component<game::MainScene>("MainScene"); }
  game::ScrollRectSnap& snap() { return *Component<game::ScrollRectSnap>(kCanvas + "dungeon_group/scroll_view"); }
  // Valid ids are 0 to 2, one per card; the third card has no dungeon behind it.
  game::MainDungeonButton& card(int id) { return *main().btnDungeons[size_t(id)].Get(); }
  // The panel moves left as the cards advance: 0 at card 0, -560 at card 1 and -1120 at card 2.
  float PanelX() { return snap().scrollPanel->anchoredPosition().x; }
  bool LeftShown() { return Active(kCanvas + "dungeon_group/btn_left"); }
  bool RightShown() { return Active(kCanvas + "dungeon_group/btn_right"); }
  std::string Text(int id) {
    auto& m = game::LocalizedManager::Instance();
    return m.GetLocalizedTextData(id, m.GetSystemLanguage());
  }
  // Starts with the prologue already seen, so that no story popup covers the main scene. Dungeon 0
  // is open and dungeon 1 locked; lastPlayDungeon is written unchecked, which lets a test store
  // values out of range.
  void StartSeen(int lastPlayDungeon = 0) {
    nlohmann::json user = {{"isSeePrologue", true},
                           {"lastPlayDungeon", lastPlayDungeon},
                           {"dungeonDatas",
                            {{{"dungeonID", 0}, {"isOpened", true}, {"nextStageID", 0}},
                             {{"dungeonID", 1}, {"isOpened", false}, {"nextStageID", 0}}}}};
    // The record has to be stored before StartGame, which reads it while starting up.
    Store(Const::DUNGEON_USER_DATA_SAVE_KEY, user.dump());
    StartGame();
  }
};

}  // namespace

TEST_F(MenuMainSceneTest, ANewGameShowsCardZeroOpenCardOneLockedAndCardTwoBare) {
  StartGame();
  ASSERT_TRUE(Loaded(Const::POPUP_STORY_KEY)) << "the prologue opens over the main scene";

  EXPECT_TRUE(Active(kCards + "dungeon_0/open_group"));
  EXPECT_FALSE(Active(kCards + "dungeon_0/lock_group"));
  EXPECT_EQ(TextAt(kCards + "dungeon_0/open_group/clear_row/count"), "0/100");
  EXPECT_EQ(TextAt(kCards + "dungeon_0/open_group/stone_row/count"), "0/300");

  EXPECT_FALSE(Active(kCards + "dungeon_1/open_group"));
  EXPECT_TRUE(Active(kCards + "dungeon_1/lock_group"));
  std::string lock = TextAt(kCards + "dungeon_1/lock_group/lock_band/lock_help_text");
  // The expected text is built with the same FormatText the scene may use, so the two searches
  // below make sure that the name of dungeon 0 and the 270 really were filled in.
  EXPECT_EQ(lock, game::menuui::FormatText(Text(10), {Text(0), "270"}));
  EXPECT_NE(lock.find(Text(0)), std::string::npos) << lock;
  EXPECT_NE(lock.find("270"), std::string::npos) << lock;
  // The locked card's picture is dimmed to half brightness, while card 2, which is neither open
  // nor locked, keeps its full colour.
  EXPECT_EQ(card(1).stageImage->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));

  EXPECT_FALSE(Active(kCards + "dungeon_2/open_group"));
  EXPECT_FALSE(Active(kCards + "dungeon_2/lock_group"));
  EXPECT_EQ(card(2).stageImage->color, engine::Color::White());

  EXPECT_EQ(main().dungeonSlideID, 0);
  EXPECT_FALSE(LeftShown());
  EXPECT_TRUE(RightShown());
}

TEST_F(MenuMainSceneTest, TheCarouselStartsOnTheLastPlayedDungeonClamped) {
  struct Case {
    int lastPlayDungeon, slide;
    bool left, right;
  };
  // The record holds a dungeon id (0 or 1): anything else is read as the nearest one.
  for (Case c : {Case{0, 0, false, true}, Case{1, 1, true, true}, Case{2, 1, true, true}, Case{7, 1, true, true},
                 Case{-3, 0, false, true}}) {
    SCOPED_TRACE(c.lastPlayDungeon);
    // Each row needs a newly started game, so the fixture is taken down and set up by hand. The
    // loop begins with TearDown because gtest has already run SetUp, and it ends set up for
    // gtest's own TearDown.
    TearDown();
    SetUp();
    StartSeen(c.lastPlayDungeon);
    EXPECT_EQ(main().dungeonSlideID, c.slide);
    EXPECT_EQ(snap().GetCurrentSlideID(), c.slide);
    EXPECT_EQ(LeftShown(), c.left);
    EXPECT_EQ(RightShown(), c.right);
    // Slide 1 rests at -560 and slide 0 at 0, so a stored 7 must end at -560 and not at -3920.
    EXPECT_NEAR(PanelX(), -560.f * float(c.slide), 1.f);
  }
}

TEST_F(MenuMainSceneTest, TheArrowsSlideInAFifthOfASecondAndStopAtTheLastCard) {
  StartSeen();
  // The 0 leaves the slide still running when it is checked on the next line. The 14 steps after
  // it are about 0.23 s, just past the slide's 0.2 s.
  Click(kCanvas + "dungeon_group/btn_right", 0);
  EXPECT_TRUE(snap().IsButtonSlide());
  h->Step(14);
  EXPECT_FALSE(snap().IsButtonSlide()) << "a slide takes 0.2 s";
  EXPECT_NEAR(PanelX(), -560.f, 0.5f);
  EXPECT_EQ(main().dungeonSlideID, 1);
  EXPECT_TRUE(LeftShown());
  EXPECT_TRUE(RightShown());

  Click(kCanvas + "dungeon_group/btn_right", 20);
  EXPECT_EQ(main().dungeonSlideID, 2);
  EXPECT_NEAR(PanelX(), -1120.f, 0.5f);
  EXPECT_TRUE(LeftShown());
  EXPECT_FALSE(RightShown());

  // A third press (the arrow is gone; as a stray call) keeps card 2 and slides nowhere.
  main().OnClickDungeonSlide(1);
  // Enough frames for a whole slide, so a wrongly started one would show in the panel's position.
  h->Step(20);
  EXPECT_EQ(main().dungeonSlideID, 2);
  EXPECT_NEAR(PanelX(), -1120.f, 0.5f);

  Click(kCanvas + "dungeon_group/btn_left", 20);
  Click(kCanvas + "dungeon_group/btn_left", 20);
  EXPECT_EQ(main().dungeonSlideID, 0);
  EXPECT_NEAR(PanelX(), 0.f, 0.5f);
  EXPECT_FALSE(LeftShown());
}

TEST_F(MenuMainSceneTest, AReleasedDragEasesOntoTheNearerCardAndSetsTheArrows) {
  StartSeen();
  struct Case {
    float dragCanvasUnits;
    int card;
  };
  // The drag moves the panel from where it passed the drag threshold.
  for (Case c : {Case{-360, 1}, Case{-200, 1}, Case{-360, 2}, Case{250, 2}, Case{360, 1}, Case{360, 0}}) {
    SCOPED_TRACE(c.dragCanvasUnits);
    // The distances are in canvas units but the pointer moves in screen units, so both the start
    // and the length are multiplied by the canvas scale.
    float scale = engine::ui::CanvasScaleFactor();
    engine::Vec2 from{360 * scale, 900 * scale};
    Drag(from, {from.x + c.dragCanvasUnits * scale, from.y}, 10, 120);
    EXPECT_EQ(main().dungeonSlideID, c.card);
    EXPECT_NEAR(PanelX(), -560.f * float(c.card), 2.f);
    EXPECT_EQ(LeftShown(), c.card > 0);
    EXPECT_EQ(RightShown(), c.card < 2);
  }
}

TEST_F(MenuMainSceneTest, CompletionMarksFollowTheClearsAndStones) {
  StartSeen();
  struct Case {
    int clears, stones;
    bool first, second;
  };
  // The first mark needs 100 clears, and the second needs 300 stones as well and takes the first
  // one's place. Stones alone earn nothing: 99 clears with 300 stones show neither mark.
  for (Case c : {Case{100, 300, false, true}, Case{100, 299, true, false}, Case{99, 300, false, false},
                 Case{0, 0, false, false}}) {
    SCOPED_TRACE(std::to_string(c.clears) + "/" + std::to_string(c.stones));
    // Stones come before clears in this call, the other way round from the Case fields and the
    // trace text.
    card(0).SetDungeonButtonInit(0, game::MainDungeonButton::kOpen, c.stones, c.clears);
    EXPECT_EQ(card(0).clearGos[0]->activeSelf(), c.first);
    EXPECT_EQ(card(0).clearGos[1]->activeSelf(), c.second);
    EXPECT_EQ(card(0).lineEffectGo->activeSelf(), c.second) << "the shine goes with the second mark";
  }
  // Unequal numbers show a mix-up of the two arguments: 85 stones and 37 clears must read 37/100
  // and 85/300.
  card(0).SetDungeonButtonInit(0, game::MainDungeonButton::kOpen, 85, 37);
  EXPECT_EQ(card(0).clearCountText->text, "37/100");
  EXPECT_EQ(card(0).getStoneCountText->text, "85/300");
}

TEST_F(MenuMainSceneTest, OnlyAnOpenCardEntersItsStageList) {
  StartSeen();
  Click(kCanvas + "dungeon_group/btn_right", 20);
  Click(kCards + "dungeon_1", 30);
  EXPECT_FALSE(Loaded(Const::SCENE_MAIN_STAGE_SELECT_KEY)) << "a locked card does nothing";
  Click(kCanvas + "dungeon_group/btn_right", 20);
  Click(kCards + "dungeon_2", 30);
  EXPECT_FALSE(Loaded(Const::SCENE_MAIN_STAGE_SELECT_KEY)) << "the card without a dungeon does nothing";

  // Two presses, because the carousel stands on card 2 and the open card is card 0.
  Click(kCanvas + "dungeon_group/btn_left", 20);
  Click(kCanvas + "dungeon_group/btn_left", 20);
  // The length of the trace before the tap, so that only sounds made after it are compared.
  size_t mark = trace.size();
  Click(kCards + "dungeon_0", 0);
  EXPECT_EQ(SoundsSince(mark), (std::vector<int>{Const::SOUND_CLIP_COMMON_BUTTON_CLICK}));
  EXPECT_EQ(gm().GetCurrentDungeonID(), 0);
  // The tap saves the chosen dungeon at once, before the scene change has finished.
  EXPECT_EQ(OnDisk(Const::DUNGEON_USER_DATA_SAVE_KEY)["lastPlayDungeon"], 0);
  h->Step(14);
  EXPECT_TRUE(Loaded(Const::SCENE_MAIN_STAGE_SELECT_KEY)) << "after the 0.2 s change";
  EXPECT_FALSE(Loaded(Const::SCENE_MAIN_KEY));
}

TEST_F(MenuMainSceneTest, TheSettingsAndOtherGamesButtonsAddTheirPopups) {
  StartSeen();
  Click(kCanvas + "btn_setup");
  EXPECT_TRUE(Loaded(Const::POPUP_MAIN_SETUP_KEY));
  EXPECT_TRUE(Loaded(Const::SCENE_MAIN_KEY)) << "a popup is added on top";
  // The part before the colon names the scene to search. The settings are closed first because the
  // next button lies in the main scene beneath them.
  Click("SetupPopupScene:frame/ui_group/bg/btn_popup_close");
  EXPECT_FALSE(Loaded(Const::POPUP_MAIN_SETUP_KEY));
  Click(kCanvas + "btn_other_games");
  EXPECT_TRUE(Loaded(Const::POPUP_MAIN_OTHER_GAMES_KEY));
}

TEST_F(MenuMainSceneTest, CloudsDriftAndStartOverPastTheirEnd) {
  StartSeen();
  auto* rt = Component<engine::ui::RectTransform>("MainUICanvas/clouds/cloud_0");
  ASSERT_NE(rt, nullptr);
  float x0 = rt->anchoredPosition().x;
  h->Step(60);
  EXPECT_NEAR(rt->anchoredPosition().x - x0, 16.f, 0.5f) << "16 canvas units a second";
  // Puts the cloud just past its end at 560 instead of waiting: at 16 units a second the way from
  // -560 takes 70 s.
  rt->SetAnchoredPosition({561, rt->anchoredPosition().y});
  h->Step(1);
  // The comparison is exact because the frame that starts the cloud over leaves it right at -560,
  // with no drift added.
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -560.f);
}

namespace {

class MenuMainSceneShortScreenTest : public MenuMainSceneTest {
 protected:
  void SetUp() override {
    // Must be set before the base SetUp, which prepares the device the game starts on.
    deviceHeight = 1000;
    MenuMainSceneTest::SetUp();
  }
};

}  // namespace

TEST_F(MenuMainSceneShortScreenTest, OnAShortScreenTheCarouselShrinks) {
  StartSeen();
  engine::Vec3 s = main().sizeCanges[0]->transform().localScale();
  // All three axes carry the same factor, so the carousel keeps its proportions.
  EXPECT_FLOAT_EQ(s.x, 0.78125f);
  EXPECT_FLOAT_EQ(s.y, 0.78125f);
  EXPECT_FLOAT_EQ(s.z, 0.78125f);
}
