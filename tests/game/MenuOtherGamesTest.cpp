// The other-games popup: reading the list, never this game's own line, the
// language of the texts, the clip and the download link.
#include "MenuTestFixture.h"
#include "game/menu/OtherGameView.h"
#include "game/menu/VideoPlayer.h"

namespace {

using game::Const;
using game::OtherGameView;
using gametest::MenuTest;

// Ends in a slash for appending child names; view() cuts that slash off again to reach the content
// object itself.
const std::string kView = "OtherGamesPopupScene:frame/ui_group/bg/content/";

// Builds a full line of twelve fields: id, clip, width, height, two store links, the names in
// English, Korean and Japanese, then the infos in the same order. Line("a") begins with
// a|c.gif|360|240.
std::string Line(const std::string& uid, const std::string& clip = "c.gif") {
  return uid + "|" + clip + "|360|240|https://a.example/" + uid + "|https://i.example/" + uid + "|En " + uid + "|Ko " +
         uid + "|Jp " + uid + "|Info en|Info ko|Info jp";
}

class MenuOtherGamesTest : public MenuTest {
 protected:
  OtherGameView& view() { return *Component<OtherGameView>(kView.substr(0, kView.size() - 1)); }
  void OpenPopup() {
    Click("MainUICanvas/frame/ui_group/btn_other_games", 3);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(Loaded(Const::POPUP_MAIN_OTHER_GAMES_KEY));
  }
  void ClosePopup() { Click("OtherGamesPopupScene:frame/ui_group/bg/btn_popup_close", 2); }
};

}  // namespace

TEST(MenuOtherGamesParseTest, SlotsAreCountedFromTheLinesKept) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> uids;
  };
  const std::string self = Const::GAME_UID;
  // This game's line is dropped wherever it stands and however often it occurs, and a list of
  // nothing else gives an empty result without an error. Unlike LocalizedManager::ParseDatabase,
  // this reader skips blank lines and goes on.
  for (const Case& c :
       {Case{"three lines, one of them this game's", Line("a") + "\n" + Line(self) + "\n" + Line("b"), {"a", "b"}},
        Case{"without this game's line", Line("a") + "\n" + Line("b"), {"a", "b"}},
        Case{"this game twice", Line(self) + "\n" + Line("a") + "\n" + Line(self), {"a"}},
        Case{
            "blank lines and white space round the text", "\n  " + Line("a") + "\n\n" + Line("b") + "\n\n", {"a", "b"}},
        Case{"Windows line ends", Line("a") + "\r\n" + Line(self) + "\r\n" + Line("b") + "\r\n", {"a", "b"}},
        Case{"only this game", Line(self), {}}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto games = OtherGameView::ParseOtherGames(c.text, "test", &error);
    std::vector<std::string> uids;
    for (auto& g : games) uids.push_back(g.UID);
    EXPECT_EQ(uids, c.uids);
    EXPECT_TRUE(error.empty()) << error;
    // The last field is where a carriage return from a Windows line end would be left hanging.
    for (auto& g : games) EXPECT_EQ(g.GameInfoJp, "Info jp") << "no stray carriage return";
  }
}

TEST(MenuOtherGamesParseTest, FieldsAreTakenByPositionAndAShortLineKeepsWhatItHas) {
  // Has to exist before the parse, as it collects the log line checked at the end.
  test::LogCapture log;
  std::string error;
  auto games = OtherGameView::ParseOtherGames(
      "x|x.gif|abc|12|https://aos|https://ios|En|Ko|Jp|IE|IK|IJ\n"
      "y|y.gif|360|240|https://aos-y|https://ios-y|En y|Ko y",
      "OtherGameData", &error);
  ASSERT_EQ(games.size(), 2u);
  const game::OtherGameData& x = games[0];
  EXPECT_EQ(x.MovieFileName, "x.gif");
  // A size that cannot be read becomes 0, and the fields after it keep their places: 12 still
  // lands in sizeY.
  EXPECT_EQ(x.sizeX, 0) << "not an integer";
  EXPECT_EQ(x.sizeY, 12);
  EXPECT_EQ(x.AOSLink, "https://aos");
  EXPECT_EQ(x.IOSLink, "https://ios");
  EXPECT_EQ(x.GameNameJp, "Jp");
  EXPECT_EQ(x.GameInfoKo, "IK");
  // The second line stops after eight fields. It is kept all the same, with the missing Japanese
  // name and the infos left empty, and the shortfall is reported in error.
  const game::OtherGameData& y = games[1];
  EXPECT_EQ(y.UID, "y");
  EXPECT_EQ(y.sizeX, 360);
  EXPECT_EQ(y.AOSLink, "https://aos-y");
  EXPECT_EQ(y.GameNameEn, "En y");
  EXPECT_EQ(y.GameNameKo, "Ko y");
  EXPECT_EQ(y.GameNameJp, "");
  EXPECT_EQ(y.GameInfoJp, "");
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_TRUE(log.Contains("OtherGameData")) << "one log line names the file";
}

TEST_F(MenuOtherGamesTest, EveryOpeningShowsAnotherGameNeverThisOne) {
  StorePrologueSeen();
  StartGame();
  std::set<std::string> seen;
  // If the three games are equally likely, twelve openings all show the same one about once in
  // 177,000 runs, so the check on seen below hardly ever fails by chance.
  for (int i = 0; i < 12; ++i) {
    OpenPopup();
    auto& v = view();
    ASSERT_EQ(v.otherDatas.size(), 3u) << "four lines, this game's left out";
    const auto& shown = v.otherDatas[size_t(v.currentID)];
    EXPECT_NE(shown.UID, Const::GAME_UID);
    for (auto& d : v.otherDatas) EXPECT_NE(d.UID, Const::GAME_UID);
    EXPECT_EQ(TextAt(kView + "title_text"), shown.GameNameEn);
    // The id is copied before ClosePopup, because shown refers to data held by the view that
    // closes with the popup.
    seen.insert(shown.UID);
    ClosePopup();
  }
  EXPECT_GT(seen.size(), 1u) << "the pick is random";
}

TEST_F(MenuOtherGamesTest, TheTextsFollowTheDeviceLanguageWithLineBreaks) {
  struct Case {
    // The two members below point to fields of OtherGameData, so each row picks its language's
    // texts with .* from whichever game was drawn. French has no texts of its own and expects the
    // English ones.
    const char* code;
    std::string game::OtherGameData::*name;
    std::string game::OtherGameData::*info;
  };
  for (Case c : {Case{"ja-JP", &game::OtherGameData::GameNameJp, &game::OtherGameData::GameInfoJp},
                 Case{"ko", &game::OtherGameData::GameNameKo, &game::OtherGameData::GameInfoKo},
                 Case{"fr-FR", &game::OtherGameData::GameNameEn, &game::OtherGameData::GameInfoEn}}) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    // Set after SetUp has prepared the platform and before StartGame, so that the game starts in
    // this language.
    platform.language->Set(c.code);
    StorePrologueSeen();
    StartGame();
    OpenPopup();
    const auto& shown = view().otherDatas[size_t(view().currentID)];
    EXPECT_EQ(TextAt(kView + "title_text"), shown.*c.name);
    std::string info = TextAt(kView + "content_text");
    EXPECT_EQ(info.find("\\n"), std::string::npos) << info;
    EXPECT_NE(info.find('\n'), std::string::npos) << "the list's backslash-n is a line break: " << info;
    std::string expected = shown.*c.info;
    // Repeats the view's replacement on the raw text: two characters become one line break. The
    // search goes on from the same place, which now holds the break, so it always moves forward
    // and ends.
    for (size_t at = expected.find("\\n"); at != std::string::npos; at = expected.find("\\n", at))
      expected.replace(at, 2, "\n");
    EXPECT_EQ(info, expected);
  }
}

TEST_F(MenuOtherGamesTest, TheClipPlaysAndDownloadOpensTheShownGamesStoreLink) {
  StorePrologueSeen();
  StartGame();
  OpenPopup();
  auto* player = Component<game::VideoPlayer>(kView + "video_player");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->clip(), nullptr) << "the clip of the shown game is loaded";
  // A clip of a single frame could never pass the check below that the frame number changes.
  EXPECT_GT(player->clip()->frames.size(), 1u);
  EXPECT_TRUE(player->isPlaying());
  int first = player->frame();
  // Half a second of play, long enough for the clip to reach another frame.
  h->Step(30);
  EXPECT_NE(player->frame(), first) << "the clip moves on";
  EXPECT_NE(Component<engine::ui::RawImage>(kView + "video_player")->texture, nullptr);

  Click(kView + "btn_download");
  const auto& shown = view().otherDatas[size_t(view().currentID)];
  // The test platform notes the links it is asked to open, so exactly one entry means one tap
  // opened one link.
  ASSERT_EQ(platform.links->opened.size(), 1u);
  EXPECT_EQ(platform.links->opened[0], shown.AOSLink);
  // Fields count from 0 here, so field 4 is the fifth, the one read into AOSLink.
  EXPECT_NE(shown.AOSLink.find("play.google.com"), std::string::npos) << "field 4 of the line";
}
