// The popups: the modal messages, the settings switches, and the prologue's
// pages at the first start and from the settings.
#include "MenuTestFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/menu/SetupPopupScene.h"
#include "game/menu/StoryPopupScene.h"
#include "game/services/LocalizedManager.h"
#include "game/services/SoundManager.h"

namespace {

using game::Const;
using gametest::MenuTest;

const std::string kSetup = "SetupPopupScene:frame/ui_group/bg/";
const std::string kStory = "StoryPopupScene:frame/ui_group/bg/";

class MenuPopupTest : public MenuTest {
 protected:
  std::string Text(int id) {
    auto& m = game::LocalizedManager::Instance();
    return m.GetLocalizedTextData(id, m.GetSystemLanguage());
  }
  game::SetupPopupScene& setup() { return *Component<game::SetupPopupScene>("SetupPopupScene:frame"); }
  game::StoryPopupScene& story() { return *Component<game::StoryPopupScene>("StoryPopupScene:frame"); }
  // Gives null when the path has no image, so that a wrong path shows up as a failed comparison
  // and not as a crash.
  std::shared_ptr<engine::Sprite> ImageOf(const std::string& path) {
    auto* image = Component<engine::ui::Image>(path);
    return image ? image->sprite : nullptr;
  }
  void OpenSetup() {
    Click("MainUICanvas/frame/ui_group/btn_setup");
    ASSERT_TRUE(Loaded(Const::POPUP_MAIN_SETUP_KEY));
  }
};

}  // namespace

TEST_F(MenuPopupTest, AMessageWithoutTitleOrActionOpensTheOneButtonPopup) {
  StorePrologueSeen();
  StartGame();
  // An empty title together with a null action selects the popup with one button; the message goes
  // to message_one, the layout without a title.
  gm().StartModalPopup("", "Hello there", nullptr);
  h->Step(2);
  ASSERT_TRUE(Loaded(Const::POPUP_MODAL_ONE_BUTTON_KEY));
  const std::string bg = "OneButtonPopupScene:frame/ui_group/bg/";
  EXPECT_TRUE(Active(bg + "message_one"));
  EXPECT_FALSE(Active(bg + "message_two"));
  EXPECT_EQ(TextAt(bg + "message_one/message_text"), "Hello there");
  size_t mark = trace.size();
  Click(bg + "btn_popup_close");
  EXPECT_FALSE(Loaded(Const::POPUP_MODAL_ONE_BUTTON_KEY));
  EXPECT_EQ(SoundsSince(mark), (std::vector<int>{Const::SOUND_CLIP_COMMON_BUTTON_CLICK}));
  EXPECT_TRUE(Loaded(Const::SCENE_MAIN_KEY));
}

TEST_F(MenuPopupTest, ATitledMessageWithAnActionConfirmsOnceOrClosesWithoutIt) {
  StorePrologueSeen();
  StartGame();
  const std::string bg = "DoubleButtonPopupScene:frame/ui_group/bg/";
  // The action holds this by reference. It is set back to 0 on each pass, so the count belongs to
  // the button of that pass alone: 1 for confirm, 0 for close.
  int runs = 0;
  for (const char* button : {"btn_popup_confirm", "btn_popup_close"}) {
    SCOPED_TRACE(button);
    runs = 0;
    gm().StartModalPopup("Title", "Message", [&runs] { ++runs; });
    h->Step(2);
    ASSERT_TRUE(Loaded(Const::POPUP_MODAL_DOUBLE_BUTTON_KEY));
    EXPECT_TRUE(Active(bg + "message_two"));
    EXPECT_FALSE(Active(bg + "message_one"));
    EXPECT_EQ(TextAt(bg + "message_two/title_text"), "Title");
    EXPECT_EQ(TextAt(bg + "message_two/message_text"), "Message");
    Click(bg + button);
    EXPECT_FALSE(Loaded(Const::POPUP_MODAL_DOUBLE_BUTTON_KEY));
    EXPECT_EQ(runs, std::string(button) == "btn_popup_confirm" ? 1 : 0);
  }
}

TEST_F(MenuPopupTest, TheSettingsShowTheSavedStatesAndSaveEachSwitchAtOnce) {
  // Stored before StartGame so that the game loads it. The two switches differ, which would reveal
  // them being swapped.
  Store(Const::SETUP_DATA_SAVE_KEY, R"({"isSound":true,"isVibration":false})");
  StorePrologueSeen();
  StartGame();
  OpenSetup();
  auto& s = setup();
  // In both sprite lists index 1 is the picture for on and index 0 the one for off.
  EXPECT_EQ(ImageOf(kSetup + "toggle_sound"), s.soundSps[1]);
  EXPECT_EQ(ImageOf(kSetup + "toggle_vibration"), s.vibrationSps[0]);
  EXPECT_EQ(s.GetSetupDataShown(), gm().GetSetupData()) << "the live record, not a copy";
  EXPECT_FLOAT_EQ(s.bgRt->rect().h, 1060.f);  // room for the accessibility options

  Click(kSetup + "toggle_sound");
  EXPECT_EQ(ImageOf(kSetup + "toggle_sound"), s.soundSps[0]);
  // Parsed JSON is compared, so the order of the keys and the spacing in the file do not matter.
  // The whole record is checked, which also shows that the other switch was left alone.
  EXPECT_EQ(OnDisk(Const::SETUP_DATA_SAVE_KEY), nlohmann::json::parse(R"({"isSound":false,"isVibration":false})"));
  Click(kSetup + "toggle_sound");
  EXPECT_EQ(ImageOf(kSetup + "toggle_sound"), s.soundSps[1]);
  EXPECT_EQ(OnDisk(Const::SETUP_DATA_SAVE_KEY), nlohmann::json::parse(R"({"isSound":true,"isVibration":false})"));

  Click(kSetup + "toggle_vibration");
  EXPECT_EQ(ImageOf(kSetup + "toggle_vibration"), s.vibrationSps[1]);
  EXPECT_EQ(OnDisk(Const::SETUP_DATA_SAVE_KEY), nlohmann::json::parse(R"({"isSound":true,"isVibration":true})"));

  // Counted after the last switch has saved, so that any further save must come from closing.
  size_t saves = Events("save").size();
  Click(kSetup + "btn_popup_close");
  EXPECT_FALSE(Loaded(Const::POPUP_MAIN_SETUP_KEY));
  EXPECT_EQ(Events("save").size(), saves) << "closing saves nothing more";
}

TEST_F(MenuPopupTest, SoundOffIsSilentAndSoundOnIsHeard) {
  StorePrologueSeen();
  StartGame();
  OpenSetup();
  // The mark is never moved, so each check covers everything since here. The last one therefore
  // proves that the whole sequence made a single click, the one from switching sound on again.
  size_t mark = trace.size();
  Click(kSetup + "toggle_sound");
  EXPECT_TRUE(SoundsSince(mark).empty()) << "switching sound off makes no click";
  Click(kSetup + "toggle_vibration");
  EXPECT_TRUE(SoundsSince(mark).empty()) << "with sound off the vibration switch is silent";
  Click(kSetup + "btn_prologue", 3);
  EXPECT_TRUE(SoundsSince(mark).empty());
  Click(kStory + "btn_popup_close", 3);
  Click(kSetup + "toggle_sound");
  EXPECT_EQ(SoundsSince(mark), (std::vector<int>{Const::SOUND_CLIP_COMMON_BUTTON_CLICK}))
      << "switching sound on is heard";
}

TEST_F(MenuPopupTest, TheProloguePagesLabelTheirButtonsAndTheLastNextCloses) {
  // Nothing is stored beforehand, so the game takes this for a first start and opens the prologue
  // by itself.
  StartGame();
  ASSERT_TRUE(Loaded(Const::POPUP_STORY_KEY));
  auto& s = story();
  ASSERT_EQ(s.prologueGos.size(), 4u);
  EXPECT_EQ(Events("music").back()["id"], Const::BGM_CLIP_STORY_PROLOGUE);
  EXPECT_EQ(TextAt(kStory + "btn_popup_close/label"), Text(14));
  EXPECT_EQ(TextAt(kStory + "two_button_group/btn_previous/label"), Text(15));
  EXPECT_FALSE(Active(kStory + "one_button_group"));
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(s.storyID, page);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(s.prologueGos[size_t(p)]->activeSelf(), p == page);
    // The first page has nothing before it, so its previous button stays in view but cannot be
    // pressed.
    EXPECT_EQ(s.btnPrevious->interactable(), page != 0);
    // Next reads text 16 on pages 0 to 2 and text 17 on the last one, where it closes the popup.
    EXPECT_EQ(TextAt(kStory + "two_button_group/btn_next/label"), Text(page == 3 ? 17 : 16));
    // No tap on page 3, as it would close the popup while the test still needs it.
    if (page < 3) Click(kStory + "two_button_group/btn_next");
  }
  Click(kStory + "two_button_group/btn_previous");
  EXPECT_EQ(s.storyID, 2);
  Click(kStory + "two_button_group/btn_next");
  // Reaching the last page does not count as having seen the prologue; the flag is set only when
  // the popup closes.
  EXPECT_FALSE(gm().GetUserData()->isSeePrologue);

  size_t mark = trace.size();
  Click(kStory + "two_button_group/btn_next", 3);
  EXPECT_FALSE(Loaded(Const::POPUP_STORY_KEY));
  // The last next makes its own click and then closes the popup the way the close button does,
  // which clicks again.
  EXPECT_EQ(SoundsSince(mark).size(), 2u) << "next, then the close";
  EXPECT_TRUE(OnDisk(Const::DUNGEON_USER_DATA_SAVE_KEY)["isSeePrologue"]);
  EXPECT_EQ(Events("music").back()["id"], Const::BGM_CLIP_MAIN_SCENE);
}

TEST_F(MenuPopupTest, ClosingThePrologueOnPageTwoAtTheFirstStartEndsStartUp) {
  StartGame();
  Click(kStory + "two_button_group/btn_next");
  // Start-up stays unfinished while the prologue is open. Closing it ends start-up from any page,
  // so the flag is true below although two pages were never shown.
  EXPECT_FALSE(gm().DumpState()["isFirstInit"]);
  Click(kStory + "btn_popup_close", 3);
  EXPECT_FALSE(Loaded(Const::POPUP_STORY_KEY));
  EXPECT_TRUE(OnDisk(Const::DUNGEON_USER_DATA_SAVE_KEY)["isSeePrologue"]);
  EXPECT_TRUE(gm().DumpState()["isFirstInit"]);
  auto music = Events("music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back()["id"], Const::BGM_CLIP_MAIN_SCENE);
}

TEST_F(MenuPopupTest, ThePrologueFromTheSettingsOpensOverThemAndSavesNothing) {
  StorePrologueSeen();
  StartGame();
  OpenSetup();
  Click(kSetup + "btn_prologue", 3);
  ASSERT_TRUE(Loaded(Const::POPUP_STORY_KEY));
  EXPECT_EQ(story().storyID, 0) << "the page asked for (-1) is not used";
  // Taken with the prologue already open, so the comparison covers its closing. At a first start
  // the same button would save isSeePrologue.
  size_t saves = Events("save").size();
  Click(kStory + "btn_popup_close", 3);
  EXPECT_FALSE(Loaded(Const::POPUP_STORY_KEY));
  EXPECT_TRUE(Loaded(Const::POPUP_MAIN_SETUP_KEY)) << "the settings stay open below";
  EXPECT_EQ(Events("save").size(), saves);
  // The prologue plays its own music, so closing it has to bring back the main scene's even though
  // the settings are still on top.
  EXPECT_EQ(Events("music").back()["id"], Const::BGM_CLIP_MAIN_SCENE);
}

TEST_F(MenuPopupTest, TheEndingHasOneCloseButton) {
  StorePrologueSeen();
  StartGame();
  gm().SetStoryPlay(game::StoryType::Ending, 0);
  h->Step(2);
  ASSERT_TRUE(Loaded(Const::POPUP_STORY_KEY));
  EXPECT_FALSE(Active(kStory + "btn_popup_close"));
  EXPECT_FALSE(Active(kStory + "two_button_group"));
  EXPECT_TRUE(Active(kStory + "one_button_group"));
  // activeInHierarchy also takes the parents into account, so a page passes when it is hidden
  // through its group and not switched off itself.
  for (auto& page : story().prologueGos) EXPECT_FALSE(page->activeInHierarchy());
  // Called directly, because the ending hides the group with the next button and there is nothing
  // to tap.
  story().OnClickNext();
  EXPECT_TRUE(Loaded(Const::POPUP_STORY_KEY)) << "next does nothing in the ending";
  size_t saves = Events("save").size();
  Click(kStory + "one_button_group/btn_ending_close", 3);
  EXPECT_FALSE(Loaded(Const::POPUP_STORY_KEY));
  EXPECT_EQ(Events("save").size(), saves);
}

TEST_F(MenuPopupTest, TheMusicIsTouchedOnlyWhenTheSoundSwitchItselfChanges) {
  Store(Const::SETUP_DATA_SAVE_KEY, R"({"isSound":true,"isVibration":true})");
  StorePrologueSeen();
  StartGame();
  OpenSetup();
  // Counts the music events traced from mark onwards; the comparison gives true or false, which
  // adds 1 or 0.
  auto musicSince = [&](size_t mark) {
    int n = 0;
    for (size_t i = mark; i < trace.size(); ++i) n += trace[i]["ev"] == "music";
    return n;
  };
  auto* music = game::SoundManager::Instance().GetBgmSource();
  ASSERT_NE(music, nullptr);
  // The music must already be playing, or the checks that it goes on would say nothing.
  ASSERT_TRUE(music->isPlaying());

  size_t mark = trace.size();
  // Switched twice, so both directions are tried and the setting ends as it began.
  Click(kSetup + "toggle_vibration");
  Click(kSetup + "toggle_vibration");
  EXPECT_EQ(musicSince(mark), 0) << "the vibration switch restarted the music";
  EXPECT_TRUE(music->isPlaying());

  Click(kSetup + "toggle_sound");
  EXPECT_FALSE(music->isPlaying());
  Click(kSetup + "toggle_sound");
  EXPECT_TRUE(music->isPlaying());
  // Still measured from the mark before the vibration taps: of the four taps only the last may
  // start music, and switching the sound off adds no event.
  EXPECT_EQ(musicSince(mark), 1) << "switching sound on again starts the music once";
}
