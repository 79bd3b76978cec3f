// The hint from the proven replay: three deaths in a row on stage 5 (a short
// hop to the right lands in the spikes) offer the hint button beside retry;
// pressed, it shows its popup the first time and draws the replay's first
// jump from the start as a ghost arc and marker, without moving the hero;
// hopped off to a place the replay never stood on, it says that the hint
// starts from the stage's start.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenarios/RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kHint = "StageScene:StageUICanvas/frame/ui_group/btn_hint";
const std::string kPopupOk = "OneButtonPopupScene:frame/ui_group/bg/btn_popup_close";
constexpr long kHintClick = 480;

// A press at the start and a drag toward the replay's first aim, `share` of its length.
std::string Hop(long at, double share) {
  const double x = 360 + (214.92 - 360) * share, y = 980 + (1077.86 - 980) * share;
  std::ostringstream s;
  s << at << " down 360 980\n"
    << at + 1 << " move " << x << " " << y << "\n"
    << at + 2 << " move " << x << " " << y << "\n"
    << at + 3 << " up " << x << " " << y << "\n";
  return s.str();
}

// Three short hops into the spikes, a death each.
std::string ThreeDeaths() { return Hop(30, 0.55) + Hop(170, 0.55) + Hop(310, 0.55); }

json FirstHintJump() {
  std::ifstream in(fs::path(LEAPSTONE_GEN_ASSET_DIR) / "Hints" / "D_0_S_4.txt");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("{", 0) == 0) return json::parse(line);
  return json();
}

class ReplayHintScenario : public ::testing::Test {
 protected:
  void SetUp() override { work_ = scenario::TempDir("replay_hint"); }
  void TearDown() override { fs::remove_all(work_); }

  scenario::GameRun Play(const std::string& script, long frames, std::vector<std::string> extra = {}) {
    std::ofstream(work_ / "input.txt") << script;
    std::vector<std::string> args = {"--save-dir", (work_ / "save").string(), "--stage", "0", "4",
                                     "--input",    (work_ / "input.txt").string(), "--frames", std::to_string(frames)};
    args.insert(args.end(), extra.begin(), extra.end());
    return scenario::RunGame(args, work_);
  }

  fs::path work_;
};

TEST_F(ReplayHintScenario, TheThirdDeathOffersItAndItDrawsTheReplaysNextJump) {
  const json jump = FirstHintJump();
  ASSERT_TRUE(jump.is_object()) << "the hint of stage 5 was made at build time";

  scenario::GameRun two = Play(Hop(30, 0.55) + Hop(170, 0.55), 300);
  EXPECT_EQ(two.state["hint"]["deathsInRow"], 2) << two.out;
  EXPECT_FALSE(two.state["hint"]["offered"].get<bool>());

  scenario::GameRun before = Play(ThreeDeaths(), kHintClick - 1);
  EXPECT_EQ(before.state["hint"]["deathsInRow"], 3) << before.out;
  EXPECT_TRUE(before.state["hint"]["offered"].get<bool>());

  const fs::path png = work_ / "hint.png";
  scenario::GameRun shown = Play(ThreeDeaths() + std::to_string(kHintClick) + " click " + kHint + "\n" +
                                     std::to_string(kHintClick + 40) + " click " + kPopupOk + "\n",
                                 kHintClick + 80, {"--screenshot", png.string()});
  ASSERT_EQ(shown.exitCode, 0) << shown.out;
  EXPECT_GT(fs::file_size(png), 1000u);
  const json& hint = shown.state["hint"];
  ASSERT_TRUE(hint["shown"].get<bool>()) << hint.dump();
  EXPECT_EQ(hint["jump"], 0) << "at the start the replay's first jump";
  EXPECT_FALSE(hint["note"].get<bool>());
  // The ghost arc is the first jump's flight from the hero's feet.
  ASSERT_GE(hint["arc"].size(), 2u) << hint.dump();
  const double x = shown.state["player"]["x"], y = shown.state["player"]["y"];
  EXPECT_NEAR(hint["arc"][0][0].get<double>(), x, 1e-4);
  EXPECT_NEAR(hint["arc"][0][1].get<double>(), y, 1e-4);
  EXPECT_NEAR(hint["arc"][0][0].get<double>(), jump["x"].get<double>(), 0.5);
  const double step = 0.1;  // seconds between two points of the arc
  EXPECT_NEAR((hint["arc"][1][0].get<double>() - x) / step, jump["vx"].get<double>(), 1e-3);
  // The popup said what it is, once.
  ASSERT_EQ(shown.Events("scene.add").size(), 1u);
  EXPECT_EQ(shown.Events("scene.add")[0]["name"], "OneButtonPopupScene");
  // The hint never moves the hero: still where it stood, and no jump was made.
  EXPECT_EQ(shown.state["player"]["x"], before.state["player"]["x"]);
  EXPECT_EQ(shown.state["player"]["y"], before.state["player"]["y"]);
  for (const json& j : shown.Events("jump")) EXPECT_LT(j["f"].get<long>(), kHintClick) << j.dump();

  // The popup is for the first time only.
  scenario::GameRun again = Play(ThreeDeaths() + std::to_string(kHintClick) + " click " + kHint + "\n", kHintClick + 20);
  EXPECT_TRUE(again.state["hint"]["shown"].get<bool>());
  EXPECT_TRUE(again.Events("scene.add").empty()) << "the popup was seen";
}

TEST_F(ReplayHintScenario, AwayFromTheReplaysPlacesItSaysItStartsFromTheStart) {
  const long hop = kHintClick + 60;
  scenario::GameRun run = Play(ThreeDeaths() + std::to_string(kHintClick) + " click " + kHint + "\n" +
                                   std::to_string(kHintClick + 20) + " click " + kPopupOk + "\n" + Hop(hop, 0.3),
                               hop + 120, {"--screenshot", (work_ / "note.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const json& hint = run.state["hint"];
  EXPECT_TRUE(hint["shown"].get<bool>()) << hint.dump();
  EXPECT_TRUE(hint["note"].get<bool>()) << hint.dump();
  EXPECT_EQ(hint["jump"], -1);
  EXPECT_TRUE(hint["arc"].empty());
  EXPECT_GT(run.state["player"]["x"].get<double>(), 3.0) << "the hop went right";
}

}  // namespace
