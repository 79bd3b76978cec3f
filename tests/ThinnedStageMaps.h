#pragma once
// test::ThinnedStageMaps: the game's own assets seen through a folder of
// links in which one dungeon holds only the stage maps given, as an install
// that lost some stage files would. Everything else links to the game's own
// files. The folder is removed when it goes away.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

class ThinnedStageMaps {
 public:
  ThinnedStageMaps(const std::string& name, int dungeon, const std::vector<int>& kept) {
    namespace fs = std::filesystem;
    static int made = 0;
    dir = fs::temp_directory_path() /
          ("leapstone_thinned_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    fs::remove_all(dir);
    const fs::path assets = LEAPSTONE_ASSET_DIR;
    const std::string d = std::to_string(dungeon);
    // Every folder on the way to the dungeon's maps is a real folder whose
    // other entries link to the game's own; the maps kept are linked one by one.
    const fs::path maps = fs::path("Prefabs") / "Dungeon" / d;
    fs::path on;
    for (const auto& part : maps) {
      fs::create_directories(dir / on / part);
      for (const auto& entry : fs::directory_iterator(assets / on)) {
        if (entry.path().filename() != part) fs::create_symlink(entry.path(), dir / on / entry.path().filename());
      }
      on /= part;
    }
    for (int k : kept) {
      const std::string file = "D_" + d + "_S_" + std::to_string(k) + ".tmj";
      fs::create_symlink(assets / maps / file, dir / maps / file);
    }
  }
  ~ThinnedStageMaps() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  ThinnedStageMaps(const ThinnedStageMaps&) = delete;
  ThinnedStageMaps& operator=(const ThinnedStageMaps&) = delete;

  /// The resource roots of the game with this folder in place of its assets.
  std::vector<std::string> Roots() const { return {dir.string(), LEAPSTONE_GEN_ASSET_DIR}; }
  /// The same, as the game's data folder variable takes them.
  std::string DataDirValue() const { return dir.string() + ":" + LEAPSTONE_GEN_ASSET_DIR; }

  std::filesystem::path dir;
};

}  // namespace test
