#pragma once
// What every fuzz target shares: quiet logs, one headless engine with a
// scene to build into, and the asset root the targets write their inputs to.
// Each target is one LLVMFuzzerTestOneInput; built with clang and
// -fsanitize=fuzzer it is a libFuzzer binary (make fuzz), built with the
// project's compiler and FuzzReplay.cpp it replays the committed corpus
// (make test).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestHarness.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

/// A folder of this process under the temporary folder, made once.
inline const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("leapstone_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    static const std::string* made = new std::string(d.string());  // outlives every static
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*made, ec);
    });
    return d;
  }();
  return dir;
}

/// The engine and scene every input is built into, made once; logs are quiet.
inline test::Harness& World() {
  static test::Harness* h = [] {
    engine::SetLogQuiet(true);
    auto* made = new test::Harness;
    engine::Resources::SetRoots({std::string(LEAPSTONE_TEST_DIR) + "/data", WorkDir().string()});
    return made;
  }();
  return *h;
}

/// Writes an input where the asset readers find it, with the cache emptied
/// so the reader reads it afresh.
inline void WriteAsset(const std::string& relative, const uint8_t* data, size_t size) {
  auto file = WorkDir() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  engine::Resources::Clear();
}

/// Destroys what an input built, so the next starts from an empty scene.
inline void Clean(engine::GameObject* root) {
  if (root) engine::DestroyImmediate(*root);
  World().engine.FlushDestroys();
}

}  // namespace fuzz
