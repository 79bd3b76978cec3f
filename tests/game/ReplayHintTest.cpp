// The hint's reading of a stage's proven jumps, and which jump it shows for
// where the hero stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/replay/ReplayHint.h"

using game::ReplayHint;

namespace {

// Builds one complete jump line with a chosen start, so the parsing test can mix good lines with
// bad ones. The second test skips the text and gives NextJumpFrom bare start positions.
std::string JumpLine(float x, float y) {
  return R"({"f":30,"ev":"jump","ms":1.5,"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
         R"(,"vx":8.29,"vy":5.59,"angle":-146,"pressX":360,"pressY":300,"dragX":214.9,"dragY":202.1})";
}

TEST(ReplayHintTest, ReadsTheJumpsAndLeavesOutWhatIsNotOne) {
  // The heading line and the empty line are passed over without being counted as skipped.
  const std::string text = "# the jumps of D_0_S_4.txt\n" + JumpLine(2.5f, 2) + "\n\n" +
                           R"({"f":31,"ev":"sound","id":3})" + "\nnot json\n" +
                           R"({"ev":"jump","x":1,"y":2})" + "\n" + JumpLine(12.5f, 2) + "\n";
  int skipped = 0;
  std::vector<ReplayHint::Jump> jumps = ReplayHint::ParseHint(text, skipped);
  ASSERT_EQ(jumps.size(), 2u);
  EXPECT_EQ(skipped, 3) << "another event, a broken line and a jump without its launch";
  EXPECT_FLOAT_EQ(jumps[0].from.x, 2.5f);
  EXPECT_FLOAT_EQ(jumps[0].velocity.x, 8.29f);
  EXPECT_FLOAT_EQ(jumps[0].velocity.y, 5.59f);
  EXPECT_FLOAT_EQ(jumps[0].press.y, 300);
  EXPECT_FLOAT_EQ(jumps[0].drag.x, 214.9f);
  EXPECT_FLOAT_EQ(jumps[0].angle, -146);
  EXPECT_FLOAT_EQ(jumps[1].from.x, 12.5f);
}

struct Standing {
  const char* name;
  engine::Vec2 at;
  // -1 means that no jump was taken yet.
  int taken;     // the last jump taken this attempt
  int expected;  // the jump shown
};

class ReplayHintNextJump : public ::testing::TestWithParam<Standing> {};

// Among the jumps starting near the hero, the first one after the last taken is shown; if none
// follows, the search goes round to the earlier ones. Order wins over nearness: (2.9, 2.2) is
// closer to jump 2, yet jump 0 is expected.
TEST_P(ReplayHintNextJump, IsTheReplaysNextJumpFromThere) {
  // The replay leaves the start twice (jumps 0 and 2) and once from a ledge (1).
  std::vector<ReplayHint::Jump> jumps(3);
  jumps[0].from = {2.5f, 2};
  jumps[1].from = {12.7f, 2};
  jumps[2].from = {2.6f, 2};
  EXPECT_EQ(ReplayHint::NextJumpFrom(jumps, GetParam().at, GetParam().taken), GetParam().expected);
}

// Jump 2 starts 0.1 to the right of jump 0, so the extra 0.2 in "JustOutside" puts the hero beyond
// the tolerance of both.
INSTANTIATE_TEST_SUITE_P(
    Places, ReplayHintNextJump,
    ::testing::Values(Standing{"AtTheStart", {2.5f, 2}, -1, 0},
                      Standing{"WithinTheTolerance", {2.9f, 2.2f}, -1, 0},
                      Standing{"JustOutside", {2.5f + ReplayHint::kStandTolerance + 0.2f, 2}, -1, -1},
                      Standing{"OnTheLedge", {12.5f, 2.1f}, 0, 1},
                      Standing{"BackAtTheStartAfterTheLedge", {2.5f, 2}, 1, 2},
                      Standing{"BackAgainAfterTheLastJumpFromThere", {2.5f, 2}, 2, 0},
                      Standing{"WhereTheReplayNeverStood", {7, 9}, 0, -1}),
    [](const ::testing::TestParamInfo<Standing>& info) { return std::string(info.param.name); });

}  // namespace
