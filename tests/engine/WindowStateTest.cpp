// window.json: the window comes back where it was left; a broken file only
// means the default window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/WindowState.h"

namespace {

// Checks both ways a window state is read: straight from text through Parse, and from a folder
// through Save and Load. The table runs Parse over sound and damaged texts, and a refusal must
// come with a reason. The folder test then makes a full round trip and overwrites the saved file
// with broken JSON, which Load must answer with an empty result.
struct StateCase {
  const char* name;
  const char* text;
  bool usable;
};

class WindowStateFiles : public ::testing::TestWithParam<StateCase> {};

TEST_P(WindowStateFiles, AreUsedOnlyWhenSound) {
  std::string why;
  auto s = engine::WindowState::Parse(GetParam().text, why);
  // The reason is printed with a mismatch, which tells why a text expected to be sound was
  // refused.
  EXPECT_EQ(s.has_value(), GetParam().usable) << why;
  if (!GetParam().usable) {
    EXPECT_FALSE(why.empty());
  }
}

// A negative position is accepted and the fullscreen flag may be left out, while a missing,
// textual or extreme number refuses the whole text. The names become test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowStateFiles,
    ::testing::Values(StateCase{"Sound", R"({"x":10,"y":20,"width":600,"height":1400,"fullscreen":true})", true},
                      StateCase{"NoFullscreenFlag", R"({"x":-300,"y":0,"width":720,"height":1280})", true},
                      StateCase{"NotJson", "width=600", false}, StateCase{"Empty", "", false},
                      StateCase{"Array", "[600,1400]", false},
                      StateCase{"SizeMissing", R"({"x":1,"y":2,"width":600})", false},
                      StateCase{"SizeAsText", R"({"x":1,"y":2,"width":"600","height":1400})", false},
                      StateCase{"TooSmall", R"({"x":1,"y":2,"width":3,"height":1400})", false},
                      StateCase{"Huge", R"({"x":1,"y":2,"width":600,"height":99999999})", false},
                      StateCase{"FarAway", R"({"x":1e12,"y":2,"width":600,"height":1400})", false}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(WindowStateTest, SavedStateComesBackFromTheSaveFolder) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("leapstone_windowstate_" + std::to_string(::getpid()));
  // Also means that Save starts without its folder.
  std::filesystem::remove_all(dir);
  engine::WindowState s;
  s.x = 40;
  s.y = 50;
  s.width = 600;
  s.height = 1400;
  s.fullscreen = true;
  ASSERT_TRUE(s.Save(dir.string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "window.json"));
  auto back = engine::WindowState::Load(dir.string());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->x, 40);
  EXPECT_EQ(back->height, 1400);
  EXPECT_TRUE(back->fullscreen);
  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // Load reads it.
  std::ofstream(dir / "window.json") << "{broken";
  EXPECT_FALSE(engine::WindowState::Load(dir.string()).has_value());
  std::filesystem::remove_all(dir);
}

}  // namespace
