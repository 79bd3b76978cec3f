/*
 * Builds the home screen and runs it: a carousel of three dungeon cards, two arrows and three
 * buttons that open popups. Build creates the objects and stores the references to the cards, the
 * snap and the rectangle to shrink, while the buttons are found later by path. IMainSceneInit must
 * fit the canvas first, since binding starts from it, and bind the arrows before the first slide
 * shows or hides them. The current slide is kept in dungeonSlideID, which is stored only after
 * SetActiveSlideButtons has clamped it.
 */
#include "game/menu/MainScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/menu/MainCloudMove.h"
#include "game/menu/MainDungeonButton.h"
#include "game/menu/MenuUi.h"
#include "game/menu/RecordTextIds.h"
#include "game/menu/ScrollRectSnap.h"
#include "game/services/LocalizedManager.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::TextAnchor;

namespace {

constexpr float kReferenceHeight = 1280.f;
// Highest card index. The clamp, the right arrow and the loop that builds the cards all depend on
// it, so the three stay in step.
constexpr int kLastSlide = 2;
// Canvas units between two cards of the carousel.
constexpr float kCardSpacing = 560.f;
// Cards are 480 wide and 560 apart, which leaves 80 units free between neighbours.
constexpr Vec2 kCardSize{480, 600};

// Returns null both for a missing object, which is logged, and for an object without a Button,
// which is not. Callers test the result before they add a listener.
engine::ui::Button* FindButton(GameObject& canvas, const char* path) {
  GameObject* go = menuui::FindBelow(canvas, path);
  if (!go) {
    LOG_ERROR("MainScene: button '%s' is missing from the layout", path);
    return nullptr;
  }
  return go->GetComponent<engine::ui::Button>();
}

}  // namespace

// No set-up happens here: the canvas, buttons and cards wait until IMainSceneInit is run through
// the MainSceneControl interface.
void MainScene::Awake() { StartRoutine(GameManager::Instance().IGameManagerInit(this)); }

engine::Routine MainScene::IMainSceneInit() {
  CanvasInit();
  while (!UIAddListener()) co_await engine::NextFrame();
  UserData* user = GameManager::Instance().GetUserData();
  // Without user data the carousel starts on card 0. SlideChangeID clamps the saved number, so the
  // next line passes on dungeonSlideID and not the raw value.
  SlideChangeID(user ? user->lastPlayDungeon : 0);
  if (ScrollRectSnap* snap = scrollRectSnap.Get()) snap->ScrollInit(dungeonSlideID);
}

void MainScene::CanvasInit() {
  engine::Scene* scene = gameObject().scene();
  GameObject* canvas = scene ? scene->Find("MainUICanvas") : nullptr;
  // The controller's own scene is searched first; the scene manager is asked only when that finds
  // nothing.
  if (!canvas) canvas = engine::Scenes().FindByPath("MainUICanvas");
  canvasTr = canvas ? &canvas->transform() : nullptr;
  if (!canvas) {
    LOG_ERROR("MainScene: the canvas 'MainUICanvas' is missing");
    return;
  }
  float height = engine::ui::CanvasSize().y;
  // The canvas's own rectangle wins over the general canvas size, which serves only when there is
  // no RectTransform.
  if (auto* rt = canvas->GetComponent<engine::ui::RectTransform>()) height = rt->rect().h;
  // Shrinks only, never enlarges: a height of 1152 gives 1152 / 1280 = 0.9, so the 720 wide
  // dungeon group appears 648 wide. The scale is set outright and not multiplied, so a second call
  // does not shrink it further.
  if (height < kReferenceHeight) {
    float s = height / kReferenceHeight;
    for (auto& r : sizeCanges)
      if (engine::ui::RectTransform* rt = r.Get()) rt->transform().SetLocalScale({s, s, s});
  }
  if (GameObject* group = menuui::FindBelow(*canvas, "frame/ui_group"))
    if (auto* rt = group->GetComponent<engine::ui::RectTransform>()) rt->SetOffsetMax({0, 0});
}

// Binds the buttons once but refreshes the cards on every call. Without a canvas nothing is bound
// and listenersBound_ stays false, so a later call can still do it; the cards are filled either
// way, as they do not depend on the canvas.
bool MainScene::UIAddListener() {
  GameObject* canvas = canvasTr ? &canvasTr->gameObject() : nullptr;
  if (canvas && !listenersBound_) {
    // These paths repeat the object names given in Build and must change together with them.
    btnSetup = FindButton(*canvas, "frame/ui_group/btn_setup");
    btnOtherGames = FindButton(*canvas, "frame/ui_group/btn_other_games");
    btnStats = FindButton(*canvas, "frame/ui_group/btn_stats");
    btnNext = FindButton(*canvas, "frame/ui_group/dungeon_group/btn_right");
    btnPrevious = FindButton(*canvas, "frame/ui_group/dungeon_group/btn_left");
    if (btnSetup) btnSetup->onClick.AddListener([this] { OnClickMainPopupOpen(Const::POPUP_MAIN_SETUP_KEY); });
    if (btnOtherGames)
      btnOtherGames->onClick.AddListener([this] { OnClickMainPopupOpen(Const::POPUP_MAIN_OTHER_GAMES_KEY); });
    if (btnStats) btnStats->onClick.AddListener([this] { OnClickMainPopupOpen(Const::POPUP_MAIN_STATS_KEY); });
    if (btnNext) btnNext->onClick.AddListener([this] { OnClickDungeonSlide(1); });
    if (btnPrevious) btnPrevious->onClick.AddListener([this] { OnClickDungeonSlide(-1); });
    listenersBound_ = true;
  }
  StageButtonInit();
  return true;
}

// Card i takes the progress of dungeon i. Where there is no user data or no such dungeon, the card
// gets kNoDungeon with zero counts, which also turns its completion marks off.
void MainScene::StageButtonInit() {
  UserData* user = GameManager::Instance().GetUserData();
  for (size_t i = 0; i < btnDungeons.size(); ++i) {
    MainDungeonButton* card = btnDungeons[i].Get();
    if (!card) continue;
    DungeonData* d = user ? user->Dungeon(int(i)) : nullptr;
    if (d)
      card->SetDungeonButtonInit(int(i), d->isOpened ? MainDungeonButton::kOpen : MainDungeonButton::kLocked,
                                 d->totalGetStones, d->totalClearCount);
    else
      card->SetDungeonButtonInit(int(i), MainDungeonButton::kNoDungeon, 0, 0);
  }
}

void MainScene::OnClickMainPopupOpen(const std::string& key) {
  menuui::PlayButtonSound();
  engine::Scenes().LoadSceneAdditive(key);
}

void MainScene::OnClickDungeonSlide(int step) {
  menuui::PlayButtonSound();
  int target = dungeonSlideID + step;
  // Clamps target in place before it is stored or scrolled to: a step of +1 on card 2 gives 3,
  // which comes back as 2.
  SetActiveSlideButtons(target);
  dungeonSlideID = target;
  if (ScrollRectSnap* snap = scrollRectSnap.Get()) snap->SetSlideID(target);
}

// Sets the number and the arrows but does not move the carousel; at set-up ScrollInit follows for
// that.
void MainScene::SlideChangeID(int target) {
  SetActiveSlideButtons(target);
  dungeonSlideID = target;
}

void MainScene::SetActiveSlideButtons(int& target) {
  target = std::clamp(target, 0, kLastSlide);
  // Card 0 hides the left arrow, card 2 hides the right one, and card 1 shows both.
  if (engine::ui::Button* left = btnPrevious.Get()) left->gameObject().SetActive(target > 0);
  if (engine::ui::Button* right = btnNext.Get()) right->gameObject().SetActive(target < kLastSlide);
}

// ---- layout --------------------------------------------------------------------------------------------

namespace {

namespace ub = uibuild;
namespace mu = menuui;

// The position is measured from the middle of the top edge, so a negative y lies below it. The end
// must lie ahead of the start in the direction of the speed; otherwise the cloud counts as passed
// in every frame and stays at its start.
void AddCloud(GameObject& parent, const char* name, const char* sprite, Vec2 position, Vec2 size, float speed,
              float start, float end, float alpha) {
  GameObject& cloud = ub::Element(name, parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, position, size);
  mu::Picture(cloud, sprite).color = {1, 1, 1, alpha};
  auto& move = cloud.AddComponent<MainCloudMove>();
  move.moveSpeed = speed;
  move.startPositionX = start;
  move.endPositionX = end;
}

// One row of a card's progress: icon, word, count.
engine::ui::Text& ProgressRow(GameObject& parent, const char* name, float y, const char* icon, int wordId) {
  // The row spans its parent less 40 units: 480 - 68 - 40 = 372 on a card. The label gives up 72
  // for the icon and 150 for the count, which leaves it 372 - 222 = 150.
  GameObject& row = ub::Element(name, parent, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y}, {-40, 60});
  mu::Picture(ub::Element("icon", row, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {34, 0}, {56, 56}), icon);
  mu::LocalizedLabel(ub::Element("label", row, {0, 0}, {1, 1}, {0, 0.5f}, {72, 0}, {-72 - 150, 0}), wordId, 32,
                     mu::kCream, TextAnchor::MiddleLeft);
  GameObject& value = ub::Element("count", row, {1, 0}, {1, 1}, {1, 0.5f}, {-8, 0}, {150, 0});
  return mu::FitLabel(value, "", 38, mu::kGold, TextAnchor::MiddleRight);
}

// Creates the card and fills the references that SetDungeonButtonInit works on. The id also picks
// the picture and the title's text id, so both need an entry for each id used. Card 0 sits in the
// middle of the panel, so moving the panel to x = -560 centres card 1.
MainDungeonButton& BuildCard(GameObject& panel, int id) {
  GameObject& go = mu::Centered("dungeon_" + std::to_string(id), panel, {kCardSpacing * float(id), 0}, kCardSize);
  auto& card = go.AddComponent<MainDungeonButton>();
  card.mainRt = go.GetComponent<engine::ui::RectTransform>();
  card.stageImage =
      &mu::Picture(go, "Sprites/Menu/dungeon_card_" + std::to_string(id), engine::ui::ImageType::Simple, true);
  auto& button = go.AddComponent<engine::ui::Button>();
  button.targetGraphic = card.stageImage.Get();
  card.btnDungeon = &button;

  // The dungeon's name on a dark ribbon across the top.
  GameObject& ribbon = mu::TopStrip("title_bg", go, 74, 84, 34);
  ub::Fill(ribbon, {0.05f, 0.04f, 0.10f, 0.62f});
  card.title = &mu::LocalizedLabel(ub::Stretched("title", ribbon), id, 46, mu::kGold, TextAnchor::MiddleCenter);

  // Open: cleared stages and stones on a band at the bottom.
  GameObject& open = ub::Element("open_group", go, {0, 0}, {1, 0}, {0.5f, 0}, {0, 34}, {-68, 156});
  ub::Fill(open, {0.05f, 0.04f, 0.10f, 0.70f});
  // The rows are 60 high with centres at 36 and -36, which leaves 12 units between them and 12 to
  // each edge of the 156 high band.
  card.clearCountText = &ProgressRow(open, "clear_row", 36, "Sprites/UI/icon_star", 4);
  card.getStoneCountText = &ProgressRow(open, "stone_row", -36, "Sprites/UI/icon_stone", 5);
  card.openGroupGo = &open;

  // Locked: the padlock and what opens the dungeon.
  GameObject& lock = ub::Stretched("lock_group", go);
  mu::Picture(mu::Centered("icon_lock", lock, {0, 40}, {132, 132}), "Sprites/UI/icon_lock");
  GameObject& lockBand = ub::Element("lock_band", lock, {0, 0}, {1, 0}, {0.5f, 0}, {0, 34}, {-68, 156});
  ub::Fill(lockBand, {0.05f, 0.04f, 0.10f, 0.78f});
  GameObject& lockText = ub::Element("lock_help_text", lockBand, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-28, -24});
  card.lockHelpText = &mu::FitLabel(lockText, "", 32, mu::kCream, TextAnchor::MiddleCenter, false);
  lock.SetActive(false);
  card.lockGroupGo = &lock;

  // Uses the same rectangle as the open and locked bands. No reference to it is kept, so nothing
  // here hides it; kNoDungeon hides the other two groups and leaves this one alone on the card.
  if (id == 2) {
    // The castle still to come: its promise instead of progress.
    GameObject& soon = ub::Element("coming_soon", go, {0, 0}, {1, 0}, {0.5f, 0}, {0, 34}, {-68, 156});
    ub::Fill(soon, {0.05f, 0.04f, 0.10f, 0.70f});
    mu::LocalizedLabel(ub::Stretched("text", soon), 3, 44, mu::kCream, TextAnchor::MiddleCenter);
  }

  // The shine round a dungeon with every stone, and the two completion marks.
  GameObject& shine = ub::Stretched("line_effect", go);
  const Color gold{1.f, 0.86f, 0.42f, 0.95f};
  // The bars lie 6 units inside the card and stop 30 short of each corner: 420 long at top and
  // bottom, 540 at the sides.
  ub::Fill(ub::Element("top", shine, {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-60, 6}), gold);
  ub::Fill(ub::Element("bottom", shine, {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-60, 6}), gold);
  ub::Fill(ub::Element("left", shine, {0, 0}, {0, 1}, {0, 0.5f}, {6, 0}, {6, -60}), gold);
  ub::Fill(ub::Element("right", shine, {1, 0}, {1, 1}, {1, 0.5f}, {-6, 0}, {6, -60}), gold);
  shine.SetActive(false);
  card.lineEffectGo = &shine;
  // The order of the marks matters: SetDungeonButtonInit uses index 0 for all stages and index 1
  // for all stones, and skips the marks unless there are exactly two.
  for (int m = 0; m < 2; ++m) {
    GameObject& mark =
        ub::Element("clear_mark_" + std::to_string(m), go, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-44, -150}, {112, 112});
    mu::Picture(mark, "Sprites/UI/clear_mark_" + std::to_string(m));
    mark.transform().SetLocalRotation(-12);
    mark.SetActive(false);
    card.clearGos.push_back(&mark);
  }
  return card;
}

engine::ui::Button& CornerButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, const char* icon,
                                 int labelId) {
  // One anchor serves as both minimum and maximum, so the button keeps its 120 units on any
  // screen. At y = 150 its lower edge is at 90, and the label hangs from 86 down to 42.
  GameObject& go = ub::Element(name, parent, anchor, anchor, {0.5f, 0.5f}, position, {120, 120});
  auto& button = mu::SpriteButton(go, icon);
  GameObject& label = ub::Element("label", go, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -4}, {220, 44});
  mu::LocalizedLabel(label, labelId, 30, mu::kCream, TextAnchor::MiddleCenter);
  return button;
}

}  // namespace

void MainScene::Build(engine::Scene& scene) {
  GameObject& controllerGo = GameObject::CreateIn(scene, "MainScene");
  auto& main = controllerGo.AddComponent<MainScene>();

  GameObject& canvas = ub::CanvasRoot(scene, "MainUICanvas", 0);
  mu::Picture(ub::Stretched("bg", canvas), "Sprites/Menu/main_bg");
  GameObject& clouds = ub::Stretched("clouds", canvas);
  // The first cloud covers its 1120 units in 70 seconds. The second runs the other way, so its
  // start and end are swapped.
  AddCloud(clouds, "cloud_0", "Sprites/Menu/cloud_0", {-120, -300}, {320, 120}, 16, -560, 560, 0.9f);
  AddCloud(clouds, "cloud_1", "Sprites/Menu/cloud_1", {220, -470}, {240, 90}, -11, 520, -520, 0.75f);
  AddCloud(clouds, "cloud_2", "Sprites/Menu/cloud_1", {40, -1120}, {240, 90}, 8, -520, 520, 0.55f);

  GameObject& frame = ub::Stretched("frame", canvas);
  GameObject& ui = ub::Stretched("ui_group", frame);
  GameObject& logo = ub::Element("logo", ui, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {600, 188});
  mu::Picture(logo, "Sprites/Menu/logo");

  GameObject& dungeons = mu::Centered("dungeon_group", ui, {0, -40}, {720, 640});
  // Only the dungeon group is shrunk on short screens; the logo and the corner buttons keep their
  // size.
  main.sizeCanges.push_back(dungeons.GetComponent<engine::ui::RectTransform>());
  GameObject& view = ub::Stretched("scroll_view", dungeons);
  ub::Fill(view, Color::Clear(), true);  // takes the drags between and beside the cards
  auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  // With free movement and no inertia the ScrollRect neither pulls the panel back nor lets it
  // glide on after a drag, so it does not work against the snapping.
  scroll.movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
  scroll.inertia = false;
  auto& snap = view.AddComponent<ScrollRectSnap>();
  snap.mainScene = &main;
  snap.mainRectRt = view.GetComponent<engine::ui::RectTransform>();
  GameObject& centre = mu::Centered("center", view, {0, 0}, {8, 8});
  snap.center = centre.GetComponent<engine::ui::RectTransform>();
  GameObject& panel = mu::Centered("scroll_panel", view, {0, 0}, kCardSize);
  scroll.content = panel.GetComponent<engine::ui::RectTransform>();
  snap.scrollPanel = scroll.content;
  for (int id = 0; id <= kLastSlide; ++id) {
    MainDungeonButton& card = BuildCard(panel, id);
    // Both lists are filled in the same pass, so an index means the same card in the controller
    // and in the snap.
    main.btnDungeons.push_back(&card);
    snap.bttn.push_back(card.mainRt);
  }
  // The listeners keep a plain pointer to the snap, which sits on the same object as the
  // ScrollRect that calls them.
  scroll.onBeginDrag.AddListener([s = &snap](engine::ui::PointerEventData&) { s->StartDrag(); });
  scroll.onEndDrag.AddListener([s = &snap](engine::ui::PointerEventData&) { s->EndDrag(); });
  main.scrollRectSnap = &snap;

  // An arrow reaches from 248 to 348 units off the centre, just outside the middle card, whose
  // edge is at 240.
  GameObject& left = mu::Centered("btn_left", dungeons, {-298, 0}, {100, 100});
  mu::SpriteButton(left, "Sprites/UI/arrow_left");
  GameObject& right = mu::Centered("btn_right", dungeons, {298, 0}, {100, 100});
  mu::SpriteButton(right, "Sprites/UI/arrow_right");

  CornerButton(ui, "btn_setup", {0, 0}, {104, 150}, "Sprites/UI/icon_settings", 12);
  CornerButton(ui, "btn_other_games", {1, 0}, {-104, 150}, "Sprites/UI/icon_other_games", 21);
  CornerButton(ui, "btn_stats", {0.5f, 0}, {0, 150}, "Sprites/UI/icon_stats", recordtext::kStatsTitle);
}

namespace {
// The quit question's lines in the localized text database.
constexpr int kQuitTitleTextID = 41;
constexpr int kQuitMessageTextID = 42;
}  // namespace

bool MainScene::OnBackKey() {
  menuui::PlayButtonSound();
  LocalizedManager& texts = LocalizedManager::Instance();
  const engine::Language lang = menuui::Language();
  // Nothing quits here: the lambda is handed over as the popup's action and runs only if confirm
  // is tapped. It captures nothing, so it does not depend on this controller still being there.
  GameManager::Instance().StartModalPopup(texts.GetLocalizedTextData(kQuitTitleTextID, lang),
                                          texts.GetLocalizedTextData(kQuitMessageTextID, lang),
                                          [] { engine::Engine::Get().RequestQuit(); });
  return true;
}

}  // namespace game
