// The minimap window as the player meets it: the real binary, headless, on
// the test stage; the buttons are tapped through their object paths, and the
// placement record is read back from the state dump and the next run.
#include <gtest/gtest.h>

#include <fstream>

#include "RunGame.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

const std::string kUi = "StageScene:StageUICanvas/frame/ui_group/";
const std::string kWindow = kUi + "minimap_area/minimap_group/";

class MiniMapScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LEAPSTONE_EXTRA_RESOURCES", (std::string(LEAPSTONE_TEST_DIR) + "/data").c_str(), 1);
    ::setenv("LEAPSTONE_STAGE_MAP", "stages/StageTest", 1);
    work = TempDir("minimap_scenario");
  }
  void TearDown() override {
    ::unsetenv("LEAPSTONE_EXTRA_RESOURCES");
    ::unsetenv("LEAPSTONE_STAGE_MAP");
    std::filesystem::remove_all(work);
  }
  /// Test play of the stage with these input lines, on the test's save folder.
  scenario::GameRun Play(const std::string& name, const std::string& input, int frames) {
    auto file = work / (name + ".txt");
    std::ofstream(file) << input;
    return RunGame({"--stage", "0", "0", "--input", file.string(), "--frames", std::to_string(frames), "--save-dir",
                    (work / "save").string()},
                   work);
  }
  static int Saves(const scenario::GameRun& run) {
    int n = 0;
    for (auto& e : run.Events("save")) n += e.value("key", "") == "MiniMapSaveData";
    return n;
  }
  std::filesystem::path work;
};

}  // namespace

TEST_F(MiniMapScenarioTest, TheWindowOpensMovesToACornerAndOpensThereInTheNextRun) {
  auto first = Play("first",
                    "40 click " + kUi +
                        "btn_map_open\n"
                        "50 click " +
                        kWindow +
                        "btn_map_left\n"
                        "60 click " +
                        kWindow + "btn_map_down\n",
                    80);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  EXPECT_EQ(first.state["records"]["MiniMapSaveData"], (json{{"x", 0}, {"y", 0}, {"isOn", true}}));
  EXPECT_EQ(Saves(first), 4);  // created at the start, then once per button

  // The window is already open in the lower left: its up button is there to tap.
  auto second = Play("second",
                     "30 click " + kWindow +
                         "btn_map_up\n"
                         "40 click " +
                         kWindow + "btn_map_bottom_close\n",
                     60);
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_EQ(second.state["records"]["MiniMapSaveData"], (json{{"x", 0}, {"y", 1}, {"isOn", false}}));
  EXPECT_EQ(Saves(second), 2);
}

TEST_F(MiniMapScenarioTest, AClosedWindowsButtonsCannotBeTapped) {
  auto run = Play("closed", "30 click " + kWindow + "btn_map_left\n", 40);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.out.find("btn_map_left"), std::string::npos) << run.out;
}
