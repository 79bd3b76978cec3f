/*
 * Shows the stage list of the current dungeon and handles its back button and early-opening popup.
 * Build creates the objects; Awake then finds the canvas and the stage buttons by their names,
 * fills the header, hooks the buttons and scrolls the list. StageLook alone decides how a stage
 * appears, and ForEachStageButton hands that look either to StageListInit for the first set-up or
 * to SetListReset for a later repaint. Stage ids count from 0 throughout, and 1 is added where a
 * number is shown to the player.
 */
#include "game/menu/StageSelectScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/menu/MainStageButton.h"
#include "game/replay/ClearWatchButton.h"
#include "game/menu/MenuUi.h"
#include "game/play/StageScene.h"
#include "game/services/LocalizedManager.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::TextAnchor;

namespace {

// The grid figures are shared by BuildStageButton, Build and ScrollToFirstLocked, so a change here
// moves the buttons, the content's size and the opening scroll offset together.
constexpr int kColumns = 4;
constexpr float kCell = 156;        // canvas units per grid cell
// Smaller than the cell by 16, which is the gap between neighbouring buttons.
constexpr float kButtonSize = 140;  // canvas units
constexpr float kGridPadding = 20;  // canvas units round the grid

}  // namespace

// Looked up anew at each call; null when there is no user data or no record for the dungeon, so
// callers check before use.
DungeonData* StageSelectScene::CurrentDungeon() const {
  GameManager& gm = GameManager::Instance();
  UserData* user = gm.GetUserData();
  return user ? user->Dungeon(gm.GetCurrentDungeonID()) : nullptr;
}

// The language comes first because the title below uses it, and the scroll comes last, once the
// list has been filled.
void StageSelectScene::Awake() {
  language = LocalizedManager::Instance().GetSystemLanguage();
  engine::Scene* scene = gameObject().scene();
  GameObject* canvas = scene ? scene->Find("StageSelectUICanvas") : nullptr;
  canvasTr = canvas ? &canvas->transform() : nullptr;
  GameObject* group = canvas ? menuui::FindBelow(*canvas, "frame/ui_group") : nullptr;
  // Leaving here skips the texts, the listeners and the list alike.
  if (!group) {
    LOG_ERROR("StageSelectScene: the canvas 'StageSelectUICanvas/frame/ui_group' is missing");
    return;
  }
  if (auto* rt = group->GetComponent<engine::ui::RectTransform>()) rt->SetOffsetMax({0, 0});
  // Gathered from the hierarchy, inactive buttons included. A button's position in this list is
  // its stage id, so the children must stand in stage order, as Build creates them.
  btnStages.clear();
  if (GameObject* list = menuui::FindBelow(*group, "stage_group/panel/scroll_panel"))
    for (MainStageButton* b : list->GetComponentsInChildren<MainStageButton>(true)) btnStages.push_back(b);

  int dungeonID = GameManager::Instance().GetCurrentDungeonID();
  if (engine::ui::Text* t = titleText.Get()) {
    // Dungeon 0 has its own title text; the others share text 1.
    menuui::SetLocalizedText(*t, dungeonID == 0 ? 0 : 1, language);
    if (auto* e = engine::Engine::TryGet()) e->trace().Emit("menu.list", {{"dungeon", dungeonID}, {"title", t->text}});
  }
  DungeonData* d = CurrentDungeon();
  // Without a record the listeners are still added, so the player can leave by the back button,
  // and the popup is still hidden.
  if (!d) {
    LOG_WARN("StageSelectScene: no progress record for dungeon %d; the list stays empty", dungeonID);
    OnClickListenerAdd();
    if (GameObject* p = rewardPopup.Get()) p->SetActive(false);
    return;
  }
  SetClearCountText(*d);
  // A stage gives at most three stones, so 100 stages would read as a total out of 300.
  if (engine::ui::Text* t = getStoneCountText.Get())
    t->text = std::to_string(d->totalGetStones) + "/" + std::to_string(Const::DUNGEON_STAGE_COUNT * 3);
  OnClickListenerAdd();
  if (GameObject* p = rewardPopup.Get()) p->SetActive(false);
  StageListInit();
  ScrollToFirstLocked(*d);
}

void StageSelectScene::Start() { SoundManager::Instance().SetBGMPlay(Const::BGM_CLIP_MAIN_SCENE); }

void StageSelectScene::SetClearCountText(const DungeonData& d) {
  if (engine::ui::Text* t = clearCountText.Get())
    t->text = std::to_string(d.totalClearCount) + "/" + std::to_string(Const::DUNGEON_STAGE_COUNT);
}

// Writes all four results whatever the record holds; a stage beyond the end of a record's lists
// counts as having no stones and not cleared.
void StageSelectScene::StageLook(const DungeonData& d, int id, int& option, std::shared_ptr<engine::Sprite>& sp,
                                 std::shared_ptr<engine::Sprite>& bg, bool& isClear) const {
  int n = d.nextStageID;
  // With nextStageID 4, ids 0 to 4 are open, id 5 offers the reward and ids from 6 on are locked.
  option = id <= n ? MainStageButton::kOpen : id == n + 1 ? MainStageButton::kReward : MainStageButton::kLocked;
  // A stage without a map is not there yet: locked, and no video opens it.
  if (!StageScene::IsStageAvailable(GameManager::Instance().GetCurrentDungeonID(), id))
    option = MainStageButton::kLocked;
  int stones = size_t(id) < d.stageStones.size() ? d.stageStones[size_t(id)] : 0;
  // The empty picture stays for a stage that is not open, whatever its record says, and for a
  // count outside 1 to 3.
  sp = stone0;
  if (option == MainStageButton::kOpen) {
    if (stones == 1)
      sp = stone1;
    else if (stones == 2)
      sp = stone2;
    else if (stones == 3)
      sp = stone3;
  }
  // Taken from the record alone, so the background does not depend on whether the stage is open.
  // It is null when the list lacks that entry.
  isClear = size_t(id) < d.stageClears.size() && d.stageClears[size_t(id)];
  bg = btnStageBgs.size() > size_t(isClear ? 1 : 0) ? btnStageBgs[isClear ? 1 : 0] : nullptr;
}

void StageSelectScene::ForEachStageButton(
    const DungeonData& d, const std::function<void(MainStageButton&, int, int, const std::shared_ptr<engine::Sprite>&,
                                                   const std::shared_ptr<engine::Sprite>&, bool)>& show) const {
  // Every button of the layout, one per stage; records are completed to the
  // stage count as they are read.
  size_t count = std::min(btnStages.size(), size_t(Const::DUNGEON_STAGE_COUNT));
  // An empty ref is skipped but still uses up its id, so the buttons after it keep their own
  // stages.
  for (size_t id = 0; id < count; ++id) {
    MainStageButton* button = btnStages[id].Get();
    if (!button) continue;
    int option;
    std::shared_ptr<engine::Sprite> sp, bg;
    bool isClear;
    // Fills the four locals declared without values above, so it has to run before `show` reads
    // them.
    StageLook(d, int(id), option, sp, bg, isClear);
    show(*button, int(id), option, sp, bg, isClear);
  }
}

// The first set-up, which also gives each button this scene; SetListReset later passes only the
// changed look.
void StageSelectScene::StageListInit() {
  DungeonData* d = CurrentDungeon();
  if (!d) return;
  ForEachStageButton(*d, [this](MainStageButton& button, int id, int option, const auto& sp, const auto& bg,
                                bool isClear) { button.StageButtonInit(this, id, bg, sp, option, isClear); });
}

// Awake runs this once on either path. A second call would add every listener again, and one press
// would then be handled twice.
void StageSelectScene::OnClickListenerAdd() {
  if (engine::ui::Button* b = btnBack.Get()) b->onClick.AddListener([this] { OnClickBack(); });
  if (engine::ui::Button* b = btnRewardConfirm.Get()) b->onClick.AddListener([this] { OnClickRewardStageOpen(); });
  if (engine::ui::Button* b = btnRewardCancel.Get()) b->onClick.AddListener([this] { OnClickRewardCancel(); });
}

void StageSelectScene::OnClickBack() {
  menuui::PlayButtonSound();
  GameManager::Instance().SetChangeScene(Const::SCENE_MAIN_KEY);
}

// The id is stored from 0, but the text shows it from 1: stage id 5 is announced as 6. The info
// text is put together here because it needs that number filled in.
void StageSelectScene::SetRewardPopupOpen(int stageID) {
  rewardStageID = stageID;
  if (engine::ui::Text* t = rewardTitle.Get()) menuui::SetLocalizedText(*t, 7, language);
  if (engine::ui::Text* t = rewardInfo.Get()) {
    LocalizedManager& m = LocalizedManager::Instance();
    t->font = m.GetFont(language);
    t->text = menuui::FormatText(m.GetLocalizedTextData(8, language), {std::to_string(stageID + 1)});
  }
  if (GameObject* p = rewardPopup.Get()) p->SetActive(true);
}

void StageSelectScene::OnClickRewardStageOpen() {
  menuui::PlayButtonSound();
  // Nothing is unlocked at this point; the scene passes itself to the manager, and the popup
  // closes without waiting for a result.
  GameManager::Instance().SetRewardAdsPlay(this);
  if (GameObject* p = rewardPopup.Get()) p->SetActive(false);
}

void StageSelectScene::OnClickRewardCancel() {
  menuui::PlayButtonSound();
  if (GameObject* p = rewardPopup.Get()) p->SetActive(false);
}

// Repaints the buttons and the cleared count from the record as it now stands. The scroll offset
// is not touched, so the list stays where the player left it.
void StageSelectScene::SetListReset() {
  DungeonData* d = CurrentDungeon();
  if (!d) return;
  SetClearCountText(*d);
  ForEachStageButton(*d, [](MainStageButton& button, int, int option, const auto& sp, const auto& bg, bool isClear) {
    // The stone picture comes before the background here, while StageButtonInit takes them the
    // other way round. Both have the same type, so the compiler would not notice a swap.
    button.SetChangeButtonState(option, isClear, sp, bg);
  });
}

// Aims at the row of nextStageID + 1, the stage that StageLook offers for a reward; the clamp
// keeps a finished dungeon on its last row.
void StageSelectScene::ScrollToFirstLocked(const DungeonData& d) {
  engine::ui::ScrollRect* scroll = stageScroll.Get();
  engine::ui::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  engine::ui::RectTransform* view = scroll ? scroll->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!content || !view) return;
  // The row of the stage to play next sits a third of the way down the view.
  int row = std::clamp(d.nextStageID + 1, 0, Const::DUNGEON_STAGE_COUNT - 1) / kColumns;
  // How far the content can travel; zero when it fits into the view.
  float hidden = std::max(0.f, content->rect().h - view->rect().h);
  // With nextStageID 41 the target is id 42 in row 10. In a view 900 high, y is 20 + 1560 - 300 =
  // 1280. For row 1 the sum is 176 - 300, below zero, so the list stays at the top.
  float y = std::clamp(kGridPadding + kCell * float(row) - view->rect().h / 3, 0.f, hidden);
  content->SetAnchoredPosition({content->anchoredPosition().x, y});
}

// ---- layout ---------------------------------------------------------------------------------------------

namespace {

namespace ub = uibuild;
namespace mu = menuui;

// Offsets run from the list's top left corner, so y is negative. Id 5 is row 1, column 1, and its
// centre lies at 20 + 156 * 1.5 = 254 across and 254 down.
MainStageButton& BuildStageButton(GameObject& list, int id) {
  int row = id / kColumns, column = id % kColumns;
  Vec2 at{kGridPadding + kCell * (float(column) + 0.5f), -(kGridPadding + kCell * (float(row) + 0.5f))};
  GameObject& go = ub::Element("stage_" + std::to_string(id + 1), list, {0, 1}, {0, 1}, {0.5f, 0.5f}, at,
                               {kButtonSize, kButtonSize});
  auto& button = go.AddComponent<MainStageButton>();
  auto& bg = go.AddComponent<engine::ui::Image>();
  bg.type = engine::ui::ImageType::Sliced;
  // The background takes no raycasts; the clear fill on btn_stage covers the same area, and that
  // button uses the background as its target graphic.
  bg.raycastTarget = false;
  button.stageBg = &bg;

  GameObject& play = ub::Stretched("btn_stage", go);
  auto& playButton = play.AddComponent<engine::ui::Button>();
  ub::Fill(play, Color::Clear(), true);
  playButton.targetGraphic = &bg;
  button.btnStage = &playButton;

  GameObject& number = ub::Element("stage_num_text", go, {0, 0.45f}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {-16, -8});
  auto& numberText = mu::FitLabel(number, std::to_string(id + 1), 50, mu::kCream, TextAnchor::MiddleCenter);
  button.stageNumText = &numberText;

  GameObject& stones = ub::Element("stone_count", go, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, {114, 38});
  button.stoneCountImage = &mu::Picture(stones, "Sprites/UI/stone_count_0");

  GameObject& best = ub::Element("best_text", go, {0, 0}, {1, 0}, {0.5f, 0}, {0, 63}, {-16, 20});
  button.bestText = &mu::FitLabel(best, "", 16, mu::kGold, TextAnchor::MiddleCenter, false);
  // Starts empty and hidden.
  best.SetActive(false);

  GameObject& lock = ub::Stretched("lock_group", go);
  // The lock sits as a badge in the upper corner, clear of the number and of
  // the empty stones along the bottom.
  mu::Picture(mu::Centered("icon_lock", lock, {46, 44}, {40, 40}), "Sprites/UI/icon_lock");
  // The ref is to the whole group, not the icon, so the lock is shown or hidden as one object.
  button.lockGroupGo = &lock;

  GameObject& reward = ub::Stretched("btn_reward", go);
  ub::Fill(reward, Color::Clear(), true);
  auto& rewardButton = reward.AddComponent<engine::ui::Button>();
  GameObject& icon = mu::Centered("icon_video", reward, {0, -16}, {50, 50});
  rewardButton.targetGraphic = &mu::Picture(icon, "Sprites/UI/icon_video");
  button.btnReward = &rewardButton;
  GameObject& timer = ub::Element("reward_timer_text", reward, {0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {-12, 36});
  auto& timerText = mu::FitLabel(timer, "", 32, mu::kGold, TextAnchor::MiddleCenter);
  button.rewardTimerText = &timerText;
  ClearWatchButton::Build(go);
  return button;
}

// The icon covers 2 to 54 of the row's 220 units and the text takes the rest from 62. The text
// starts empty and is returned for the caller to keep, since Awake fills it.
engine::ui::Text& CountRow(GameObject& parent, const char* name, float x, const char* icon) {
  GameObject& row = ub::Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {220, 60});
  mu::Picture(ub::Element("icon", row, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {28, 0}, {52, 52}), icon);
  GameObject& value = ub::Element("count", row, {0, 0}, {1, 1}, {0, 0.5f}, {62, 0}, {-62, 0});
  return mu::FitLabel(value, "", 38, mu::kGold, TextAnchor::MiddleLeft);
}

// Two of these at -140 and 140, each 230 wide, leave 50 between them and fit inside the popup's
// 600.
engine::ui::Button& PopupButton(GameObject& parent, const char* name, Vec2 at, const char* plate, int labelId) {
  GameObject& go = mu::Centered(name, parent, at, {230, 96});
  auto& button = mu::SpriteButton(go, plate, engine::ui::ImageType::Sliced);
  mu::LocalizedLabel(ub::Element("label", go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {-28, -16}), labelId, 36,
                     Color::White(), TextAnchor::MiddleCenter);
  return button;
}

}  // namespace

// Awake searches for StageSelectUICanvas, frame/ui_group and stage_group/panel/scroll_panel by
// name, so renaming or moving one of these objects here means changing the search there.
void StageSelectScene::Build(engine::Scene& scene) {
  GameObject& controllerGo = GameObject::CreateIn(scene, "StageSelectScene");
  auto& list = controllerGo.AddComponent<StageSelectScene>();
  list.stone0 = engine::Resources::Load<engine::Sprite>("Sprites/UI/stone_count_0");
  list.stone1 = engine::Resources::Load<engine::Sprite>("Sprites/UI/stone_count_1");
  list.stone2 = engine::Resources::Load<engine::Sprite>("Sprites/UI/stone_count_2");
  list.stone3 = engine::Resources::Load<engine::Sprite>("Sprites/UI/stone_count_3");
  // StageLook picks by index: 0 not cleared, 1 cleared.
  list.btnStageBgs = {engine::Resources::Load<engine::Sprite>("Sprites/UI/stage_button_0"),
                      engine::Resources::Load<engine::Sprite>("Sprites/UI/stage_button_1")};

  GameObject& canvas = ub::CanvasRoot(scene, "StageSelectUICanvas", 0);
  mu::Picture(ub::Stretched("bg", canvas), "Sprites/Menu/main_bg");
  ub::Fill(ub::Stretched("shade", canvas), {0.06f, 0.05f, 0.12f, 0.45f});
  GameObject& frame = ub::Stretched("frame", canvas);
  GameObject& ui = ub::Stretched("ui_group", frame);

  // The header: back, the dungeon's name, its cleared stages and stones.
  GameObject& back = ub::Element("btn_back", ui, {0, 1}, {0, 1}, {0.5f, 0.5f}, {74, -84}, {104, 104});
  list.btnBack = &mu::SpriteButton(back, "Sprites/UI/icon_back");
  GameObject& title = mu::TopStrip("title_text", ui, 84, 96, 140);
  list.titleText = &mu::FitLabel(title, "", 58, mu::kGold, TextAnchor::MiddleCenter);
  GameObject& counts = mu::TopStrip("count_group", ui, 182, 64, 60);
  list.clearCountText = &CountRow(counts, "clear_count", -130, "Sprites/UI/icon_star");
  list.getStoneCountText = &CountRow(counts, "stone_count", 130, "Sprites/UI/icon_stone");

  // The stage list: 100 buttons in a vertical scroll view inside a frame.
  GameObject& stages = ub::Element("stage_group", ui, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -100}, {-40, -280});
  mu::Picture(stages, "Sprites/UI/frame", engine::ui::ImageType::Sliced);
  // The panel lies 12 units inside the frame on each side and clips the buttons to that area.
  GameObject& panel = ub::Element("panel", stages, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -24});
  ub::Fill(panel, Color::Clear(), true);
  panel.AddComponent<engine::ui::RectMask2D>();
  auto& scroll = panel.AddComponent<engine::ui::ScrollRect>();
  scroll.horizontal = false;
  scroll.vertical = true;
  scroll.movementType = engine::ui::ScrollRect::MovementType::Elastic;
  // Rounds up so that a partly filled last row still counts: 100 stages give 25 rows, 101 would
  // give 26.
  int rows = (Const::DUNGEON_STAGE_COUNT + kColumns - 1) / kColumns;
  float width = 2 * kGridPadding + kCell * kColumns;
  // Hung from the panel's top middle, so offset 0 shows the first row and a larger y moves further
  // down the list. With 25 rows the content is 664 by 3940 units.
  GameObject& content = ub::Element("scroll_panel", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0},
                                    {width, 2 * kGridPadding + kCell * float(rows)});
  scroll.content = content.GetComponent<engine::ui::RectTransform>();
  list.stageScroll = &scroll;
  // Ascending order matters, because Awake reads the ids off the order of the children.
  for (int id = 0; id < Const::DUNGEON_STAGE_COUNT; ++id) BuildStageButton(content, id);

  // The early-opening popup, over everything and hidden until asked for.
  GameObject& popup = ub::Stretched("reward_popup", ui);
  ub::Fill(popup, mu::kDim, true);
  GameObject& bg = mu::Centered("bg", popup, {0, 0}, {600, 470});
  mu::Picture(bg, "Sprites/UI/popup_frame", engine::ui::ImageType::Sliced, true);
  mu::Picture(mu::Centered("icon_video", bg, {0, 160}, {84, 84}), "Sprites/UI/icon_video");
  list.rewardTitle =
      &mu::FitLabel(mu::TopStrip("title_text", bg, 165, 60, 40), "", 44, mu::kInk, TextAnchor::MiddleCenter);
  list.rewardInfo =
      &mu::FitLabel(mu::Centered("info_text", bg, {0, -30}, {520, 130}), "", 34, mu::kInk, TextAnchor::MiddleCenter);
  list.btnRewardCancel = &PopupButton(bg, "btn_cancel", {-140, -160}, "Sprites/UI/button_secondary_normal", 11);
  list.btnRewardConfirm = &PopupButton(bg, "btn_confirm", {140, -160}, "Sprites/UI/button_normal", 9);
  // Left active here; Awake switches it off.
  list.rewardPopup = &popup;
}

// Goes through the buttons, so a back key does the same as a press on screen. The popup is tested
// first, because the back button belongs to the scene underneath it. The answer is true in both
// cases, even if no button was shown to press.
bool StageSelectScene::OnBackKey() {
  GameObject* popup = rewardPopup.Get();
  if (popup && popup->activeInHierarchy())
    PressIfShown(btnRewardCancel);
  else
    PressIfShown(btnBack);
  return true;
}

}  // namespace game
