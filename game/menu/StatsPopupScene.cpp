/*
 * Builds the records popup as a scene and fills it with one dungeon's figures. Build creates the
 * labels, tabs and hidden bars and stores references to them in the component. PopupInit and the
 * tab clicks both end in ShowDungeon, which has GetDungeonStats reduce the saved data to a
 * DungeonStats and rewrites every changing label and bar from it. The static helpers work from
 * their arguments alone, and the bars must stay in stage order because they are matched to the
 * deaths by index.
 */
#include "game/menu/StatsPopupScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Const.h"
#include "game/core/DungeonData.h"
#include "game/core/GameManager.h"
#include "game/core/StageRecordData.h"
#include "game/menu/MenuUi.h"
#include "game/menu/RecordTextIds.h"
#include "game/services/LocalizedManager.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::TextAnchor;

namespace {

// The chart's bar area, canvas units: its width and each bar's share of it.
constexpr float kChartWidth = 520;
// With a hundred stages each one gets 520 / 100 = 5.2 units, so a bar 4 units wide leaves a gap of
// 1.2 to the next.
constexpr float kBarStep = kChartWidth / float(Const::DUNGEON_STAGE_COUNT);
constexpr float kBarWidth = 4;
// A bar of the stage with the most deaths stands out from the others.
constexpr Color kBarColor = menuui::kGold;
constexpr Color kHardestBarColor{1.0f, 0.45f, 0.30f, 1};
constexpr Color kGridColor{0.99f, 0.95f, 0.86f, 0.35f};
constexpr Color kRowColor{0.55f, 0.36f, 0.24f, 0.16f};
// The dungeon names' lines in the text database.
constexpr int kTextDungeon0Name = 0;

std::string Text(int id) { return LocalizedManager::Instance().GetLocalizedTextData(id, menuui::Language()); }

// Looks the font up again with each text so that the label follows the current language. If no
// font is found, the label keeps the one it has.
void SetText(engine::ui::Text* label, std::string text) {
  if (!label) return;
  if (auto font = LocalizedManager::Instance().GetFont(menuui::Language())) label->font = font;
  label->text = std::move(text);
}

}  // namespace

// ---- numbers -------------------------------------------------------------------------------------------

StatsPopupScene::DungeonStats StatsPopupScene::GetDungeonStats(const DungeonData* progress,
                                                               const DungeonStageRecord* records) {
  const size_t n = size_t(Const::DUNGEON_STAGE_COUNT);
  DungeonStats s;
  // Both lists get their full length before any data is read, so null or short input leaves zeros
  // and false for the stages it lacks, and callers can index every stage.
  s.deaths.assign(n, 0);
  s.clears.assign(n, false);
  if (progress) {
    for (size_t i = 0; i < n && i < progress->stageClears.size(); ++i) s.clears[i] = progress->stageClears[i];
    // Counted from the arrays: the totals of an old record may lag behind.
    s.clearCount = int(std::count(s.clears.begin(), s.clears.end(), true));
    // Each stage's stones are limited to 0..kStageStones before adding, so one bad entry can't
    // push the sum above the total that ShowDungeon prints after the slash.
    for (size_t i = 0; i < n && i < progress->stageStones.size(); ++i)
      s.stones += std::clamp(progress->stageStones[i], 0, DungeonData::kStageStones);
  }
  if (records) {
    for (size_t i = 0; i < n && i < records->stageDeaths.size(); ++i) {
      s.deaths[i] = std::max(0, records->stageDeaths[i]);
      // The strict comparison keeps the first of equal stages: deaths of 3, 5, 5 give maxDeaths 5
      // and hardestStage 1. A stage without deaths never passes it, so hardestStage stays -1 when
      // there are none.
      if (s.deaths[i] > s.maxDeaths) {
        s.maxDeaths = s.deaths[i];
        s.hardestStage = int(i);
      }
    }
    for (size_t i = 0; i < n && i < records->stagePlayTimes.size(); ++i)
      s.playSeconds += std::max(0.0, records->stagePlayTimes[i]);
  }
  return s;
}

std::string StatsPopupScene::PlayTimeText(double seconds, const std::string& hoursFormat,
                                          const std::string& minutesFormat) {
  // Zero and negative times count as 0. For example, 3725.9 s becomes 3725, shown as 1 hour and
  // 3725 % 3600 / 60 = 2 minutes, while 125 s takes the other format as 2 minutes and 5 seconds.
  const long long total = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  if (total >= 3600)
    return menuui::FormatText(hoursFormat, {std::to_string(total / 3600), std::to_string(total % 3600 / 60)});
  return menuui::FormatText(minutesFormat, {std::to_string(total / 60), std::to_string(total % 60)});
}

float StatsPopupScene::BarHeight(int deaths, int maxDeaths, float height) {
  if (deaths <= 0 || maxDeaths <= 0) return 0;
  // In a chart 260 tall, 5 deaths of 20 give 65 units; 1 of 200 would give 1.3 and is raised to 3
  // so that it can be seen. Deaths above the maximum are cut to it, which keeps the bar inside the
  // chart.
  return std::max(3.0f, height * float(std::min(deaths, maxDeaths)) / float(maxDeaths));
}

// ---- the popup ------------------------------------------------------------------------------------------

void StatsPopupScene::Start() {
  popupSceneName = Const::POPUP_MAIN_STATS_KEY;
  if (engine::ui::Button* b = btnDungeon0.Get()) b->onClick.AddListener([this] { OnClickDungeon(0); });
  if (engine::ui::Button* b = btnDungeon1.Get()) b->onClick.AddListener([this] { OnClickDungeon(1); });
  CommonPopupScene::Start();
}

void StatsPopupScene::PopupInit() {
  CommonPopupScene::PopupInit();
  const UserData* user = GameManager::Instance().GetUserData();
  // A saved dungeon number out of range is moved to the nearest valid one, and without user data
  // the popup opens on dungeon 0.
  ShowDungeon(user ? std::clamp(user->lastPlayDungeon, 0, Const::DUNGEON_TOTAL_COUNT - 1) : 0);
}

// The sound belongs to the click: PopupInit calls ShowDungeon directly, so opening the popup
// doesn't play it from here.
void StatsPopupScene::OnClickDungeon(int id) {
  menuui::PlayButtonSound();
  ShowDungeon(id);
}

// Can run again and again on the same popup, since it sets each changing element anew rather than
// adjusting it. The id isn't checked here: PopupInit clamps its own, and the tabs pass 0 or 1.
void StatsPopupScene::ShowDungeon(int id) {
  shownDungeon = id;
  GameManager& gm = GameManager::Instance();
  UserData* user = gm.GetUserData();
  const DungeonData* progress = user ? user->Dungeon(id) : nullptr;
  const DungeonStats s = GetDungeonStats(progress, gm.GetStageRecordData().Dungeon(id));
  // This time covers the whole game, not the chosen dungeon, so the row reads the same on both
  // tabs.
  const UserTimeData* time = gm.GetUserTimeData();
  const double totalSeconds = time ? time->totalPlayTimer : 0;

  // The chosen dungeon's tab is the orange one.
  auto tab = [](engine::ui::Button* b, bool chosen) {
    if (!b) return;
    if (auto* image = b->gameObject().GetComponent<engine::ui::Image>())
      image->SetSprite(chosen ? menuui::kPrimaryPlate : menuui::kSecondaryPlate);
  };
  tab(btnDungeon0.Get(), id == 0);
  tab(btnDungeon1.Get(), id == 1);

  const int stages = Const::DUNGEON_STAGE_COUNT;
  SetText(clearCountText.Get(), std::to_string(s.clearCount) + "/" + std::to_string(stages));
  SetText(stoneCountText.Get(),
          std::to_string(s.stones) + "/" + std::to_string(stages * DungeonData::kStageStones));
  SetText(playTimeText.Get(),
          PlayTimeText(totalSeconds, Text(recordtext::kHoursMinutes), Text(recordtext::kMinutesSeconds)));
  // The chart's top line names the most deaths; with none, the base line's 0 says it all.
  SetText(maxDeathsText.Get(), s.maxDeaths > 0 ? std::to_string(s.maxDeaths) : std::string());
  // The index is 0-based but players count from 1, so index 41 is shown as stage 42.
  if (s.hardestStage >= 0)
    SetText(hardestText.Get(), menuui::FormatText(Text(recordtext::kHardestStage),
                                                  {std::to_string(s.hardestStage + 1), std::to_string(s.maxDeaths)}));
  else
    SetText(hardestText.Get(), Text(recordtext::kNoDeaths));

  for (size_t i = 0; i < bars.size() && i < s.deaths.size(); ++i) {
    engine::ui::Image* bar = bars[i].Get();
    if (!bar) continue;
    const float h = BarHeight(s.deaths[i], s.maxDeaths, kChartHeight);
    // A stage without deaths has height 0 and its bar is switched off; it comes back when another
    // dungeon has deaths there.
    bar->gameObject().SetActive(h > 0);
    if (auto* rt = bar->gameObject().GetComponent<engine::ui::RectTransform>())
      rt->SetSizeDelta({kBarWidth, h});
    // Every bar is recoloured each time, otherwise the hardest stage of the dungeon shown before
    // would keep its highlight. With no deaths hardestStage is -1 and matches no bar.
    bar->color = int(i) == s.hardestStage ? kHardestBarColor : kBarColor;
  }
  if (auto* e = engine::Engine::TryGet())
    e->trace().Emit("menu.stats", {{"dungeon", id},
                                   {"cleared", clearCountText ? clearCountText->text : ""},
                                   {"stones", stoneCountText ? stoneCountText->text : ""},
                                   {"playTime", playTimeText ? playTimeText->text : ""},
                                   {"deaths", s.deaths},
                                   {"hardest", hardestText ? hardestText->text : ""}});
}

// ---- layout ---------------------------------------------------------------------------------------------

void StatsPopupScene::Build(engine::Scene& scene) {
  namespace ub = uibuild;
  namespace mu = menuui;
  mu::PopupFrame f = mu::BuildPopupFrame(scene, {660, 1010});
  auto& stats = f.root->AddComponent<StatsPopupScene>();
  mu::LocalizedLabel(mu::TopStrip("title_text", *f.bg, 70, 70, 110), recordtext::kStatsTitle, 48, mu::kInk,
                     TextAnchor::MiddleCenter);
  mu::CloseIconButton(*f.bg);

  GameObject& tabs = mu::TopStrip("dungeon_tabs", *f.bg, 168, 88, 40);
  for (int id = 0; id < 2; ++id) {
    // Centres 284 units apart and a width of 272 leave 12 units between the tabs. Tab 0 starts
    // with the chosen plate, in line with shownDungeon's default, and ShowDungeon swaps the plates
    // later.
    GameObject& go = ub::Element("btn_dungeon_" + std::to_string(id), tabs, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {id == 0 ? -142.f : 142.f, 0}, {272, 84});
    auto& button = mu::SpriteButton(go, id == 0 ? mu::kPrimaryPlate : mu::kSecondaryPlate,
                                    engine::ui::ImageType::Sliced);
    // The dungeon names must stand on consecutive lines of the text database, as the id is simply
    // added to the first one.
    mu::LocalizedLabel(ub::Element("label", go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {-30, -22}),
                       kTextDungeon0Name + id, 32, Color::White(), TextAnchor::MiddleCenter, false);
    (id == 0 ? stats.btnDungeon0 : stats.btnDungeon1) = &button;
  }

  // Label on the left, the number on the right, on a soft band.
  auto row = [&](const char* name, float y, int labelId, const char* icon) {
    GameObject& r = mu::TopStrip(name, *f.bg, y, 68, 44);
    ub::Fill(r, kRowColor);
    mu::Picture(ub::Element("icon", r, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {48, 48}), icon);
    // The label starts 70 units in, past the icon, and ends 200 short of the right edge, hence a
    // width of the row less 270.
    mu::LocalizedLabel(ub::Element("label", r, {0, 0}, {1, 1}, {0, 0.5f}, {70, 0}, {-70 - 200, -8}), labelId, 32,
                       mu::kInk, TextAnchor::MiddleLeft, false);
    GameObject& value = ub::Element("value", r, {1, 0}, {1, 1}, {1, 0.5f}, {-20, 0}, {200, -8});
    return &mu::FitLabel(value, "", 34, mu::kInk, TextAnchor::MiddleRight, false);
  };
  stats.clearCountText = row("clear_row", 268, recordtext::kStagesCleared, "Sprites/UI/icon_star");
  stats.stoneCountText = row("stone_row", 346, recordtext::kStonesCollected, "Sprites/UI/icon_stone");
  stats.playTimeText = row("time_row", 424, recordtext::kTotalPlayTime, "Sprites/UI/icon_clock");

  mu::LocalizedLabel(mu::TopStrip("deaths_heading", *f.bg, 506, 50, 50), recordtext::kDeathsPerStage, 32, mu::kInk,
                     TextAnchor::MiddleLeft, false);

  // The chart: a dark board, a top and a base line, a bar per stage standing
  // on the base, the most deaths beside the top line and stage numbers below.
  GameObject& board = mu::TopStrip("chart", *f.bg, 712, 350, 30);
  mu::Picture(board, "Sprites/UI/frame", engine::ui::ImageType::Sliced);
  // The area sits 58 units above the board's bottom to leave room for the ticks and stage numbers,
  // and 16 right of centre to give the figures at its left more space.
  GameObject& area = ub::Element("bars", board, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {16, 58}, {kChartWidth,
                                                                                             kChartHeight});
  ub::Fill(ub::Element("top_line", area, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 2}), kGridColor);
  ub::Fill(ub::Element("mid_line", area, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 2}), kGridColor);
  // The pivot at the right edge makes the number end 6 units left of the area, however many digits
  // it has, and centres it on the top line.
  GameObject& maxLabel = ub::Element("max_text", area, {0, 1}, {0, 1}, {1, 0.5f}, {-6, 0}, {44, 30});
  stats.maxDeathsText = &mu::FitLabel(maxLabel, "0", 22, mu::kCream, TextAnchor::MiddleRight, false);
  GameObject& zero = ub::Element("zero_text", area, {0, 0}, {0, 0}, {1, 0.5f}, {-6, 0}, {44, 30});
  mu::FitLabel(zero, "0", 22, mu::kCream, TextAnchor::MiddleRight, false);
  for (int i = 0; i < Const::DUNGEON_STAGE_COUNT; ++i) {
    const float x = kBarStep * (float(i) + 0.5f);
    // The pivot at the bottom centre keeps a bar standing on the base line, so ShowDungeon only
    // has to change its height.
    GameObject& bar = ub::Element("bar_" + std::to_string(i + 1), area, {0, 0}, {0, 0}, {0.5f, 0}, {x, 0},
                                  {kBarWidth, 0});
    stats.bars.push_back(&ub::Fill(bar, kBarColor));
    bar.SetActive(false);
  }
  ub::Fill(ub::Element("base_line", area, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {8, 3}), mu::kCream);
  // These marks assume a hundred stages and need changing along with DUNGEON_STAGE_COUNT; a mark
  // beyond the last stage would fall outside the area.
  for (int stage : {1, 25, 50, 75, 100}) {
    // The same formula as for the bars puts each tick under the middle of its bar: stage 25 lies
    // at 5.2 * 24.5 = 127.4.
    const float x = kBarStep * (float(stage - 1) + 0.5f);
    GameObject& tick = ub::Element("tick_" + std::to_string(stage), area, {0, 0}, {0, 0}, {0.5f, 1}, {x, -4}, {2, 8});
    ub::Fill(tick, mu::kCream);
    GameObject& label = ub::Element("label", tick, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -2}, {60, 30});
    mu::FitLabel(label, std::to_string(stage), 22, mu::kCream, TextAnchor::MiddleCenter, false);
  }

  GameObject& hardest = mu::TopStrip("hardest_text", *f.bg, 930, 56, 50);
  stats.hardestText = &mu::FitLabel(hardest, "", 32, Color{0.62f, 0.28f, 0.12f, 1}, TextAnchor::MiddleCenter, false);
}

}  // namespace game
