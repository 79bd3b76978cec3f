// The tutorial popup: which text a sign shows (kept per stage, one look-up
// per stage and sign), in which language, and where the popup sits: across
// the middle of the screen, at the height of the point 1.5 units above the
// sign, following the camera.
#include <gtest/gtest.h>

#include <string>

#include "StageTestFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/play/StageScene.h"
#include "game/play/TutorialPopup.h"
#include "game/player/Player.h"
#include "game/scenes/StageSceneBuilder.h"
#include "game/services/LocalizedManager.h"
#include "game/services/TutorialTextImporter.h"
#include "game/stage/Stage.h"
#include "game/stage/TutorialSign.h"

using engine::Language;
using engine::Vec2;
using game::StageScene;
using game::TutorialData;
using game::TutorialPopup;
using game::TutorialTextData;

// ---- rules -----------------------------------------------------------------------------------------

TEST(TutorialRules, TheCachedTextServesItsOwnStageAndSignAndAnythingElseIsLookedUp) {
  int lookups = 0;
  TutorialPopup::Lookup lookup = [&](int id) -> std::optional<TutorialTextData> {
    ++lookups;
    if (id == 9) return std::nullopt;
    return TutorialTextData{id, "ko" + std::to_string(id), "en" + std::to_string(id), "ja" + std::to_string(id)};
  };
  const std::optional<TutorialData> cached = TutorialData{0, 4, {2, "ko2", "en2", "ja2"}};
  struct Case {
    const char* what;
    int id, dungeon, stage;
    bool looked;
    std::string en;  // "" for none
  } cases[] = {
      {"same stage, same sign", 2, 0, 4, false, "en2"},
      {"same stage, another sign", 3, 0, 4, true, "en3"},
      {"next stage", 2, 0, 5, true, "en2"},
      {"other dungeon", 2, 1, 4, true, "en2"},
      {"no such tutorial", 9, 0, 5, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lookups = 0;
    std::optional<TutorialData> got = TutorialPopup::ChooseTutorialData(cached, c.id, c.dungeon, c.stage, lookup);
    EXPECT_EQ(lookups, c.looked ? 1 : 0);
    if (c.en.empty()) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->datas.en, c.en);
    EXPECT_EQ(got->dungeonID, c.dungeon);
    EXPECT_EQ(got->stageID, c.stage);
  }
  lookups = 0;
  EXPECT_TRUE(TutorialPopup::ChooseTutorialData(std::nullopt, 2, 0, 4, lookup));
  EXPECT_EQ(lookups, 1);
}

TEST(TutorialRules, TheDeviceLanguagePicksTheTextAndBackslashNBreaksTheLine) {
  TutorialTextData d{1, "가\\n나", "one\\ntwo\\n", "い\\nろ"};
  EXPECT_EQ(TutorialPopup::TextFor(d, Language::Korean), "가\n나");
  EXPECT_EQ(TutorialPopup::TextFor(d, Language::Japanese), "い\nろ");
  EXPECT_EQ(TutorialPopup::TextFor(d, Language::English), "one\ntwo\n");
  EXPECT_EQ(TutorialPopup::TextFor(d, Language::Other), "one\ntwo\n");
  EXPECT_EQ(TutorialPopup::TextFor({1, "", "a\\", "\\\\n"}, Language::English), "a\\");  // a lone backslash stays
  EXPECT_EQ(TutorialPopup::TextFor({1, "", "", "\\\\n"}, Language::Japanese), "\\\n");
}

TEST(TutorialRules, ThePopupIsCentredAcrossAtTheHeightOfThePointInTheView) {
  EXPECT_EQ(TutorialPopup::PopupPoint(0.5f, {720, 1280}), Vec2(360, 640));
  EXPECT_EQ(TutorialPopup::PopupPoint(0.25f, {720, 1280}), Vec2(360, 320));
  EXPECT_EQ(TutorialPopup::PopupPoint(1, {720, 1560}), Vec2(360, 1560));
}

// ---- the real stage scene --------------------------------------------------------------------------

namespace {

class TutorialSceneTest : public stagetest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    h->engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
    TutorialPopup::SetLookupForTest([this](int id) {
      ++lookups;
      return game::TutorialTextImporter::GetTutorialTextData(id);
    });
    StageScene::SetStageLayoutOverride("stages/StageTest");
    game::StageSceneOptions options;
    options.isTestPlay = true;
    game::StageSceneBuilder::Register(h->engine.scenes(), options);
    h->engine.scenes().LoadSceneNow("StageScene", engine::LoadMode::Single);
    h->Step(40);
    engine::GameObject* go = h->engine.scenes().FindByPath("StageScene:StageScene");
    ASSERT_NE(go, nullptr);
    scene = go->GetComponent<StageScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->tutorialUIRt);
    ASSERT_TRUE(scene->tutorialText);
    sign = FindSign();
    ASSERT_NE(sign, nullptr);
    camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
  }
  void TearDown() override {
    TutorialPopup::SetLookupForTest(nullptr);
    StageScene::SetStageLayoutOverride("");
    StageFixture::TearDown();
  }
  engine::Transform* FindSign() {
    if (!scene->currentStage) return nullptr;
    auto signs = scene->currentStage->gameObject().GetComponentsInChildren<game::TutorialSign>();
    return signs.empty() ? nullptr : &signs.front()->transform();
  }
  // What the hero does on a press on the sign, and on the release.
  void PressSign(int id) { static_cast<game::PlayerSceneLink*>(scene)->SetTutorialData(id, *sign); }
  void Release() { static_cast<game::PlayerSceneLink*>(scene)->TutorialDisable(); }
  bool PopupShown() { return scene->tutorialUIRt->gameObject().activeInHierarchy(); }
  // The popup's height on the canvas for the camera where it is now.
  float ExpectedY() {
    engine::Vec3 p = sign->position();
    float v = TutorialPopup::ViewportY(*camera, {p.x, p.y + 1.5f});
    return scene->canvasRt->rect().h * v;
  }
  // Holds the main camera still at `y` (world units), keeping its x.
  void PutCameraAt(float y) {
    camera->gameObject().GetComponent<engine::FollowCamera>()->SetEnabled(false);
    engine::Vec3 c = camera->transform().position();
    camera->transform().SetPosition({c.x, y, c.z});
  }
  std::string DatabaseText(int id, Language lang) {
    auto d = game::TutorialTextImporter::GetTutorialTextData(id);
    return d ? TutorialPopup::TextFor(*d, lang) : "";
  }

  int lookups = 0;
  StageScene* scene = nullptr;
  engine::Transform* sign = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace

TEST_F(TutorialSceneTest, APressOnASignShowsItsTextAboveItAndTheReleaseClosesIt) {
  EXPECT_FALSE(PopupShown());
  PutCameraAt(sign->position().y);  // the sign at the middle of the view
  PressSign(0);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(scene->tutorialText->text, DatabaseText(0, scene->language));
  EXPECT_NE(scene->tutorialText->text.find('\n'), std::string::npos);
  // Across the middle, 1.5 units above the middle of the view.
  engine::ui::RectTransform& rt = *scene->tutorialUIRt;
  float canvasH = scene->canvasRt->rect().h;
  float expected = canvasH * (0.5f + 1.5f / (2 * camera->orthographicSize));
  EXPECT_NEAR(rt.anchoredPosition().x, scene->canvasRt->rect().w * 0.5f, 1e-3);
  EXPECT_NEAR(rt.anchoredPosition().y, expected, 0.5);
  // On the screen: centred, its lower edge at that height.
  engine::Rect onCanvas = rt.CanvasRect();
  EXPECT_NEAR(onCanvas.x + onCanvas.w * 0.5f, 360, 0.5);
  EXPECT_NEAR(onCanvas.y + onCanvas.h, canvasH - expected, 0.5);

  Release();
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(scene->tutorialRoutine.IsRunning());
  EXPECT_TRUE(scene->tutorialData);  // kept for the next press
}

TEST_F(TutorialSceneTest, DyingWhilePressingASignClosesItsNote) {
  ASSERT_TRUE(scene->player);
  PressSign(0);
  scene->player->isTutorialOpened = true;  // as after the hero's press on the sign
  ASSERT_TRUE(PopupShown());
  gm().GameOver();
  h->Step();
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(scene->tutorialRoutine.IsRunning());
  EXPECT_FALSE(scene->player->isTutorialOpened);
}

TEST_F(TutorialSceneTest, ThePopupFollowsTheSignsHeightAsTheCameraMoves) {
  PutCameraAt(4);
  PressSign(0);
  EXPECT_NEAR(scene->tutorialUIRt->anchoredPosition().y, ExpectedY(), 0.5);
  float before = scene->tutorialUIRt->anchoredPosition().y;
  PutCameraAt(6);  // the camera rises: the sign sinks on the screen
  h->Step(2);
  EXPECT_NEAR(scene->tutorialUIRt->anchoredPosition().y, ExpectedY(), 0.5);
  EXPECT_LT(scene->tutorialUIRt->anchoredPosition().y, before - 50);
  // A second press starts one follow, not two.
  PressSign(0);
  PutCameraAt(3);
  h->Step(2);
  EXPECT_NEAR(scene->tutorialUIRt->anchoredPosition().y, ExpectedY(), 0.5);
  Release();
  float closedAt = scene->tutorialUIRt->anchoredPosition().y;
  PutCameraAt(7);
  h->Step(2);
  EXPECT_FLOAT_EQ(scene->tutorialUIRt->anchoredPosition().y, closedAt);  // no follow once closed
}

TEST_F(TutorialSceneTest, TheTextIsLookedUpOncePerStageAndSignAndAgainInAnotherStage) {
  PressSign(0);
  Release();
  PressSign(0);
  Release();
  EXPECT_EQ(lookups, 1);

  // A restart keeps the stage, so the text stays.
  scene->RetryStart();
  h->Step(40);
  sign = FindSign();
  ASSERT_NE(sign, nullptr);
  PressSign(0);
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(scene->tutorialText->text, DatabaseText(0, scene->language));
  Release();

  // Another sign of the same stage reads its own text.
  PressSign(2);
  EXPECT_EQ(lookups, 2);
  EXPECT_EQ(scene->tutorialText->text, DatabaseText(2, scene->language));
  Release();

  // In another stage the sign's text is read afresh.
  gm().SetCurrentStageID(1);
  PressSign(2);
  EXPECT_EQ(lookups, 3);
  ASSERT_TRUE(scene->tutorialData);
  EXPECT_EQ(scene->tutorialData->stageID, 1);
  Release();
}

TEST_F(TutorialSceneTest, EachLanguageShowsItsOwnTextInItsOwnFont) {
  game::LocalizedManager& lm = game::LocalizedManager::Instance();
  for (Language lang : {Language::Korean, Language::Japanese, Language::English}) {
    SCOPED_TRACE(int(lang));
    scene->language = lang;
    PressSign(1);
    EXPECT_EQ(scene->tutorialText->text, DatabaseText(1, lang));
    EXPECT_EQ(scene->tutorialText->font, lm.GetFont(lang));
    Release();
  }
  EXPECT_NE(DatabaseText(1, Language::Korean), DatabaseText(1, Language::Japanese));
  EXPECT_EQ(lookups, 1);
}

TEST_F(TutorialSceneTest, AnUnknownTutorialShowsNothingAndKeepsTheLastOne) {
  PressSign(0);
  Release();
  PressSign(9999);
  EXPECT_FALSE(PopupShown());
  ASSERT_TRUE(scene->tutorialData);
  EXPECT_EQ(scene->tutorialData->datas.id, 0);
}

TEST_F(TutorialSceneTest, ThePopupClosesWhenItsSignGoesWithTheStage) {
  PressSign(0);
  ASSERT_TRUE(PopupShown());
  scene->RetryStart();
  h->Step(40);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(scene->tutorialRoutine.IsRunning());
}
