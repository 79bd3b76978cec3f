// Tutorial texts: look-up rules of the tutorial database, and the real
// database holds every loading tip.
#include <gtest/gtest.h>

#include "game/services/TutorialTextImporter.h"

using game::TutorialTextImporter;

// The ids are matched with the spaces around them ignored, so " 3 " is found as 3. In the source
// "\\n" is a backslash and an n, which leaves the record on one line. The fifth field after id 4
// does not disturb the four that count.
TEST(TutorialTextImporterTest, LooksUpALineById) {
  const char* db = "0|영|zero|零\n 3 |셋|three\\nlines|三\n4|넷|four|四|extra\n";
  auto t = TutorialTextImporter::FindTutorialTextData(db, 3);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->id, 3);
  EXPECT_EQ(t->ko, "셋");
  EXPECT_EQ(t->en, "three\\nlines");  // kept; whoever shows it breaks the line
  EXPECT_EQ(t->ja, "三");
  EXPECT_EQ(TutorialTextImporter::FindTutorialTextData(db, 4)->ja, "四");
  EXPECT_FALSE(TutorialTextImporter::FindTutorialTextData(db, 5));
}

// The first match wins: "tip" reads as 0 and stands before the real 0 line, so the text is "a" and
// not "zero".
TEST(TutorialTextImporterTest, AWordAsIdCountsAsZero) {
  auto t = TutorialTextImporter::FindTutorialTextData("tip|가|a|あ\n0|영|zero|零", 0);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->en, "a");
}

// The second line is complete and would match, so an empty result shows that the search stopped at
// the first 7.
TEST(TutorialTextImporterTest, AShortMatchingLineEndsTheSearch) {
  EXPECT_FALSE(TutorialTextImporter::FindTutorialTextData("7|칠|seven\n7|칠|seven|七", 7));
}

TEST(TutorialTextImporterTest, LinesWithAnEmptyIdAreSkippedAndBlankTextsAreEmpty) {
  // The closing bar gives an empty fourth field, which is enough to make the line complete.
  auto t = TutorialTextImporter::FindTutorialTextData("\n  |x|y|z\n\n-2|  |minus|\n", -2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ko, "");
  EXPECT_EQ(t->en, "minus");
  EXPECT_EQ(t->ja, "");
}

TEST(TutorialTextImporterTest, TheDatabaseHoldsEveryLoadingTip) {
  for (int id = 0; id <= 22; ++id) {
    auto t = TutorialTextImporter::GetTutorialTextData(id);
    // Stops the test before the line below dereferences an empty result.
    ASSERT_TRUE(t) << "tip " << id;
    EXPECT_FALSE(t->en.empty()) << "tip " << id;
  }
}
