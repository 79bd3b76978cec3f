#pragma once
// test::TempAssetRoot: a fresh folder made the asset root for one test, so a
// test writes the files it loads by resource path. The roots in force before
// come back, the resource cache is emptied and the folder is removed when it
// goes away.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"

namespace test {

class TempAssetRoot {
 public:
  /// `name` tells the folder apart from other tests'; with `withTestData` the
  /// files under tests/data stay loadable, found before the folder's own.
  explicit TempAssetRoot(const std::string& name, bool withTestData = false) {
    static int made = 0;
    dir = std::filesystem::temp_directory_path() /
          ("leapstone_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    savedRoots_ = engine::Resources::roots();
    std::vector<std::string> roots;
    if (withTestData) roots.push_back(std::string(LEAPSTONE_TEST_DIR) + "/data");
    roots.push_back(dir.string());
    engine::Resources::SetRoots(roots);
    engine::Resources::Clear();
  }
  ~TempAssetRoot() {
    engine::Resources::Clear();
    engine::Resources::SetRoots(savedRoots_);
    std::filesystem::remove_all(dir);
  }
  TempAssetRoot(const TempAssetRoot&) = delete;
  TempAssetRoot& operator=(const TempAssetRoot&) = delete;

  /// Writes `text` to the file at `relative` below the folder (folders made as needed).
  void Write(const std::string& relative, const std::string& text) const {
    auto file = dir / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path dir;

 private:
  std::vector<std::string> savedRoots_;
};

}  // namespace test
