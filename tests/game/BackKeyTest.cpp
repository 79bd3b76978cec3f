// The back key (Esc, a phone's back key) runs the back action of the
// topmost screen that has one: a popup closes as its close button would, the
// home screen asks whether to quit.
#include <gtest/gtest.h>

#include "MenuTestFixture.h"
#include "game/core/GameManager.h"
#include "game/menu/BackKeyControl.h"

namespace {

using game::Const;

class BackKeyTest : public gametest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    game::BackKeyControl::Create();
  }
  /// One frame with the back key pressed, one more to let it go, then `after` frames.
  void PressBack(int after = 20) {
    Feed([&] { h->engine.input().FeedBack(); });
    Feed([] {});
    h->Step(after);
  }
};

TEST_F(BackKeyTest, ClosesTheTopPopupAndLeavesTheScreenBelow) {
  StorePrologueSeen();
  StartGame();
  scenes().LoadSceneAdditive(Const::POPUP_MAIN_SETUP_KEY);
  h->Step(5);
  ASSERT_TRUE(Loaded(Const::POPUP_MAIN_SETUP_KEY));
  PressBack();
  EXPECT_FALSE(Loaded(Const::POPUP_MAIN_SETUP_KEY));
  EXPECT_TRUE(Loaded(Const::SCENE_MAIN_KEY));
  EXPECT_FALSE(Loaded(Const::POPUP_MODAL_DOUBLE_BUTTON_KEY)) << "one press, one back action";
}

TEST_F(BackKeyTest, OnTheHomeScreenAsksWhetherToQuitAndOnlyTheConfirmQuits) {
  StorePrologueSeen();
  StartGame();
  const std::string bg = "DoubleButtonPopupScene:frame/ui_group/bg/";
  for (const char* button : {"btn_popup_close", "btn_popup_confirm"}) {
    SCOPED_TRACE(button);
    PressBack();
    ASSERT_TRUE(Loaded(Const::POPUP_MODAL_DOUBLE_BUTTON_KEY));
    EXPECT_EQ(TextAt(bg + "message_two/title_text"), "Quit Game");
    EXPECT_FALSE(h->engine.quitRequested());
    Click(bg + button);
    EXPECT_FALSE(Loaded(Const::POPUP_MODAL_DOUBLE_BUTTON_KEY));
    EXPECT_EQ(h->engine.quitRequested(), std::string(button) == "btn_popup_confirm");
  }
}

TEST_F(BackKeyTest, WithNoScreenLoadedNothingHappens) { EXPECT_FALSE(game::BackKeyControl::DispatchBackKey()); }

}  // namespace
