/*
 * Runs the story popup in one of two forms, a prologue with pages to turn or a single ending.
 * PopupDataLoad has to set currentType before PopupInit, which chooses the form by it. Build lays
 * out both forms in one scene, and the init methods show one button group and hide the other. In
 * the prologue storyID is the current page: the click handlers change it and pass it to
 * SetPrologueViewChange, which brings the pages and buttons in line.
 */
#include "game/menu/StoryPopupScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuUi.h"
#include "game/services/LocalizedManager.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::ui::TextAnchor;

namespace {

// Database texts of the story popup's labels and pages.
constexpr int kTextClose = 14;
constexpr int kTextPrevious = 15;
constexpr int kTextNext = 16;
constexpr int kTextLastNext = 17;
// The four pages use texts 30 to 33, counted up from here in Build. The ending's text follows at
// 34, so a fifth page can't just take the next number.
constexpr int kTextFirstPage = 30;
constexpr int kTextEnding = 34;

void Emit(const char* ev, nlohmann::ordered_json fields) {
  if (auto* e = engine::Engine::TryGet()) e->trace().Emit(ev, std::move(fields));
}

}  // namespace

void StoryPopupScene::Start() {
  popupSceneName = Const::POPUP_STORY_KEY;
  CommonPopupScene::Start();
}

// Only the type matters to the prologue, as PrologueInit sets storyID back to the first page.
void StoryPopupScene::PopupDataLoad() {
  auto [type, id] = GameManager::Instance().GetStoryData();
  currentType = type;
  storyID = id;
}

// Every type other than Ending is shown as the prologue.
void StoryPopupScene::PopupInit() {
  if (currentType == StoryType::Ending)
    EndingInit();
  else
    PrologueInit();
}

void StoryPopupScene::PrologueInit() {
  SoundManager::Instance().SetBGMPlay(Const::BGM_CLIP_STORY_PROLOGUE);
  storyID = 0;
  if (engine::ui::Button* b = btnPrevious.Get()) b->onClick.AddListener([this] { OnClickPrevious(); });
  if (engine::ui::Button* b = btnNext.Get()) b->onClick.AddListener([this] { OnClickNext(); });
  engine::Language language = menuui::Language();
  if (engine::ui::Text* t = textPopupClose.Get()) menuui::SetLocalizedText(*t, kTextClose, language);
  if (engine::ui::Text* t = textPrevious.Get()) menuui::SetLocalizedText(*t, kTextPrevious, language);
  if (GameObject* g = twoButtonGroup.Get()) g->SetActive(true);
  if (GameObject* g = oneButtonGroup.Get()) g->SetActive(false);
  SetPrologueViewChange(0);
}

// Hides the frame's own close button, which leaves btnEndingClose as the one way out by pointer.
// The Previous and Next handlers aren't attached in this form.
void StoryPopupScene::EndingInit() {
  if (engine::ui::Button* b = btnPopupClose.Get()) b->gameObject().SetActive(false);
  if (GameObject* g = twoButtonGroup.Get()) g->SetActive(false);
  if (GameObject* g = oneButtonGroup.Get()) g->SetActive(true);
  for (auto& page : prologueGos)
    if (GameObject* p = page.Get()) p->SetActive(false);
  if (engine::ui::Button* b = btnEndingClose.Get()) b->onClick.AddListener([this] { PopupClose(); });
}

// Turns on the page whose index equals the step and turns off all others, so two pages are never
// shown together. It doesn't change storyID; the callers keep the two equal.
void StoryPopupScene::SetPrologueViewChange(int step) {
  for (size_t i = 0; i < prologueGos.size(); ++i)
    if (GameObject* p = prologueGos[i].Get()) p->SetActive(int(i) == step);
  if (engine::ui::Button* b = btnPrevious.Get()) b->SetInteractable(step != 0);
  // With four pages step 3 is the last, and the Next button gets its other label there because
  // OnClickNext then closes the popup.
  bool last = step == int(prologueGos.size()) - 1;
  if (engine::ui::Text* t = textNext.Get())
    menuui::SetLocalizedText(*t, last ? kTextLastNext : kTextNext, menuui::Language());
  Emit("menu.story", {{"page", step}, {"next", textNext ? textNext->text : ""}});
}

void StoryPopupScene::OnClickNext() {
  menuui::PlayButtonSound();
  if (currentType == StoryType::Ending) return;
  // On the last page, 3 + 1 == 4, Next finishes the story. It goes through PopupClose so that the
  // prologue is also marked as completed.
  if (storyID + 1 == int(prologueGos.size())) {
    PopupClose();
    return;
  }
  storyID = std::min(storyID + 1, int(prologueGos.size()) - 1);
  SetPrologueViewChange(storyID);
}

void StoryPopupScene::OnClickPrevious() {
  menuui::PlayButtonSound();
  if (currentType == StoryType::Ending) return;
  // Stays on page 0 even if called there, although the button itself is disabled on that page.
  storyID = std::max(storyID - 1, 0);
  SetPrologueViewChange(storyID);
}

// The prologue's last Next and the ending's button both come here, and the type check keeps the
// ending from marking the prologue. The mark is set before the base class closes the popup.
void StoryPopupScene::PopupClose() {
  if (currentType == StoryType::Prologue) GameManager::Instance().SetPrologueCompleted();
  CommonPopupScene::PopupClose();
}

// ---- layout ----------------------------------------------------------------------------------------

namespace {

namespace ub = uibuild;
namespace mu = menuui;

// One picture of a page, placed relative to the centre of the page's art panel.
struct PagePicture {
  const char* sprite;
  Vec2 position;
  Vec2 size;
};

// Builds a page with its art panel at the top and its text along the bottom, and returns it
// switched off. Whoever uses the page must turn it on: SetPrologueViewChange does so for the
// prologue, Build for the ending.
GameObject& BuildPage(GameObject& parent, const std::string& name, int textId,
                      std::initializer_list<PagePicture> pictures) {
  GameObject& page = ub::Stretched(name, parent);
  GameObject& art = ub::Element("art", page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-60, 420});
  ub::Fill(art, {0.12f, 0.10f, 0.22f, 1});
  for (const PagePicture& p : pictures) mu::Picture(mu::Centered("picture", art, p.position, p.size), p.sprite);
  GameObject& text = ub::Element("story_text", page, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-80, 250});
  mu::LocalizedLabel(text, textId, 38, mu::kInk, TextAnchor::MiddleCenter, false);
  page.SetActive(false);
  return page;
}

}  // namespace

void StoryPopupScene::Build(engine::Scene& scene) {
  mu::PopupFrame f = mu::BuildPopupFrame(scene, {640, 1000});
  auto& story = f.root->AddComponent<StoryPopupScene>();

  // The close button: a labelled plate here, since the prologue may be left from any page.
  GameObject& close = ub::Element("btn_popup_close", *f.bg, {1, 1}, {1, 1}, {1, 1}, {-30, -26}, {180, 78});
  mu::SpriteButton(close, mu::kSecondaryPlate, engine::ui::ImageType::Sliced);
  story.textPopupClose =
      &mu::LocalizedLabel(ub::Element("label", close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 3}, {-30, -18}), kTextClose, 32,
                          engine::Color::White(), TextAnchor::MiddleCenter);

  // A height 270 less than the frame's, moved up by 25, leaves 110 units free above and 160 below.
  // The button group needs that lower space, as it reaches up to 40 + 110 = 150.
  GameObject& pages = ub::Element("pages", *f.bg, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 25}, {0, -270});
  const char* card0 = "Sprites/Menu/dungeon_card_0";
  // The order of these calls is the reading order, since storyID indexes the list directly.
  story.prologueGos.push_back(&BuildPage(pages, "page_0", kTextFirstPage,
                                         {{"Sprites/Stage/stone_normal", {-150, -20}, {110, 110}},
                                          {"Sprites/Stage/stone_fire", {0, 40}, {150, 150}},
                                          {"Sprites/Stage/stone_slash", {150, -20}, {110, 110}}}));
  story.prologueGos.push_back(
      &BuildPage(pages, "page_1", kTextFirstPage + 1,
                 {{card0, {-120, 0}, {240, 300}}, {"Sprites/Menu/dungeon_card_1", {120, 0}, {240, 300}}}));
  story.prologueGos.push_back(&BuildPage(pages, "page_2", kTextFirstPage + 2,
                                         {{"Sprites/Player/player_idle_0", {-110, -20}, {220, 220}},
                                          {"Sprites/Player/player_flight_0", {120, 60}, {220, 220}}}));
  story.prologueGos.push_back(&BuildPage(pages, "page_3", kTextFirstPage + 3,
                                         {{"Sprites/Player/player_charge_0", {-150, -40}, {200, 200}},
                                          {"Sprites/Stage/stone_normal", {10, 60}, {90, 90}},
                                          {"Sprites/Stage/clear_gate", {160, -10}, {200, 300}}}));

  GameObject& two = ub::Element("two_button_group", *f.bg, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-60, 110});
  // PlateButton hands back the label it creates through these pointers, so they can be stored only
  // after the calls.
  engine::ui::Text* previousLabel = nullptr;
  engine::ui::Text* nextLabel = nullptr;
  story.btnPrevious =
      &mu::PlateButton(two, "btn_previous", {-140, 0}, {240, 96}, mu::kSecondaryPlate, kTextPrevious, &previousLabel);
  story.btnNext = &mu::PlateButton(two, "btn_next", {140, 0}, {240, 96}, mu::kPrimaryPlate, kTextNext, &nextLabel);
  story.textPrevious = previousLabel;
  story.textNext = nextLabel;
  story.twoButtonGroup = &two;

  // The ending: its picture and text, and the one button that closes it.
  GameObject& one = ub::Stretched("one_button_group", *f.bg);
  GameObject& endingArea = ub::Element("ending_area", one, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 25}, {0, -270});
  GameObject& ending = BuildPage(endingArea, "ending", kTextEnding,
                                 {{"Sprites/Stage/clear_gate_glow", {0, 10}, {240, 360}},
                                  {"Sprites/Player/player_idle_0", {-170, -60}, {180, 180}}});
  // BuildPage returns the page switched off. Here the surrounding group decides whether it is
  // seen, so the page itself stays on.
  ending.SetActive(true);
  engine::ui::Text* endingLabel = nullptr;
  story.btnEndingClose =
      &mu::PlateButton(one, "btn_ending_close", {0, -400}, {260, 96}, mu::kPrimaryPlate, kTextClose, &endingLabel);
  story.textEndingClose = endingLabel;
  story.oneButtonGroup = &one;
  one.SetActive(false);
}

// Tries the ending's button first and the frame's close button only if that one wasn't pressed. It
// returns true even when neither is shown.
bool StoryPopupScene::OnBackKey() {
  if (!PressIfShown(btnEndingClose)) PressIfShown(btnPopupClose);
  return true;
}

}  // namespace game
