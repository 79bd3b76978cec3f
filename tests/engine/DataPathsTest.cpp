// Where the binary finds the game's data: beside itself when installed, then
// the folder the environment names, then the build tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/DataPaths.h"

namespace {

namespace fs = std::filesystem;

// prefix/bin (the binary's folder), prefix/share/leapstone, env/, src/assets, build/assets
class DataPathsTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folders, and
  // remove_all clears what an interrupted run left. The bin and build folders exist from the start
  // but hold no data.
  void SetUp() override {
    root = fs::temp_directory_path() / ("leapstone_datapaths_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(bin());
    fs::create_directories(build());
  }
  void TearDown() override { fs::remove_all(root); }
  // Writes the settings file that makes a folder count as game data in these tests. An existing
  // folder without it, like build() here, does not qualify by itself.
  static void MakeData(const fs::path& dir) {
    fs::create_directories(dir / "ProjectSettings");
    std::ofstream(dir / "ProjectSettings" / "Layers.json") << "{}";
  }
  fs::path bin() const { return root / "prefix" / "bin"; }
  fs::path installed() const { return root / "prefix" / "share" / "leapstone"; }
  fs::path env() const { return root / "env"; }
  fs::path source() const { return root / "src" / "assets"; }
  fs::path build() const { return root / "build" / "assets"; }
  std::vector<std::string> BuildTree() const { return {source().string(), build().string()}; }
  fs::path root;
};

TEST_F(DataPathsTest, InstalledDataBesideTheBinaryComesFirst) {
  MakeData(installed());
  MakeData(env());
  MakeData(source());
  // All three places are candidates except build(), so a single root shows that the first match
  // ends the search instead of being merged with later ones.
  auto roots = engine::FindDataRoots(bin().string() + "/", env().c_str(), BuildTree());
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(fs::path(roots[0]), installed());
}

TEST_F(DataPathsTest, EnvironmentFoldersServeABinaryWithNoDataBesideIt) {
  MakeData(env());
  MakeData(source());
  // build() holds no data, yet it is expected back: one data folder in the colon-separated list is
  // enough for the whole list to be returned in order.
  const std::string value = env().string() + ":" + build().string();
  EXPECT_EQ(engine::FindDataRoots(bin().string() + "/", value.c_str(), BuildTree()),
            (std::vector<std::string>{env().string(), build().string()}));
}

TEST_F(DataPathsTest, BuildTreeServesWhenNothingElseHoldsData) {
  MakeData(source());
  // This path is never created, unlike the null and empty values, which stand for no setting at
  // all.
  const std::string notData = (root / "nothing").string();
  EXPECT_EQ(engine::FindDataRoots(bin().string() + "/", nullptr, BuildTree()), BuildTree());
  EXPECT_EQ(engine::FindDataRoots(bin().string() + "/", "", BuildTree()), BuildTree());
  EXPECT_EQ(engine::FindDataRoots(bin().string() + "/", notData.c_str(), BuildTree()), BuildTree())
      << "a stale environment value does not hide the build tree";
}

TEST_F(DataPathsTest, NoDataAnywhereGivesNoRoots) {
  // The environment value names a folder that this test never creates.
  EXPECT_TRUE(engine::FindDataRoots(bin().string() + "/", env().c_str(), BuildTree()).empty());
  EXPECT_TRUE(engine::FindDataRoots("", nullptr, {}).empty());
}

TEST(DataPathsInstall, DataFolderIsTheStandardShareFolderBesideBin) {
  EXPECT_STREQ(engine::InstalledDataFromBinary(), "../share/leapstone");
  // Guards the index below, which would be invalid on an empty list.
  ASSERT_FALSE(engine::BuildTreeDataRoots().empty());
  EXPECT_TRUE(engine::IsDataFolder(engine::BuildTreeDataRoots()[0])) << "the build tree's assets hold the data";
}

}  // namespace
