// The play screen: the stage label and stone pictures, the next-stage rule,
// the clear popup, the fades, and the whole stage scene on the test map
// (set-up, stone display, retry).
#include <gtest/gtest.h>

#include "StageTestFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/play/FadeEffect.h"
#include "game/play/StageClearPopup.h"
#include "game/play/StageScene.h"
#include "game/player/Player.h"
#include "game/scenes/StageSceneBuilder.h"
#include "game/services/LocalizedManager.h"
#include "game/stage/Stage.h"

using game::PlayStatusType;
using game::StageClearPopup;
using game::StageScene;
using stagetest::StageFixture;

// ---- rules -------------------------------------------------------------------------------------

TEST(StageSceneRules, TheStageLabelIsTheDungeonNameAndTheStageNumberPlusOne) {
  // Stage ids count from zero while the label counts from one, so id 99 reads "Crypt 100". The
  // dungeon id picks between the two names passed in: 0 takes the first, 1 the second.
  EXPECT_EQ(StageScene::StageNameText(0, 0, "Crypt", "Wood"), "Crypt 1");
  EXPECT_EQ(StageScene::StageNameText(0, 99, "Crypt", "Wood"), "Crypt 100");
  EXPECT_EQ(StageScene::StageNameText(1, 4, "Crypt", "Wood"), "Wood 5");
}

TEST(StageSceneRules, TheStoneCounterShowsThreeForAnyCountOutsideZeroToTwo) {
  // Index 3 serves both a true count of three and the counts out of range, so 4, -1 and 100 land
  // on the same picture as 3. The clear popup's rule differs here: it sends 4 and -1 to index 0.
  struct Case {
    int count, index;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {-1, 3}, {100, 3}};
  for (auto c : cases) EXPECT_EQ(StageScene::StoneSpriteIndex(c.count), c.index) << c.count;
}

TEST(StageSceneRules, TheClearPopupShowsTheEmptyPictureForAnyCountOutsideZeroToThree) {
  struct Case {
    int count, index;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
  for (auto c : cases) EXPECT_EQ(StageClearPopup::StoneSpriteIndex(c.count), c.index) << c.count;
}

TEST(StageSceneRules, ANextStageIsOfferedUnlessTheLastStageEndsTheRoad) {
  // Stage id 99 is the last of a dungeon, so 98 still has a successor whatever the stones. From
  // the end of dungeon 0 the road goes on with 270 stones or more: 269 is refused and 270
  // accepted, which pins the edge as inclusive. Dungeon 1 has nothing after it, so even 300 stones
  // do not open a next stage there.
  struct Case {
    int dungeon, stage, firstDungeonStones;
    bool offered;
  } cases[] = {{0, 0, 0, true},    {0, 98, 0, true}, {0, 99, 270, true}, {0, 99, 269, false},
               {0, 99, 300, true}, {1, 4, 0, true},  {1, 98, 0, true},   {1, 99, 300, false}};
  for (auto c : cases)
    EXPECT_EQ(StageScene::IsNextStageOffered(c.dungeon, c.stage, c.firstDungeonStones), c.offered)
        << c.dungeon << "/" << c.stage << " with " << c.firstDungeonStones;
}

TEST(StageSceneRules, TheClearTitleNamesDungeonStageAndClear) {
  // The title is the stage label followed by the clear word, so it has the same shift by one:
  // stage id 4 reads "Wood 5".
  EXPECT_EQ(StageClearPopup::ClearTitle(1, 4, "Crypt", "Wood", "Clear"), "Wood 5 Clear");
  EXPECT_EQ(StageClearPopup::ClearTitle(0, 0, "Crypt", "Wood", "Clear"), "Crypt 1 Clear");
}

TEST(StageSceneRules, TheLayoutPathFollowsDungeonAndStage) {
  // Unlike the label, the path uses the raw ids with no shift: stage id 99 is "S_99" here but
  // would read as stage 100 on the screen.
  EXPECT_EQ(StageScene::StageLayoutPath(0, 5), "Prefabs/Dungeon/0/D_0_S_5");
  EXPECT_EQ(StageScene::StageLayoutPath(1, 99), "Prefabs/Dungeon/1/D_1_S_99");
}

// ---- the clear popup and the fade ---------------------------------------------------------------

namespace {

class PlayScreenTest : public StageFixture {
 protected:
  // The button becomes a child of the popup's root, so it goes inactive in the hierarchy together
  // with the popup.
  engine::ui::Button& NewButton(const std::string& name, engine::GameObject& parent) {
    return h->Create(name, &parent.transform()).AddComponent<engine::ui::Button>();
  }
  StageClearPopup& NewPopup() {
    // The popup is wired by hand in place of a scene builder. A test that adds a use of another
    // popup field has to fill that field here as well.
    auto& root = h->Create("StageClearPopup");
    auto& popup = root.AddComponent<StageClearPopup>();
    popup.btnStageList = &NewButton("list", root);
    popup.btnRetry = &NewButton("retry", root);
    popup.btnNext = &NewButton("next", root);
    popup.clearTitleText = &h->Create("title", &root.transform()).AddComponent<engine::ui::Text>();
    popup.getStoneImage = &h->Create("stones", &root.transform()).AddComponent<engine::ui::Image>();
    // Four separate sprite objects, one for each index from 0 to 3. The tests compare the
    // pointers, so the sprites need no picture but must not be shared.
    for (int i = 0; i < 4; ++i) popup.stoneSps.push_back(std::make_shared<engine::Sprite>());
    // The popup starts closed, so that finding it active after ClearPopupInit proves that the call
    // opened it.
    root.SetActive(false);
    return popup;
  }
};

}  // namespace

TEST_F(PlayScreenTest, TheClearPopupNamesTheStageShowsTheStonesAndOffersNextOnlyWhenAsked) {
  game::LocalizedManager& lm = game::LocalizedManager::Instance();
  // The texts are loaded before the popup builds its title, and the expected title below is read
  // from the same table.
  lm.LocalizedTextDataLoad();
  gm().SetCurrentDungeonID(1, true);
  gm().SetCurrentStageID(4);
  gm().SetCurrentGetStoneAdd(2);
  StageClearPopup& popup = NewPopup();

  popup.ClearPopupInit(false);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_FALSE(popup.btnNext->gameObject().activeSelf());
  engine::Language lang = lm.GetSystemLanguage();
  // Text 1 is the name of dungeon 1 and text 19 the clear word. Stage id 4 gives the " 5" between
  // them, so the check holds in whatever language the machine reports.
  EXPECT_EQ(popup.clearTitleText->text, lm.GetLocalizedTextData(1, lang) + " 5 " + lm.GetLocalizedTextData(19, lang));
  EXPECT_EQ(popup.getStoneImage->sprite, popup.stoneSps[2]);

  popup.btnStageList->Press();  // closes it again (to the stage list)
  EXPECT_FALSE(popup.gameObject().activeSelf());
  gm().SetCurrentGetStoneAdd(7);  // a count out of range shows the empty picture
  // The first opening hid the next button, so this one must switch it back on and not merely leave
  // it alone.
  popup.ClearPopupInit(true);
  EXPECT_TRUE(popup.btnNext->gameObject().activeSelf());
  EXPECT_EQ(popup.getStoneImage->sprite, popup.stoneSps[0]);
}

TEST_F(PlayScreenTest, EachPopupButtonActsOncePerOpening) {
  StageClearPopup& popup = NewPopup();
  popup.ClearPopupInit(true);
  // The count is raised after the opening, so the zero read after the press comes from the retry
  // button and not from ClearPopupInit.
  gm().SetCurrentGetStoneAdd(3);
  popup.btnRetry->Press();
  EXPECT_EQ(gm().GetCurrentGetStone(), 0);  // the retry starts from no stone
  // The first press has used up this opening. A second retry, next and list must all do nothing
  // now, or the stage could be started twice or left while it restarts.
  popup.btnRetry->Press();
  popup.btnNext->Press();
  popup.btnStageList->Press();
  // The calls are counted after two frames, so a start that is put off to a later frame is counted
  // too.
  h->Step(2);
  EXPECT_EQ(CallCount("RetryStart"), 1);
  EXPECT_EQ(CallCount("NextStageStart"), 0);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  // A listener left behind would still be there at the next opening, and one press could then act
  // twice.
  EXPECT_EQ(popup.btnRetry->onClick.listenerCount(), 0u);
}

TEST_F(PlayScreenTest, AFadeInOverACoveredScreenStartsClearAndCoversIn0_2Seconds) {
  auto& root = h->Create("FadeEffect");
  auto& fade = root.AddComponent<game::FadeEffect>();
  auto& overlay = h->Create("fade", &root.transform());
  fade.fade = &overlay;
  fade.fadeBg = &overlay.AddComponent<engine::ui::Image>();
  // SetFade leaves the overlay fully covered, the state from which the fade in has to start over.
  fade.SetFade();
  EXPECT_FLOAT_EQ(fade.CurrentAlpha(), 1);

  auto handle = fade.StartRoutine(fade.IFadeIn());
  // No frame has passed yet: StartRoutine runs the routine up to its first wait at once, so the
  // alpha has already dropped from 1 to 0.
  EXPECT_FLOAT_EQ(fade.CurrentAlpha(), 0);
  // A step is a sixtieth of a second, so 6 steps are 0.1 s, half of the 0.2 s fade, and the alpha
  // stands at 0.5.
  h->Step(6);
  EXPECT_NEAR(fade.CurrentAlpha(), 0.5f, 0.01f);
  h->Step(6);
  EXPECT_FLOAT_EQ(fade.CurrentAlpha(), 1);
  EXPECT_FALSE(handle.IsRunning());

  // The fade out waits 0.2 s covered, then uncovers over 0.2 s and hides the overlay.
  fade.StartRoutine(fade.IFadeOut());
  h->Step(12);
  EXPECT_FLOAT_EQ(fade.CurrentAlpha(), 1);
  // Step 18 of the fade out is 0.1 s into the uncovering. The tolerance is wider than for the fade
  // in, as the wait before it may end a frame late.
  h->Step(6);
  EXPECT_NEAR(fade.CurrentAlpha(), 0.5f, 0.1f);
  // That makes 26 steps against the 24 of wait and fade together, two frames to spare.
  h->Step(8);
  EXPECT_FALSE(fade.IsShown());
}

TEST_F(PlayScreenTest, ANewFadeTakesOverFromOneUnderWay) {
  auto& root = h->Create("FadeEffect");
  auto& fade = root.AddComponent<game::FadeEffect>();
  auto& overlay = h->Create("fade", &root.transform());
  fade.fade = &overlay;
  fade.fadeBg = &overlay.AddComponent<engine::ui::Image>();
  fade.SetFade();
  fade.StartRoutine(fade.IFadeOut());
  h->Step(14);  // uncovering has begun
  auto in = fade.StartRoutine(fade.IFadeIn());
  // The fade in needs 12 steps. The older fade out would have ended at its step 24, and this
  // brings it to 27, so had it kept running it would have hidden the overlay by now.
  h->Step(13);
  EXPECT_FALSE(in.IsRunning());
  EXPECT_TRUE(fade.IsShown());
  EXPECT_FLOAT_EQ(fade.CurrentAlpha(), 1);  // the older fade out did not hide it afterwards
  h->Step(20);
  EXPECT_FLOAT_EQ(fade.CurrentAlpha(), 1);
}

// ---- the whole scene on the test map ------------------------------------------------------------------

namespace {

class StageSceneFlowTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The override has to be in place before the scene is loaded, because the stage is built
    // during the load.
    StageScene::SetStageLayoutOverride("stages/StageTest");
    game::StageSceneOptions options;
    options.isTestPlay = true;
    options.testDungeonID = 0;
    options.testStageID = 0;
    game::StageSceneBuilder::Register(h->engine.scenes(), options);
    h->engine.scenes().LoadSceneNow("StageScene", engine::LoadMode::Single);
    // Three frames let the scene start, yet the opening fade still has most of its 0.4 s to run.
    // Tests that need it finished step further themselves.
    h->Step(3);
    scene = FindController();
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can use
    // the controller without checking it again.
    ASSERT_NE(scene, nullptr);
  }
  void TearDown() override {
    // The override belongs to the class and not to this scene, so it would outlast the test if it
    // were not replaced here.
    StageScene::SetStageLayoutOverride("");
    StageFixture::TearDown();
  }
  StageScene* FindController() {
    engine::GameObject* go = h->engine.scenes().FindByPath("StageScene:StageScene");
    return go ? go->GetComponent<StageScene>() : nullptr;
  }
  // Without a time record this gives -1 both before and after a retry. The tests then expect 0 and
  // get -1, so a missing record fails them.
  int Retries() { return gm().GetUserTimeData() ? gm().GetUserTimeData()->retryCount : -1; }
  StageScene* scene = nullptr;
};

}  // namespace

TEST_F(StageSceneFlowTest, TheStageIsSetUpWithThePlayerAtTheStartAndTheCameraConfined) {
  ASSERT_TRUE(scene->currentStage);
  EXPECT_EQ(Status(), PlayStatusType::Play);
  EXPECT_FALSE(gm().GetIsChangeLock());
  ASSERT_TRUE(scene->player);
  // The start marker of the test map stands at (4, 2). The height has the looser bound because the
  // hero has already lived through the set-up frames.
  EXPECT_NEAR(scene->player->transform().position().x, 4, 1e-4);
  EXPECT_NEAR(scene->player->transform().position().y, 2, 0.05);
  EXPECT_EQ(scene->player->Facing(), 1);
  ASSERT_TRUE(scene->confiner);
  EXPECT_EQ(scene->confiner->bounds().size(), 4u);
  game::LocalizedManager& lm = game::LocalizedManager::Instance();
  EXPECT_EQ(scene->dungeonNameText->text, lm.GetLocalizedTextData(0, lm.GetSystemLanguage()) + " 1");
  EXPECT_EQ(scene->getStoneImage->sprite, scene->getStoneSps[0]);
  EXPECT_TRUE(scene->player->isPlayReady);
  h->Step(30);
  EXPECT_FALSE(scene->fadeEffect->IsShown());  // uncovered after 0.2 s and a 0.2 s fade
}

TEST_F(StageSceneFlowTest, TakingStonesShowsTheirCount) {
  // The count is handed straight to the scene, so this checks the picture alone and leaves the
  // game manager's own count as it was.
  scene->SetStageGetStoneSprite(2);
  EXPECT_EQ(scene->getStoneImage->sprite, scene->getStoneSps[2]);
  scene->SetStageGetStoneSprite(5);
  EXPECT_EQ(scene->getStoneImage->sprite, scene->getStoneSps[3]);
}

TEST_F(StageSceneFlowTest, TheRetryButtonRebuildsTheStageFromScratchAndCountsARetry) {
  // With the 3 steps of SetUp this makes 33, past the 24 of the opening fade, so the retry starts
  // on an uncovered screen.
  h->Step(30);
  gm().SetCurrentGetStoneAdd(2);
  scene->SetStageGetStoneSprite(2);
  // The reference turns false once its object is destroyed. It shows that the retry built a new
  // stage and did not reset the old one.
  engine::Ref<game::Stage> old = scene->currentStage;
  const int retries = Retries();
  scene->btnRetry->Press();
  h->Step();
  EXPECT_EQ(Status(), PlayStatusType::Retry);
  // With the step before it this makes 15, three more than the 12 of the fade in, which leaves
  // room for the old stage to go and the new one to start.
  h->Step(14);  // the 0.2 s fade in, then the new stage
  EXPECT_EQ(Status(), PlayStatusType::Play);
  EXPECT_EQ(Retries(), retries + 1);
  EXPECT_FALSE(old);
  ASSERT_TRUE(scene->currentStage);
  EXPECT_EQ(gm().GetCurrentGetStone(), 0);
  EXPECT_EQ(scene->getStoneImage->sprite, scene->getStoneSps[0]);
}

TEST_F(StageSceneFlowTest, RetryIsIgnoredOutsidePlay) {
  // The status is set directly and not through GameOver(), which would start the death sequence
  // and rebuild the stage by itself.
  gm().SetCurrentPlayStatusType(PlayStatusType::GameOver);
  engine::Ref<game::Stage> old = scene->currentStage;
  scene->btnRetry->Press();
  // Twenty steps are more than the 15 a real retry takes above, so a retry wrongly accepted would
  // have replaced the stage by now.
  h->Step(20);
  EXPECT_TRUE(old);
  EXPECT_EQ(Status(), PlayStatusType::GameOver);
}

TEST_F(StageSceneFlowTest, ADeathRebuildsTheStageOneSecondLater) {
  engine::Ref<game::Stage> old = scene->currentStage;
  const int retries = Retries();
  gm().GameOver();
  EXPECT_FALSE(scene->player->isPlayReady);  // the death presentation began at once
  // One step short of the 60 that make a second: the old stage must still stand. The two steps
  // further down carry the count to 61, just past it.
  h->Step(59);
  EXPECT_EQ(Status(), PlayStatusType::GameOver);
  EXPECT_TRUE(old);
  h->Step(2);
  EXPECT_EQ(Status(), PlayStatusType::Retry);
  h->Step(14);
  EXPECT_EQ(Status(), PlayStatusType::Play);
  EXPECT_FALSE(old);
  // A death adds to the same retry count as the button, and adds one, not two.
  EXPECT_EQ(Retries(), retries + 1);
}
