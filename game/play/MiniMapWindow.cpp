/*
 * Builds the minimap window and its camera, and keeps the window, its buttons and the saved
 * placement record in step. Build creates the objects, stores them in the StageScene's fields and
 * leaves the window hidden; MiniMapInit later places and shows it by the record. The click
 * functions follow one path: click sound, change in the live record, change on the screen, save.
 * The class holds no state of its own: what lasts lives in the scene's fields and in the
 * GameManager's record.
 */
#include "game/play/MiniMapWindow.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/core/MiniMapData.h"
#include "game/play/MiniMapCamera.h"
#include "game/play/MiniMapTouchControl.h"
#include "game/play/StageScene.h"
#include "game/player/Player.h"
#include "game/scenes/UiBuild.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ub = uibuild;

namespace {

constexpr float kFramePadding = 16;  // canvas units of frame around the map view
constexpr float kButtonSize = 56;
constexpr float kButtonInset = 6;
constexpr float kAreaMargin = 12;  // canvas units between the window and the screen's edges
constexpr Color kMapBackground{0.05f, 0.04f, 0.09f, 1};

void Show(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->gameObject().SetActive(shown);
}

// A round icon button inside the window, `rotation` degrees turned.
engine::ui::Button& MapButton(const std::string& name, GameObject& window, Vec2 anchor, Vec2 inward,
                              const std::string& icon, float rotation) {
  // The centre lies 28 + 6 + 8 = 42 canvas units in from the anchor along each axis that `inward`
  // names, so the button's outer edge is 14 units inside the window. A corner button with {-1, 1}
  // moves 42 units on both axes.
  Vec2 position = inward * (kButtonSize * 0.5f + kButtonInset + kFramePadding * 0.5f);
  GameObject& go = ub::Element(name, window, anchor, anchor, {0.5f, 0.5f}, position, {kButtonSize, kButtonSize});
  go.transform().SetLocalRotation(rotation);
  auto& img = go.AddComponent<engine::ui::Image>();
  img.SetSprite(icon);
  img.preserveAspect = true;
  auto& b = go.AddComponent<engine::ui::Button>();
  b.targetGraphic = &img;
  return b;
}

}  // namespace

void MiniMapWindow::PlaceAxis(engine::ui::RectTransform& window, int axis, float side) {
  // `v` is a copy and its other coordinate goes back unchanged, so a move left or right keeps the
  // window at its top or bottom.
  auto with = [&](Vec2 v) {
    (axis == 0 ? v.x : v.y) = side;
    return v;
  };
  // Both anchors and the pivot take the same side, so with a zero offset the window's edge lies on
  // the area's edge. Axis 0, side 1 on a window at the lower left: anchors and pivot go from (0,
  // 0) to (1, 0), and the window is at the lower right.
  window.SetAnchorMin(with(window.anchorMin()));
  window.SetAnchorMax(with(window.anchorMax()));
  window.SetPivot(with(window.pivot()));
  Vec2 offset = window.anchoredPosition();
  (axis == 0 ? offset.x : offset.y) = 0;
  window.SetAnchoredPosition(offset);
}

MiniMapData* MiniMapWindow::Record() {
  GameManager& gm = GameManager::Instance();
  if (!gm.GetMiniMapData()) {
    // The stage scene opened before the records were read: read (or create)
    // the minimap record now; the routine finishes at its first step.
    LOG_WARN("minimap: the placement record '%s' was not read yet; reading it now", Const::MINIMAP_DATA_SAVE_KEY);
    gm.StartRoutine(gm.IMiniMapDataLoad());
  }
  // Looked up again, since the read above may have just made it; the result can still be null,
  // which is why the callers check it.
  return gm.GetMiniMapData();
}

// Offers just the moves that are possible: at the top (y 1) the down arrow with the close button
// beside it, at the left (x 0) the right arrow.
void MiniMapWindow::ShowButtons(StageScene& scene, const MiniMapData& data) {
  Show(scene.btnMapDown, data.y == 1);
  Show(scene.btnMapBottomClose, data.y == 1);
  Show(scene.btnMapUp, data.y == 0);
  Show(scene.btnMapTopClose, data.y == 0);
  Show(scene.btnMapRight, data.x == 0);
  Show(scene.btnMapLeft, data.x == 1);
}

// The open button is the opposite of the window. The window's own buttons are its children and
// keep their state while it is hidden, so opening it again needs no ShowButtons.
void MiniMapWindow::SetWindowShown(StageScene& scene, bool shown) {
  if (auto* rt = scene.minimapGroupRt.Get()) rt->gameObject().SetActive(shown);
  Show(scene.btnMapOpen, !shown);
}

void MiniMapWindow::MiniMapInit(StageScene& scene) {
  MiniMapData* data = Record();
  // With no record nothing is touched, and after Build the window stays hidden.
  if (!data) return;
  if (auto* rt = scene.minimapGroupRt.Get()) {
    PlaceAxis(*rt, 0, float(data->x));
    PlaceAxis(*rt, 1, float(data->y));
  }
  ShowButtons(scene, *data);
  SetWindowShown(scene, data->isOn);
}

void MiniMapWindow::ClickSound(StageScene& /*scene*/) {
  SoundManager::Instance().SetUISoundPlay(Const::SOUND_CLIP_COMMON_BUTTON_CLICK);
}

void MiniMapWindow::Save() {
  if (MiniMapData* data = Record()) GameManager::Instance().SetChangeMiniMapData(*data);
}

void MiniMapWindow::OnClickMapOpen(StageScene& scene) {
  ClickSound(scene);
  if (MiniMapData* data = Record()) data->isOn = true;
  SetWindowShown(scene, true);
  Save();
}

void MiniMapWindow::OnClickMapClose(StageScene& scene) {
  ClickSound(scene);
  if (MiniMapData* data = Record()) data->isOn = false;
  SetWindowShown(scene, false);
  Save();
}

// The record changes before Save, which hands it over as it then stands. With no record the window
// still moves, but nothing is stored. The pressed arrow disappears and its opposite takes over.
void MiniMapWindow::OnClickMapLeft(StageScene& scene) {
  ClickSound(scene);
  if (MiniMapData* data = Record()) data->x = 0;
  if (auto* rt = scene.minimapGroupRt.Get()) PlaceAxis(*rt, 0, 0);
  Show(scene.btnMapRight, true);
  Show(scene.btnMapLeft, false);
  Save();
}

void MiniMapWindow::OnClickMapRight(StageScene& scene) {
  ClickSound(scene);
  if (MiniMapData* data = Record()) data->x = 1;
  if (auto* rt = scene.minimapGroupRt.Get()) PlaceAxis(*rt, 0, 1);
  Show(scene.btnMapLeft, true);
  Show(scene.btnMapRight, false);
  Save();
}

// A vertical move swaps the close button as well as the arrow, since each close button sits in the
// corner next to its arrow.
void MiniMapWindow::OnClickMapDown(StageScene& scene) {
  ClickSound(scene);
  if (MiniMapData* data = Record()) data->y = 0;
  if (auto* rt = scene.minimapGroupRt.Get()) PlaceAxis(*rt, 1, 0);
  Show(scene.btnMapDown, false);
  Show(scene.btnMapBottomClose, false);
  Show(scene.btnMapUp, true);
  Show(scene.btnMapTopClose, true);
  Save();
}

void MiniMapWindow::OnClickMapUp(StageScene& scene) {
  ClickSound(scene);
  if (MiniMapData* data = Record()) data->y = 1;
  if (auto* rt = scene.minimapGroupRt.Get()) PlaceAxis(*rt, 1, 1);
  Show(scene.btnMapUp, false);
  Show(scene.btnMapTopClose, false);
  Show(scene.btnMapDown, true);
  Show(scene.btnMapBottomClose, true);
  Save();
}

void MiniMapWindow::SetMiniMapCameraTrace(StageScene& scene) {
  if (MiniMapCameraControl* mini = scene.miniMapCamera.Get()) mini->SetCustomPositionOff();
}

void MiniMapWindow::Build(GameObject& group, StageScene& scene) {
  // The window's corners are those of the screen below the top bar, a small
  // margin in from the edges.
  GameObject& area = ub::Stretched("minimap_area", group);
  auto* areaRt = area.GetComponent<engine::ui::RectTransform>();
  areaRt->SetOffsetMin({kAreaMargin, kAreaMargin});
  areaRt->SetOffsetMax({-kAreaMargin, -kTopBarHeight});

  // 280 + 2 * 16 = 312 canvas units, so the centred view has 16 units of frame on each side.
  const float side = kViewSize + 2 * kFramePadding;
  GameObject& window = ub::Element("minimap_group", area, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {side, side});
  auto& frame = window.AddComponent<engine::ui::Image>();
  frame.SetSprite("Sprites/UI/frame");
  frame.type = engine::ui::ImageType::Sliced;
  frame.raycastTarget = true;  // presses on the rim are not aims either
  scene.minimapGroupRt = window.GetComponent<engine::ui::RectTransform>();

  // The map itself: the camera's picture, and the surface the finger drags.
  GameObject& view =
      ub::Element("map_view", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kViewSize, kViewSize});
  auto& picture = view.AddComponent<engine::ui::RawImage>();
  picture.color = Color::White();
  picture.raycastTarget = true;
  auto& touch = view.AddComponent<MiniMapTouchControl>();
  GameObject& rim = ub::Stretched("map_rim", view);
  auto& rimImage = rim.AddComponent<engine::ui::Image>();
  rimImage.SetSprite("Sprites/Common/minimap_bg");
  rimImage.type = engine::ui::ImageType::Sliced;
  // Just the border is drawn, so the map shows through, and touches pass to the view below, which
  // carries the drag surface.
  rimImage.fillCenter = false;
  rimImage.raycastTarget = false;

  // Arrows on the side toward the middle of the screen, close buttons in the
  // corner beside the down or up arrow.
  scene.btnMapLeft = &MapButton("btn_map_left", window, {0, 0.5f}, {1, 0}, "Sprites/UI/arrow_left", 0);
  scene.btnMapRight = &MapButton("btn_map_right", window, {1, 0.5f}, {-1, 0}, "Sprites/UI/arrow_right", 0);
  scene.btnMapDown = &MapButton("btn_map_down", window, {0.5f, 0}, {0, 1}, "Sprites/UI/arrow_left", 90);
  scene.btnMapUp = &MapButton("btn_map_up", window, {0.5f, 1}, {0, -1}, "Sprites/UI/arrow_left", -90);
  scene.btnMapBottomClose = &MapButton("btn_map_bottom_close", window, {1, 0}, {-1, 1}, "Sprites/UI/button_close", 0);
  scene.btnMapTopClose = &MapButton("btn_map_top_close", window, {1, 1}, {-1, -1}, "Sprites/UI/button_close", 0);

  // The map camera: a root object of the scene, seeing only the minimap layer.
  engine::Scene* worldScene = group.scene();
  GameObject& camGo =
      worldScene ? GameObject::CreateIn(*worldScene, "MiniMapCamera") : GameObject::Create("MiniMapCamera", nullptr);
  camGo.transform().SetPosition({0, 0, -10});
  auto& cam = camGo.AddComponent<engine::Camera>();
  cam.orthographicSize = MiniMapCamera::orthographicSize;
  cam.cullingMask = engine::Layers::GetMask({"MiniMap"});
  cam.backgroundColor = kMapBackground;
  cam.depth = -1;
  cam.targetTexture = engine::Texture::CreateTarget(kTargetPixels, kTargetPixels);
  auto& mini = camGo.AddComponent<MiniMapCamera>();
  mini.miniMapCam = &cam;
  if (cam.targetTexture) {
    mini.viewWindow = &window;
    picture.texture = cam.targetTexture;
  } else {
    // Without a picture to draw into, the camera would draw over the whole
    // screen: it stays off and the window shows its plain background.
    LOG_WARN("minimap: no render target could be made; the map window stays blank");
    cam.SetEnabled(false);
    picture.color = kMapBackground;
  }
  // Linked this late because the drag surface was created before the camera component existed.
  touch.miniMapCameraScript = &mini;
  scene.miniMapCamera = &mini;

  // Hidden until MiniMapInit decides from the record whether it is shown.
  window.SetActive(false);
}

}  // namespace game
