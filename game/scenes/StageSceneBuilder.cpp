/*
 * Creates a playable stage in code: camera, controller, interface canvas and hero. The StageScene
 * component is made early, and the later steps fill in its references to the camera, buttons,
 * pictures, popups and player. Objects under the canvas are added from back to front, so the order
 * of the calls decides what covers what. Register ties this building to the stage scene's key,
 * together with a copy of the options.
 */
#include "game/scenes/StageSceneBuilder.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/menu/RecordTextIds.h"
#include "game/play/FadeEffect.h"
#include "game/play/MiniMapWindow.h"
#include "game/play/StageClearPopup.h"
#include "game/play/StageScene.h"
#include "game/play/TutorialPopup.h"
#include "game/player/Player.h"
#include "game/replay/ClearTape.h"
#include "game/replay/ReplayHint.h"
#include "game/scenes/UiBuild.h"
#include "game/services/LocalizedText.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::TextAnchor;
namespace ub = uibuild;

namespace {

constexpr Color kTextColor{0.96f, 0.90f, 0.74f, 1};
// Ink for text on the cream popup frame.
constexpr Color kPopupInkColor{0.36f, 0.21f, 0.13f, 1};
// The best line, warmer than the ink.
constexpr Color kPopupBestColor{0.72f, 0.33f, 0.06f, 1};

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
  return engine::Resources::Load<engine::Sprite>(path);
}

// The aspect is kept, so a picture whose shape differs from its box is fitted rather than
// stretched. Pass true for raycastTarget when the picture itself is to be pressed, and false for
// decoration, so that it does not catch presses meant for what lies behind.
engine::ui::Image& Picture(GameObject& go, const std::string& sprite, bool raycastTarget) {
  auto& img = go.AddComponent<engine::ui::Image>();
  img.sprite = LoadSprite(sprite);
  img.preserveAspect = true;
  img.raycastTarget = raycastTarget;
  return img;
}

// A square icon button.
engine::ui::Button& IconButton(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, float size,
                               const std::string& icon) {
  // One point serves as both anchors and as the pivot, so the position is an offset from that
  // corner to the same corner of the button. With {1, 1} and {-24, -24} the button's top right
  // corner sits 24 units in from the parent's.
  GameObject& go = ub::Element(name, parent, anchor, anchor, anchor, position, {size, size});
  auto& img = Picture(go, icon, true);
  auto& b = go.AddComponent<engine::ui::Button>();
  b.targetGraphic = &img;
  return b;
}

// A wide button with a label.
// A popup button with an icon above its label; the label is text `textID` of
// the localized database, in the player's language.
engine::ui::Button& LabelButton(const std::string& name, GameObject& parent, Vec2 position, int textID,
                                const std::string& icon) {
  GameObject& go = ub::Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {168, 120});
  auto& img = go.AddComponent<engine::ui::Image>();
  img.sprite = LoadSprite("Sprites/UI/button_normal");
  // Slicing keeps the picture's corners unstretched at this button's size.
  img.type = engine::ui::ImageType::Sliced;
  auto& b = go.AddComponent<engine::ui::Button>();
  b.targetGraphic = &img;
  GameObject& iconGo = ub::Element("icon", go, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {56, 56});
  Picture(iconGo, icon, false);
  // The icon takes the top 10 to 66 units of the 120, and this strip takes 18 to 52 from the
  // bottom, so the two stay 2 units apart. Its width is the button's less 12, or 156.
  GameObject& text = ub::Element("label", go, {0, 0}, {1, 0}, {0.5f, 0}, {0, 18}, {-12, 34});
  auto& labelText = ub::Label(text, "", 24, Color::White(), TextAnchor::MiddleCenter);
  // Longer words (Japanese "next stage") shrink to fit the button.
  labelText.resizeTextForBestFit = true;
  labelText.resizeTextMinSize = 14;
  labelText.resizeTextMaxSize = 24;
  // The label is created empty; its words depend on this id.
  text.AddComponent<LocalizedText>().textID = textID;
  return b;
}

// This run's line and the stage's best under the stones; the badge leans on
// the stones' upper right corner.
void BuildClearPopupBests(GameObject& panel, StageClearPopup& popup) {
  GameObject& run = ub::Element("run_text", panel, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -30}, {-80, 40});
  popup.runText = &ub::Label(run, "", 26, kPopupInkColor, TextAnchor::MiddleCenter);
  GameObject& best = ub::Element("best_text", panel, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -70}, {-80, 44});
  popup.bestText = &ub::Label(best, "", 30, kPopupBestColor, TextAnchor::MiddleCenter);
  // The stones picture is 324 by 108 around (0, 60), so its upper right corner is at (162, 114). A
  // badge centred on (196, 118) therefore overlaps that corner.
  GameObject& badge = ub::Element("new_best", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {196, 118}, {150, 64});
  Picture(badge, "Sprites/UI/new_best_badge", false);
  // The label is a child of the badge, so it tilts with it.
  badge.transform().SetLocalRotation(-12);
  GameObject& badgeText = ub::Element("label", badge, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 3}, {-22, -14});
  auto& label = ub::Label(badgeText, "", 26, Color::White(), TextAnchor::MiddleCenter);
  label.resizeTextForBestFit = true;
  label.resizeTextMinSize = 14;
  label.resizeTextMaxSize = 26;
  badgeText.AddComponent<LocalizedText>().textID = recordtext::kNewBest;
  // Starts hidden; the popup keeps a reference with which it can be switched on.
  badge.SetActive(false);
  popup.newBestBadgeGo = &badge;
}

// Builds the whole popup and stores its parts in the StageClearPopup component, then switches it
// off and hands it to the stage.
void BuildClearPopup(GameObject& canvas, StageScene& scene) {
  GameObject& root = ub::Stretched("StageClearPopup", canvas);
  auto& popup = root.AddComponent<StageClearPopup>();
  // The dimming layer takes the pointer, so presses beside the panel do not reach the play
  // screen's buttons.
  ub::Fill(ub::Stretched("dim", root), Color{0, 0, 0, 0.55f}, true);
  GameObject& panel = ub::Element("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 640});
  auto& frame = panel.AddComponent<engine::ui::Image>();
  frame.sprite = LoadSprite("Sprites/UI/popup_frame");
  frame.type = engine::ui::ImageType::Sliced;
  frame.raycastTarget = true;

  GameObject& title = ub::Element("title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-60, 80});
  popup.clearTitleText = &ub::Label(title, "", 40, kPopupInkColor, TextAnchor::MiddleCenter);
  GameObject& stones = ub::Element("stone_image", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {324, 108});
  popup.getStoneImage = &Picture(stones, "Sprites/UI/stone_count_0", false);
  // The index in the list equals the number in the picture's name, so the pictures must be loaded
  // in order, 0 to 3.
  for (int i = 0; i < 4; ++i) popup.stoneSps.push_back(LoadSprite("Sprites/UI/stone_count_" + std::to_string(i)));

  // Comes after the stones picture so that the badge is drawn over its corner.
  BuildClearPopupBests(panel, popup);

  // Centres 182 apart with buttons 168 wide leave gaps of 14. The row is 532 wide in all, 34 short
  // of the 600-wide panel's edge on each side.
  popup.btnStageList = &LabelButton("btn_stage_list", panel, {-182, -200}, 23, "Sprites/UI/icon_list");
  popup.btnRetry = &LabelButton("btn_retry", panel, {0, -200}, 24, "Sprites/UI/icon_retry");
  popup.btnNext = &LabelButton("btn_next", panel, {182, -200}, 25, "Sprites/UI/icon_next");
  // Switching off the root hides all its children at once, while the references stored above still
  // point to them.
  root.SetActive(false);
  scene.stageClearPopup = &popup;
}

}  // namespace

void StageSceneBuilder::Build(engine::Scene& scene, const StageSceneOptions& options) {
  // The world camera follows the camera target, kept inside the stage's bounds.
  GameObject& cam = GameObject::CreateIn(scene, "Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.orthographicSize = 9;
  camera.backgroundColor = Color{0.06f, 0.05f, 0.09f, 1};
  // The mask is inverted: every layer is drawn except this one.
  camera.cullingMask = ~engine::Layers::GetMask({"MiniMap"});  // the minimap camera's layer
  auto& follow = cam.AddComponent<engine::FollowCamera>();
  follow.smoothTime = 0.12f;
  cam.AddComponent<engine::AudioListener>();

  GameObject& controller = GameObject::CreateIn(scene, Const::SCENE_STAGE_KEY);
  GameObject::Create("Stage", &controller.transform());
  // Made before the canvas and the hero because both are wired to it below.
  auto& stage = controller.AddComponent<StageScene>();
  stage.isTestPlay = options.isTestPlay;
  stage.testDungeonID = options.testDungeonID;
  stage.testStageID = options.testStageID;
  // The same component both follows the target and holds the view within bounds, so the stage
  // reaches the bounds through it.
  stage.confiner = &follow;
  stage.cameraTr = &cam.transform();

  GameObject::CreateIn(scene, "EnemyField");

  // ---- the play screen's interface ------------------------------------------------
  GameObject& canvas = ub::CanvasRoot(scene, "StageUICanvas", 0);
  GameObject& frame = ub::Stretched("frame", canvas);
  // The play controls hang from this group, while the tutorial popup, touch marker, fade and clear
  // popup hang from the canvas itself. Hiding the group would leave those alone.
  GameObject& group = ub::Stretched("ui_group", frame);

  stage.btnBack = &IconButton("btn_back", group, {0, 1}, {24, -24}, 96, "Sprites/UI/icon_back");
  GameObject& stones = ub::Element("stone_image", group, {0, 1}, {0, 1}, {0, 1}, {136, -36}, {216, 72});
  stage.getStoneImage = &Picture(stones, "Sprites/UI/stone_count_0", false);
  for (int i = 0; i < 4; ++i) stage.getStoneSps.push_back(LoadSprite("Sprites/UI/stone_count_" + std::to_string(i)));
  // Starts 124 units down, just below the back and retry buttons, which end at 24 + 96 = 120.
  GameObject& name = ub::Element("dungeon_name", group, {0, 1}, {1, 1}, {0.5f, 1}, {0, -124}, {0, 56});
  stage.dungeonNameText = &ub::Label(name, "", 36, kTextColor, TextAnchor::MiddleCenter);
  stage.btnRetry = &IconButton("btn_retry", group, {1, 1}, {-24, -24}, 96, "Sprites/UI/icon_retry");
  // The component sits on the controller, not on the canvas; only its visible parts are built
  // under the group and canvas.
  ReplayHint::Build(scene, group, canvas, controller.AddComponent<ReplayHint>());
  // Retry ends 120 units down, so starting at 136 leaves a gap of 16.
  stage.btnMapOpen = &IconButton("btn_map_open", group, {1, 1}, {-24, -136}, 96, "Sprites/UI/icon_minimap");
  MiniMapWindow::Build(group, stage);
  ClearTape::BuildWatchBar(group, controller.AddComponent<ClearTape>());
  TutorialPopup::Build(canvas, stage);

  // The touch marker (ring, knob, bar) the player shows while aiming.
  if (!engine::Template::Instantiate("TouchMarker", &canvas.transform()))
    LOG_WARN("StageScene: no touch marker template; aiming shows no marker");

  // The fade overlay covers the play screen; the clear popup opens above it.
  GameObject& fadeRoot = ub::Stretched("FadeEffect", canvas);
  auto& fade = fadeRoot.AddComponent<FadeEffect>();
  GameObject& fadeGo = ub::Stretched("fade", fadeRoot);
  fade.fade = &fadeGo;
  // As a raycast target over the whole screen, the black image stops presses while it is active.
  fade.fadeBg = &ub::Fill(fadeGo, Color::Black(), true);
  stage.fadeEffect = &fade;
  BuildClearPopup(canvas, stage);

  // ---- the hero ------------------------------------------------------------------------
  if (GameObject* heroGo = engine::Template::Instantiate("Player")) {
    // Hero and stage refer to each other, so both links are set here. If the template or its
    // Player is missing, an error is logged and the scene still gets built, but stage.player stays
    // unset; code using it must allow for that.
    if (Player* hero = heroGo->GetComponent<Player>()) {
      hero->stageScene = &stage;
      // The camera follows the hero's look-at point: the hero itself, or the
      // end of the guide arc while aiming.
      if (!hero->lookatTr) hero->lookatTr = &GameObject::CreateIn(scene, "CameraLookAt").transform();
      // The step above has made sure there is a look-at point, whether the template brought its
      // own or a new one was created.
      follow.SetTarget(hero->lookatTr.Get());
      stage.player = hero;
    } else {
      LOG_ERROR("StageScene: template 'Player' has no Player component; nothing can be played");
    }
  } else {
    LOG_ERROR("StageScene: template 'Player' could not be built; nothing can be played");
  }
}

// The options are captured by value, so they outlive the caller's copy and each later load of the
// scene builds with the same ones.
void StageSceneBuilder::Register(engine::SceneManager& scenes, StageSceneOptions options) {
  scenes.Register(Const::SCENE_STAGE_KEY, [options](engine::Scene& scene) { Build(scene, options); });
}

}  // namespace game
