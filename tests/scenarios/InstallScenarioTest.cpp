// The installed game as a packager or a player meets it: `cmake --install`
// into a temporary prefix (nothing outside it is touched), the prefix moved
// elsewhere, and the installed binary run from another working directory
// with the source and build trees out of its sight. It must find its data
// beside itself and clear a stage from its replay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenarios/RunGame.h"

namespace {

namespace fs = std::filesystem;
using scenario::Quote;

struct CommandResult {
  int exitCode = -1;
  std::string out;
};

CommandResult Shell(const std::string& cmd) {
  CommandResult r;
  r.exitCode = scenario::RunShell(cmd, r.out);
  return r;
}

/// A shell prefix that runs a command in a private mount namespace where the
/// source and the build trees are empty folders (as if they had been moved
/// away; other processes still see them), or "" when this machine allows no
/// such namespace.
std::string HiddenTreesPrefix() {
  const std::string unshare = ::geteuid() == 0 ? "unshare -m" : "unshare -rm";
  if (Shell(unshare + " true").exitCode != 0) return "";
  // The build tree first: it may lie inside the source tree.
  std::string mounts = "mount -t tmpfs leapstone-hidden " + Quote(LEAPSTONE_BUILD_DIR) +
                       " && mount -t tmpfs leapstone-hidden " + Quote(LEAPSTONE_SOURCE_DIR);
  return unshare + " sh -c " + Quote(mounts + " && exec \"$0\" \"$@\"");
}

class InstallScenario : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = scenario::TempDir("install");
    const fs::path staging = root_ / "staging";
    installLog_ = Shell(Quote(LEAPSTONE_CMAKE) + " --install " + Quote(LEAPSTONE_BUILD_DIR) + " --prefix " +
                        Quote(staging.string()));
    // A package is unpacked somewhere else than where it was built.
    prefix_ = root_ / "moved" / "usr";
    fs::create_directories(prefix_.parent_path());
    std::error_code ec;
    fs::rename(staging, prefix_, ec);
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  static fs::path root_, prefix_;
  static CommandResult installLog_;
};

fs::path InstallScenario::root_;
fs::path InstallScenario::prefix_;
CommandResult InstallScenario::installLog_;

TEST_F(InstallScenario, PutsTheBinaryDataMenuEntryIconsAndMetainfoUnderThePrefix) {
  ASSERT_EQ(installLog_.exitCode, 0) << installLog_.out;
  const fs::path share = prefix_ / "share";
  for (const fs::path& file :
       {prefix_ / "bin" / "leapstone", share / "leapstone" / "ProjectSettings" / "Layers.json",
        share / "leapstone" / "Prefabs" / "Dungeon" / "0" / "D_0_S_0.tmj",
        share / "leapstone" / "Sound" / "00_jump.wav", share / "leapstone" / "BGM" / "01_catacombs.wav",
        share / "leapstone" / "OtherGameMovie" / "leapstone.gif",
        share / "leapstone" / "Hints" / "D_0_S_0.txt",  // the part of the replays the game's hint reads
        share / "applications" / "org.leapstone.Leapstone.desktop",
        share / "metainfo" / "org.leapstone.Leapstone.metainfo.xml",
        share / "icons" / "hicolor" / "scalable" / "apps" / "org.leapstone.Leapstone.svg",
        share / "icons" / "hicolor" / "48x48" / "apps" / "org.leapstone.Leapstone.png",
        share / "icons" / "hicolor" / "256x256" / "apps" / "org.leapstone.Leapstone.png"})
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  EXPECT_FALSE(fs::exists(share / "leapstone" / "Replays")) << "the replays are the developers', not the game's";
}

TEST_F(InstallScenario, MovedInstallClearsAStageWithTheTreesOutOfSight) {
  ASSERT_EQ(installLog_.exitCode, 0) << installLog_.out;
  const fs::path work = root_ / "elsewhere";
  fs::create_directories(work);
  fs::copy_file(fs::path(LEAPSTONE_ASSET_DIR) / "Replays" / "D_0_S_0.txt", work / "D_0_S_0.txt");
  const std::string hide = HiddenTreesPrefix();
  const std::string cmd = "cd " + Quote(work.string()) + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + hide +
                          " " + Quote((prefix_ / "bin" / "leapstone").string()) +
                          " --headless --verbose --replay D_0_S_0.txt --save-dir save";
  CommandResult run = Shell(cmd);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("replay: cleared"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("data folder: " + (prefix_ / "share" / "leapstone").string()), std::string::npos) << run.out;
  EXPECT_TRUE(fs::is_regular_file(work / "save" / "prefs.json")) << "saved where it was told, not in a tree";
  if (hide.empty()) GTEST_SKIP() << "no private mount namespace here: the trees stayed visible";
}

TEST_F(InstallScenario, BinaryWithoutItsDataIsAFatalLoadError) {
  ASSERT_EQ(installLog_.exitCode, 0) << installLog_.out;
  const std::string hide = HiddenTreesPrefix();
  if (hide.empty()) GTEST_SKIP() << "no private mount namespace here: the build tree's data stays in sight";
  const fs::path lonely = root_ / "lonely" / "bin";
  fs::create_directories(lonely);
  fs::copy_file(prefix_ / "bin" / "leapstone", lonely / "leapstone");
  fs::permissions(lonely / "leapstone", fs::perms::owner_all);
  const std::string cmd = "cd " + Quote(root_.string()) + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                          "LEAPSTONE_DATA_DIR=" + Quote((root_ / "nothing").string()) + " " + hide + " " +
                          Quote((lonely / "leapstone").string()) + " --headless --frames 5";
  CommandResult run = Shell(cmd);
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("error: the game's data is missing"), std::string::npos) << run.out;
}

TEST_F(InstallScenario, EnvironmentNamesTheDataOfABinaryWithNoneBesideIt) {
  ASSERT_EQ(installLog_.exitCode, 0) << installLog_.out;
  const std::string hide = HiddenTreesPrefix();
  if (hide.empty()) GTEST_SKIP() << "no private mount namespace here: the build tree's data stays in sight";
  const fs::path lone = root_ / "portable";
  fs::create_directories(lone);
  fs::copy_file(prefix_ / "bin" / "leapstone", lone / "leapstone");
  fs::permissions(lone / "leapstone", fs::perms::owner_all);
  const std::string data = (prefix_ / "share" / "leapstone").string();
  const std::string cmd = "cd " + Quote(root_.string()) + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                          "LEAPSTONE_DATA_DIR=" + Quote(data) + " " + hide + " " +
                          Quote((lone / "leapstone").string()) + " --headless --verbose --frames 5 --save-dir save";
  CommandResult run = Shell(cmd);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("data folder: " + data), std::string::npos) << run.out;
}

}  // namespace
