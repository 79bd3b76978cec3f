// Localization: the database's reading rules, look-ups by id and language,
// and the label that fills itself once the texts are loaded.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "engine/ui/Text.h"
#include "game/services/LocalizedManager.h"
#include "game/services/LocalizedText.h"

using game::LocalizedManager;

TEST(LocalizedManagerTest, ThreeFieldsPerLineInKoreanEnglishJapaneseOrder) {
  // The second line has a fourth field to show that extra fields do not reject a line.
  auto db = LocalizedManager::ParseDatabase("지하묘지|Catacombs|地下墓地\n마물의 숲|Monster Forest|魔物の森|extra\n");
  ASSERT_EQ(db.size(), 2u);
  EXPECT_EQ(db[0].ko, "지하묘지");
  EXPECT_EQ(db[0].en, "Catacombs");
  EXPECT_EQ(db[0].ja, "地下墓地");
  EXPECT_EQ(db[1].ja, "魔物の森");  // fields after the third are ignored
}

TEST(LocalizedManagerTest, FieldRules) {
  struct Case {
    const char* field;
    const char* text;
  };
  // A backslash followed by n becomes a line break, while any other backslash stays. A field of
  // nothing but spaces becomes empty, yet a leading space before text is kept, so fields are not
  // trimmed one by one.
  for (Case c : {Case{"two\\nlines", "two\nlines"}, Case{"  ", ""}, Case{"", ""}, Case{" lead", " lead"},
                 Case{"a\\nb\\nc", "a\nb\nc"}, Case{"back\\slash", "back\\slash"}}) {
    // The field sits in the middle, where the trimming of the whole text cannot reach its spaces.
    auto db = LocalizedManager::ParseDatabase(std::string("ko|") + c.field + "|ja");
    ASSERT_EQ(db.size(), 1u) << c.field;
    EXPECT_EQ(db[0].en, c.text) << "field '" << c.field << "'";
  }
}

TEST(LocalizedManagerTest, ABlankOrShortLineEndsTheDatabase) {
  // Reading stops at the first line without three fields and never resumes: g|h|i is lost in both
  // cases, leaving 2 entries here and 1 below.
  EXPECT_EQ(LocalizedManager::ParseDatabase("a|b|c\nd|e|f\n\ng|h|i").size(), 2u);
  EXPECT_EQ(LocalizedManager::ParseDatabase("a|b|c\nonly|two\ng|h|i").size(), 1u);
  // White space around the whole text is trimmed first: a leading blank line does not end it.
  EXPECT_EQ(LocalizedManager::ParseDatabase("\n\n  a|b|c\nd|e|f\n\n").size(), 2u);
}

TEST(LocalizedManagerTest, ACarriageReturnStaysPartOfTheLastField) {
  // Lines are split at the line feed alone. The return is inside the text, so the outer trimming
  // does not remove it either.
  auto db = LocalizedManager::ParseDatabase("a|b|c\r\nd|e|f");
  ASSERT_EQ(db.size(), 2u);
  EXPECT_EQ(db[0].ja, "c\r");
}

class LocalizedManagerRunTest : public gametest::GameTest {};

TEST_F(LocalizedManagerRunTest, TextsByIdAndLanguage) {
  platform.language->Set("fr-FR");
  LocalizedManager& m = LocalizedManager::Instance();
  ASSERT_TRUE(m.LocalizedTextDataLoad());
  // Ids count from 0, so id 19 needs at least 20 entries.
  ASSERT_GT(m.GetTextCount(), 19);  // the game asks for ids up to 19
  EXPECT_EQ(m.GetSystemLanguage(), engine::Language::Other);
  // A French device reads English with the Korean/English font.
  EXPECT_EQ(m.GetFont(engine::Language::Other), m.GetFont(engine::Language::Korean));
  EXPECT_NE(m.GetFont(engine::Language::Japanese), m.GetFont(engine::Language::Korean));
  EXPECT_FALSE(m.GetLocalizedTextData(0, engine::Language::Other).empty());
  EXPECT_EQ(m.GetLocalizedTextData(0, engine::Language::Other), m.GetLocalizedTextData(0, engine::Language::English));
  EXPECT_NE(m.GetLocalizedTextData(0, engine::Language::Korean), m.GetLocalizedTextData(0, engine::Language::English));
  // The count itself is the first id past the end. Ids out of range on either side give an empty
  // string rather than an error.
  EXPECT_EQ(m.GetLocalizedTextData(m.GetTextCount(), engine::Language::English), "");
  EXPECT_EQ(m.GetLocalizedTextData(-1, engine::Language::English), "");
}

TEST_F(LocalizedManagerRunTest, ALabelWaitsForTheLoadThenShowsItsTypedJapaneseText) {
  platform.language->Set("ja-JP");
  engine::GameObject& go = h->Create("label");
  auto& text = go.AddComponent<engine::ui::Text>();
  auto& loc = go.AddComponent<game::LocalizedText>();
  loc.koString = "안녕";
  loc.enString = "Hello";
  loc.jaString = "こんにちは";
  // The label runs for three frames with its strings typed in and still shows nothing: it waits
  // for the database even though it does not need it for these strings.
  h->Step(3);
  EXPECT_EQ(text.text, "");  // not loaded yet
  LocalizedManager::Instance().LocalizedTextDataLoad();
  // One frame is enough; the label notices the finished load by itself, without being called.
  h->Step(1);
  EXPECT_EQ(text.text, "こんにちは");
  EXPECT_EQ(text.font, LocalizedManager::Instance().GetFont(engine::Language::Japanese));
  // Switches the label from its typed strings to a database entry. The text changes within the
  // call, so no step is needed before the check.
  loc.SetChangeTextID(0);
  EXPECT_EQ(text.text, LocalizedManager::Instance().GetLocalizedTextData(0, engine::Language::Japanese));
}
