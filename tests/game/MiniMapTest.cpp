// The minimap: the view's half-height and the clamps of its centre, the
// drag that scrolls it, following the hero, and the window's corners and
// visibility kept in the saved placement record, on the real stage scene.
#include <gtest/gtest.h>

#include <string>

#include "StageTestFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Const.h"
#include "game/core/MiniMapData.h"
#include "game/play/MiniMapCamera.h"
#include "game/play/MiniMapTouchControl.h"
#include "game/play/MiniMapWindow.h"
#include "game/play/StageScene.h"
#include "game/player/Player.h"
#include "game/scenes/StageSceneBuilder.h"

using engine::Vec2;
using engine::Vec3;
using game::MiniMapCamera;
using game::StageScene;

namespace {

constexpr float kFrame = 1.f / 60.f;

// ---- the map camera alone --------------------------------------------------------------------

class MiniMapCameraTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto& go = h->Create("MiniMapCamera");
    go.transform().SetPosition({0, 0, -10});
    cam = &go.AddComponent<engine::Camera>();
    mini = &go.AddComponent<MiniMapCamera>();
    h->Step();  // one frame of 1/60 s behind us: GetDeltaTime answers it
  }
  Vec3 At() const { return mini->transform().position(); }
  engine::Camera* cam = nullptr;
  MiniMapCamera* mini = nullptr;
};

}  // namespace

TEST_F(MiniMapCameraTest, TheHalfHeightIsHalfTheSmallerSideAtMost12AndTheCentreStaysInsideTheArea) {
  struct Case {
    Vec2 rectPoint, rectSize;
    float half;
    Vec2 start, end;
  } cases[] = {
      {{0, 0}, {20, 30}, 10, {10, 10}, {10, 20}},  {{0, 0}, {40, 40}, 12, {12, 12}, {28, 28}},
      {{0, 0}, {30, 16}, 8, {8, 8}, {22, 8}},  // never moves vertically
      {{-5, 3}, {50, 100}, 12, {7, 15}, {33, 91}}, {{10, 10}, {24, 24}, 12, {22, 22}, {22, 22}},  // pinned on both axes
      {{0, 0}, {40, 14}, 7, {7, 7}, {33, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rectSize.x << "x" << c.rectSize.y << " at " << c.rectPoint.x << ","
                                    << c.rectPoint.y);
    mini->MiniMapCamInit({-1000, 1000}, c.rectPoint, c.rectSize, nullptr);
    EXPECT_FLOAT_EQ(mini->halfSize, c.half);
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.half);
    EXPECT_EQ(mini->rectStartPoint, c.start);
    EXPECT_EQ(mini->rectEndPoint, c.end);
    // The start point far to the upper left lands on the allowed corner.
    EXPECT_FLOAT_EQ(At().x, c.start.x);
    EXPECT_FLOAT_EQ(At().y, c.end.y);
    EXPECT_FLOAT_EQ(At().z, -10);  // the depth stays
    Vec3 low = mini->GetTargetPoint({-1e6f, -1e6f});
    Vec3 high = mini->GetTargetPoint({1e6f, 1e6f});
    EXPECT_EQ(Vec2(low.x, low.y), c.start);
    EXPECT_EQ(Vec2(high.x, high.y), c.end);
    Vec2 inside = (c.start + c.end) * 0.5f;
    EXPECT_EQ(mini->GetTargetPoint(inside).xy(), inside);
  }
}

TEST_F(MiniMapCameraTest, AnAreaWithoutSizeIsLoggedAndShowsTheStartWithTheWidestView) {
  test::LogCapture log;
  mini->MiniMapCamInit({5, 6}, {3, 3}, {0, 0}, nullptr);
  EXPECT_TRUE(log.Contains("minimap"));
  EXPECT_FLOAT_EQ(mini->halfSize, 12);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12);
  EXPECT_EQ(At().xy(), Vec2(5, 6));
}

TEST_F(MiniMapCameraTest, ADragScrollsTheViewAwayFromTheFingerAtTenUnitsASecondWhateverItsLength) {
  struct Case {
    Vec2 fingerOffset;  // screen pixels, y up
    Vec2 direction;     // of the view's move
  } cases[] = {
      {{40, 0}, {-1, 0}}, {{400, 0}, {-1, 0}}, {{-15, 0}, {1, 0}},
      {{0, 30}, {0, -1}}, {{0, -300}, {0, 1}}, {{60, 80}, {-0.6f, -0.8f}},
  };
  const float step = game::Const::PLAYSCENE_MINIMAP_MOVE_SPEED * kFrame;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "finger " << c.fingerOffset.x << "," << c.fingerOffset.y);
    mini->MiniMapCamInit({50, 50}, {0, 0}, {100, 100}, nullptr);
    Vec2 before = At().xy();
    Vec2 press{300, 500};
    mini->OnBeginDrag(press);
    EXPECT_TRUE(mini->isCustomPosition);
    EXPECT_EQ(At().xy(), before);  // the press alone does not scroll
    mini->OnDrag(press + c.fingerOffset);
    mini->OnDrag(press + c.fingerOffset);
    Vec2 moved = At().xy() - before;
    EXPECT_NEAR(moved.x, c.direction.x * 2 * step, 1e-4);
    EXPECT_NEAR(moved.y, c.direction.y * 2 * step, 1e-4);
    mini->OnEndDrag(press + c.fingerOffset);
    EXPECT_TRUE(mini->isCustomPosition);  // stays where it was left
  }
}

TEST_F(MiniMapCameraTest, ADragStopsAtTheEdgeOfTheArea) {
  mini->MiniMapCamInit({0, 0}, {0, 0}, {30, 16}, nullptr);  // at (8, 8): both lower bounds
  mini->OnBeginDrag({100, 100});
  for (int i = 0; i < 5; ++i) mini->OnDrag({200, 200});  // finger up and right: view down and left
  EXPECT_EQ(At().xy(), Vec2(8, 8));
  mini->SetCameraMove({100, 100});
  EXPECT_EQ(At().xy(), Vec2(22, 8));
}

TEST(MiniMapRules, TheFollowStepTurnsAndStretchesByTheFraction) {
  // Same direction: only the length changes.
  Vec3 a = MiniMapCamera::Slerp({0, 0, -10}, {0, 0, -20}, 0.5f);
  EXPECT_NEAR(a.z, -15, 1e-4);
  // A quarter turn by half: 45 degrees, halfway in length.
  Vec3 b = MiniMapCamera::Slerp({10, 0, 0}, {0, 20, 0}, 0.5f);
  EXPECT_NEAR(std::atan2(b.y, b.x) * engine::kRad2Deg, 45, 1e-3);
  EXPECT_NEAR(std::sqrt(b.x * b.x + b.y * b.y), 15, 1e-3);
  // The ends, and fractions outside 0..1 held to them.
  EXPECT_NEAR(MiniMapCamera::Slerp({1, 2, 3}, {4, 5, 6}, 1).x, 4, 1e-4);
  EXPECT_NEAR(MiniMapCamera::Slerp({1, 2, 3}, {4, 5, 6}, 7).y, 5, 1e-4);
  EXPECT_NEAR(MiniMapCamera::Slerp({1, 2, 3}, {4, 5, 6}, -1).z, 3, 1e-4);
  // Opposite directions still arrive.
  Vec3 c = MiniMapCamera::Slerp({5, 0, 0}, {-5, 0, 0}, 1);
  EXPECT_NEAR(c.x, -5, 1e-4);
  EXPECT_NEAR(c.y, 0, 1e-4);
}

// ---- the real stage scene ------------------------------------------------------------------------

namespace {

class MiniMapSceneTest : public stagetest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    h->engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
  }
  void TearDown() override {
    StageScene::SetStageLayoutOverride("");
    StageFixture::TearDown();
  }
  // The stage scene on the test map (40 x 14 units, hero at (4, 2)).
  void Open() {
    StageScene::SetStageLayoutOverride("stages/StageTest");
    game::StageSceneOptions options;
    options.isTestPlay = true;
    game::StageSceneBuilder::Register(h->engine.scenes(), options);
    h->engine.scenes().LoadSceneNow("StageScene", engine::LoadMode::Single);
    h->Step(40);  // set up and uncovered
    engine::GameObject* go = h->engine.scenes().FindByPath("StageScene:StageScene");
    ASSERT_NE(go, nullptr);
    scene = go->GetComponent<StageScene>();
    ASSERT_NE(scene, nullptr);
    mini = scene->miniMapCamera.As<MiniMapCamera>().Get();
    ASSERT_NE(mini, nullptr);
  }
  static std::string UiPath(const std::string& below) { return "StageScene:StageUICanvas/frame/ui_group/" + below; }
  static std::string WindowPath(const std::string& below) { return UiPath("minimap_area/minimap_group/" + below); }
  template <class F>
  void Feed(F f) {
    h->engine.input().BeginFrame();
    f();
    h->Step();
  }
  void Click(const std::string& path) {
    Vec2 at;
    ASSERT_TRUE(engine::ui::ScreenCenterOfPath(path, at)) << "nothing to tap at " << path;
    Feed([&] { h->engine.input().FeedDown(at); });
    Feed([&] { h->engine.input().FeedUp(at); });
    h->Step();
  }
  void Drag(Vec2 from, Vec2 to, int steps) {
    Feed([&] { h->engine.input().FeedDown(from); });
    for (int i = 1; i <= steps; ++i)
      Feed([&] { h->engine.input().FeedMove(Vec2::Lerp(from, to, float(i) / float(steps))); });
    Feed([&] { h->engine.input().FeedUp(to); });
  }
  bool Shown(const engine::Ref<engine::ui::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
  bool WindowShown() { return scene->minimapGroupRt->gameObject().activeInHierarchy(); }
  /// The six window buttons shown, in the order down, bottom-close, up, top-close, left, right.
  std::string ShownButtons() {
    std::string s;
    s += Shown(scene->btnMapDown) ? 'D' : '-';
    s += Shown(scene->btnMapBottomClose) ? 'B' : '-';
    s += Shown(scene->btnMapUp) ? 'U' : '-';
    s += Shown(scene->btnMapTopClose) ? 'T' : '-';
    s += Shown(scene->btnMapLeft) ? 'L' : '-';
    s += Shown(scene->btnMapRight) ? 'R' : '-';
    return s;
  }
  nlohmann::json StoredPlacement() { return OnDisk(game::Const::MINIMAP_DATA_SAVE_KEY); }
  Vec3 MapAt() const { return mini->transform().position(); }

  StageScene* scene = nullptr;
  MiniMapCamera* mini = nullptr;
};

}  // namespace

TEST_F(MiniMapSceneTest, AFirstRunShowsTheWindowClosedAndPlacedTopRight) {
  Open();
  EXPECT_FALSE(WindowShown());
  EXPECT_TRUE(Shown(scene->btnMapOpen));
  engine::ui::RectTransform& rt = *scene->minimapGroupRt;
  EXPECT_EQ(rt.anchorMin(), Vec2(1, 1));
  EXPECT_EQ(rt.anchorMax(), Vec2(1, 1));
  EXPECT_EQ(rt.pivot(), Vec2(1, 1));
  EXPECT_EQ(rt.anchoredPosition(), Vec2(0, 0));
  // The map camera sees only the minimap layer, half of the 14-unit-high area.
  engine::Camera* cam = mini->miniMapCam.Get();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->cullingMask, engine::Layers::GetMask({"MiniMap"}));
  EXPECT_NE(cam->targetTexture, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
  EXPECT_FALSE(cam->enabled());  // nothing to draw for a closed window
  // The main view leaves the minimap's copies out.
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->cullingMask & engine::Layers::GetMask({"MiniMap"}), 0u);

  // Opening it shows it there, with the buttons toward the middle of the screen.
  size_t mark = trace.size();
  Click(UiPath("btn_map_open"));
  EXPECT_TRUE(WindowShown());
  EXPECT_FALSE(Shown(scene->btnMapOpen));
  EXPECT_EQ(ShownButtons(), "DB--L-");
  EXPECT_TRUE(cam->enabled());
  EXPECT_EQ(StoredPlacement(), (nlohmann::json{{"x", 1}, {"y", 1}, {"isOn", true}}));
  int clicks = 0;
  for (size_t i = mark; i < trace.size(); ++i) clicks += trace[i]["ev"] == "sound" && trace[i]["id"] == 21;
  EXPECT_EQ(clicks, 1);
}

TEST_F(MiniMapSceneTest, EveryCornerButtonMovesOneAxisShowsTheOtherButtonsAndSavesTheRecord) {
  Open();
  Click(UiPath("btn_map_open"));
  struct Step {
    const char* button;
    int x, y;
    const char* shown;
  } steps[] = {
      {"btn_map_left", 0, 1, "DB---R"},
      {"btn_map_down", 0, 0, "--UT-R"},
      {"btn_map_right", 1, 0, "--UTL-"},
      {"btn_map_up", 1, 1, "DB--L-"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    Click(WindowPath(s.button));
    engine::ui::RectTransform& rt = *scene->minimapGroupRt;
    EXPECT_EQ(rt.anchorMin(), Vec2(float(s.x), float(s.y)));
    EXPECT_EQ(rt.anchorMax(), Vec2(float(s.x), float(s.y)));
    EXPECT_EQ(rt.pivot(), Vec2(float(s.x), float(s.y)));
    EXPECT_EQ(rt.anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(ShownButtons(), s.shown);
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(StoredPlacement(), (nlohmann::json{{"x", s.x}, {"y", s.y}, {"isOn", true}}));
    // The live record itself follows the buttons, not a copy of it.
    EXPECT_EQ(gm().GetMiniMapData()->x, s.x);
    EXPECT_EQ(gm().GetMiniMapData()->y, s.y);
  }
}

TEST_F(MiniMapSceneTest, TheWindowSitsFlushInItsCornerOfTheScreenBelowTheTopBar) {
  Open();
  Click(UiPath("btn_map_open"));
  Vec2 canvas = engine::ui::CanvasSize();
  engine::Rect r = scene->minimapGroupRt->CanvasRect();  // top-left origin, y down
  EXPECT_NEAR(r.x + r.w, canvas.x - 12, 0.5);
  EXPECT_NEAR(r.y, game::MiniMapWindow::kTopBarHeight, 0.5);
  Click(WindowPath("btn_map_left"));
  Click(WindowPath("btn_map_down"));
  r = scene->minimapGroupRt->CanvasRect();
  EXPECT_NEAR(r.x, 12, 0.5);
  EXPECT_NEAR(r.y + r.h, canvas.y - 12, 0.5);
}

TEST_F(MiniMapSceneTest, BothCloseButtonsHideTheWindowAndTheOpenButtonBringsItBack) {
  Open();
  Click(UiPath("btn_map_open"));
  Click(WindowPath("btn_map_bottom_close"));
  EXPECT_FALSE(WindowShown());
  EXPECT_TRUE(Shown(scene->btnMapOpen));
  EXPECT_FALSE(mini->miniMapCam->enabled());
  EXPECT_EQ(StoredPlacement()["isOn"], false);

  Click(UiPath("btn_map_open"));
  Click(WindowPath("btn_map_down"));
  Click(WindowPath("btn_map_top_close"));
  EXPECT_FALSE(WindowShown());
  EXPECT_EQ(StoredPlacement(), (nlohmann::json{{"x", 1}, {"y", 0}, {"isOn", false}}));
  Click(UiPath("btn_map_open"));
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(ShownButtons(), "--UTL-");  // still at the bottom
}

TEST_F(MiniMapSceneTest, AStoredPlacementIsWhereTheWindowOpensInTheNextRun) {
  Store(game::Const::MINIMAP_DATA_SAVE_KEY, R"({"x":0,"y":0,"isOn":true})");
  LoadRecords();
  Open();
  EXPECT_TRUE(WindowShown());
  EXPECT_FALSE(Shown(scene->btnMapOpen));
  EXPECT_EQ(scene->minimapGroupRt->pivot(), Vec2(0, 0));
  EXPECT_EQ(ShownButtons(), "--UT-R");
}

TEST_F(MiniMapSceneTest, TheMapFollowsTheHeroInsideTheAreaADragTakesOverAndTheNextJumpGivesItBack) {
  Store(game::Const::MINIMAP_DATA_SAVE_KEY, R"({"x":1,"y":1,"isOn":true})");
  LoadRecords();
  Open();
  ASSERT_TRUE(scene->player);
  // The hero stands at (4, 2): the nearest allowed centre is (7, 7).
  EXPECT_NEAR(MapAt().x, 7, 1e-3);
  EXPECT_NEAR(MapAt().y, 7, 1e-3);

  // The finger drags left on the map: the view scrolls right and stays there.
  Vec2 centre;
  ASSERT_TRUE(engine::ui::ScreenCenterOfPath(WindowPath("map_view"), centre));
  Drag(centre, centre - Vec2{100, 0}, 10);
  EXPECT_TRUE(mini->isCustomPosition);
  float dragged = MapAt().x;
  EXPECT_GT(dragged, 7.5f);
  EXPECT_NEAR(MapAt().y, 7, 1e-3);
  h->Step(30);
  EXPECT_FLOAT_EQ(MapAt().x, dragged);
  // The press on the map was no aim: the hero is where it stood.
  EXPECT_NEAR(scene->player->transform().position().x, 4, 1e-3);

  // What the hero's jump calls: the map comes back toward the hero.
  static_cast<game::PlayerSceneLink*>(scene)->SetMiniMapFollowPlayer();
  EXPECT_FALSE(mini->isCustomPosition);
  h->Step(1);
  EXPECT_LT(MapAt().x, dragged);
  h->Step(300);
  EXPECT_NEAR(MapAt().x, 7, 0.05);
}

TEST_F(MiniMapSceneTest, ARestartPutsTheMapBackOnTheHero) {
  Store(game::Const::MINIMAP_DATA_SAVE_KEY, R"({"x":1,"y":1,"isOn":true})");
  LoadRecords();
  Open();
  mini->OnBeginDrag({0, 0});
  for (int i = 0; i < 30; ++i) mini->OnDrag({-100, 0});
  ASSERT_GT(MapAt().x, 8);
  scene->RetryStart();
  h->Step(20);  // fade in, rebuild
  EXPECT_FALSE(mini->isCustomPosition);
  EXPECT_NEAR(MapAt().x, 7, 1e-3);
  EXPECT_TRUE(WindowShown());
}
