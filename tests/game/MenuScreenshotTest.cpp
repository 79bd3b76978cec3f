// Pictures of every menu screen, for looking at them (not run by default:
// --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'). The files
// land in the temporary folder as menu_<screen>.png.
#include "MenuTestFixture.h"

namespace {

using gametest::MenuTest;
using game::Const;

// Adds nothing to MenuTest but a suite name of its own, which the filter can pick out.
class MenuScreenshotTest : public MenuTest {};

}  // namespace

// One long walk: each tap needs the screen the step before it left open, so steps cannot be
// reordered or dropped singly.
TEST_F(MenuScreenshotTest, DISABLED_EveryScreen) {
  const char* lang = std::getenv("MENU_LANG");
  // Set before StartGame so that the first screen is already in this language.
  if (lang) platform.language->Set(lang);
  StartGame();
  SaveScreenshot("menu_prologue");
  Click("StoryPopupScene:frame/ui_group/bg/two_button_group/btn_next");
  SaveScreenshot("menu_prologue_2");
  Click("StoryPopupScene:frame/ui_group/bg/btn_popup_close", 30);
  SaveScreenshot("menu_main");
  Click("MainUICanvas/frame/ui_group/dungeon_group/btn_right", 30);
  SaveScreenshot("menu_main_1");
  Click("MainUICanvas/frame/ui_group/btn_setup", 5);
  SaveScreenshot("menu_setup");
  Click("SetupPopupScene:frame/ui_group/bg/btn_popup_close", 5);
  Click("MainUICanvas/frame/ui_group/btn_other_games", 20);
  SaveScreenshot("menu_other_games");
  Click("OtherGamesPopupScene:frame/ui_group/bg/btn_popup_close", 5);
  gm().StartModalPopup("Title", "A message for the player.", [] {});
  h->Step(3);
  SaveScreenshot("menu_modal_two");
  Click("DoubleButtonPopupScene:frame/ui_group/bg/btn_popup_close", 5);
  // Undoes the earlier step to the right, so that dungeon 0 is back in view for the tap.
  Click("MainUICanvas/frame/ui_group/dungeon_group/btn_left", 30);
  Click("MainUICanvas/frame/ui_group/dungeon_group/scroll_view/scroll_panel/dungeon_0", 30);
  SaveScreenshot("menu_stage_list");
  Click("StageSelectUICanvas/frame/ui_group/stage_group/panel/scroll_panel/stage_2/btn_reward", 3);
  // The cool-down lasts 300 s, so 301 ends it. The tap before came while the button was still
  // waiting; the one after opens the popup.
  platform.clock->Advance(301); h->Step(30);
  Click("StageSelectUICanvas/frame/ui_group/stage_group/panel/scroll_panel/stage_2/btn_reward", 3);
  SaveScreenshot("menu_reward_popup");
}
