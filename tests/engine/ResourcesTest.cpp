// Resources by path: roots, caching, release of unused resources, and paths
// that must stay inside the asset folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "TestHarness.h"
#include "engine/io/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs asset lookups against two throwaway folders whose contents partly overlap, so a result
// shows which folder answered. The roots and the cache belong to Resources as a whole, not to an
// object, so the fixture saves the roots, installs its own and empties the cache before a test,
// then undoes this afterwards. The exact cache counts in the tests depend on that clean start.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::roots();
    // The process id keeps test processes running at the same time out of each other's folders.
    first_ = fs::temp_directory_path() / ("leapstone_res_a_" + std::to_string(::getpid()));
    second_ = fs::temp_directory_path() / ("leapstone_res_b_" + std::to_string(::getpid()));
    fs::remove_all(first_);
    fs::remove_all(second_);
    fs::create_directories(first_ / "Datas");
    fs::create_directories(second_ / "Datas");
    fs::create_directories(second_ / "Sound");
    Write(first_ / "Datas/Text.txt", "from the first root");
    Write(second_ / "Datas/Text.txt", "from the second root");
    Write(second_ / "Datas/Only.txt", "only in the second");
    Write(second_ / "Sound/01_b.wav", "");
    Write(second_ / "Sound/00_a.wav", "");
    // The name that sorts last goes into the root searched first, so a listing that merely joined
    // the roots would start with 10_k and fail.
    Write(first_ / "Sound/10_k.wav", "");
    Resources::SetRoots({first_.string(), second_.string()});
    Resources::Clear();
  }
  void TearDown() override {
    Resources::Clear();
    Resources::SetRoots(saved_);
    fs::remove_all(first_);
    fs::remove_all(second_);
  }
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is in the file before a
    // test loads it.
    std::ofstream(p) << text;
  }
  std::vector<std::string> saved_;
  fs::path first_, second_;
};

TEST_F(ResourcesTest, TheFirstRootThatHasAPathWins) {
  EXPECT_EQ(Resources::Load<TextAsset>("Datas/Text")->text, "from the first root");
  EXPECT_EQ(Resources::Load<TextAsset>("Datas/Only")->text, "only in the second");
}

TEST_F(ResourcesTest, LoadsAreCachedUntilNothingHoldsThem) {
  auto a = Resources::Load<TextAsset>("Datas/Text");
  auto b = Resources::Load<TextAsset>("Datas/Text");
  EXPECT_EQ(a.get(), b.get());
  Resources::Load<TextAsset>("Datas/Only");  // held by nobody but the cache
  EXPECT_EQ(Resources::CachedCount(), 2u);
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::CachedCount(), 1u);
  // Both pointers share one asset, so both must go before the cache is its only holder.
  a.reset();
  b.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST_F(ResourcesTest, AHoldKeepsWhatWasLoadedWhileItRecordedUntilItGoes) {
  Resources::Load<TextAsset>("Datas/Text");  // before the hold: not kept
  auto hold = std::make_unique<ResourceHold>();
  hold->Record();
  Resources::Load<TextAsset>("Datas/Only");
  Resources::Load<TextAsset>("Datas/Only");  // found in the cache: held once
  Resources::Load<TextAsset>("Datas/Missing");  // nothing to hold
  EXPECT_EQ(hold->size(), 1u);
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::CachedCount(), 1u) << "only what the hold recorded stays";
  // A newer hold records from then on; the older keeps what it has.
  ResourceHold newer;
  newer.Record();
  EXPECT_FALSE(hold->recording());
  Resources::Load<TextAsset>("Datas/Text");
  EXPECT_EQ(hold->size(), 1u);
  EXPECT_EQ(newer.size(), 1u);
  // This drops the only hold on Datas/Only. The load below brings it back or finds it still
  // cached, but with recording stopped nothing holds it, so the unload leaves just Datas/Text.
  hold.reset();
  newer.Stop();
  Resources::Load<TextAsset>("Datas/Only");  // nobody records now
  EXPECT_EQ(newer.size(), 1u);
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::CachedCount(), 1u) << "the text the newer hold keeps";
}

TEST_F(ResourcesTest, ListingMergesRootsInNameOrder) {
  auto sounds = Resources::List("Sound", {".wav"});
  EXPECT_EQ(sounds, (std::vector<std::string>{"Sound/00_a", "Sound/01_b", "Sound/10_k"}));
}

TEST_F(ResourcesTest, PathsOutsideTheAssetFoldersAreRefused) {
  test::LogCapture log;
  // The file really exists one level above the first root, where "../outside" and
  // "Datas/../../outside" both lead. A null result therefore means the path was refused, not that
  // nothing was there.
  Write(first_.parent_path() / "outside.txt", "secret");
  for (const char* bad : {"../outside", "/etc/passwd", "Datas/../../outside", "Datas\\Text"}) {
    EXPECT_EQ(Resources::Load<TextAsset>(bad), nullptr) << bad;
  }
  EXPECT_TRUE(log.Contains("not a relative path"));
  EXPECT_EQ(Resources::Load<TextAsset>("Datas/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Datas/Missing"));
  fs::remove(first_.parent_path() / "outside.txt");
}

}  // namespace
