#pragma once
// Where the game's data lives. An installed copy keeps its assets in
// <prefix>/share/leapstone beside <prefix>/bin/leapstone, so the binary finds
// them from its own folder wherever the prefix was put; a copy with no data
// beside it takes the folder the environment names; a binary in the build
// tree falls back to the source assets and the generated ones.
#include <string>
#include <vector>

namespace engine {

/// The environment variable naming a data folder (or folders, ':'-separated).
inline constexpr const char* kDataDirVariable = "LEAPSTONE_DATA_DIR";

/// True when `folder` holds the game's data (its project settings).
bool IsDataFolder(const std::string& folder);

/// The resource roots to use, in order of preference:
///   1. `executableDir` + the install's data folder relative to the binary,
///   2. the folders `environmentValue` names (':'-separated), when set,
///   3. `buildTreeRoots` (the build's own asset folders).
/// Each candidate counts only when its first folder holds the game's data.
/// Empty when none does (a fatal load error for the caller).
std::vector<std::string> FindDataRoots(const std::string& executableDir, const char* environmentValue,
                                       const std::vector<std::string>& buildTreeRoots);

/// The data folder an installed binary looks for, relative to its own folder
/// ("../share/leapstone" for a standard prefix).
const char* InstalledDataFromBinary();

/// The build's asset folders compiled in (the source assets, the generated ones).
std::vector<std::string> BuildTreeDataRoots();

}  // namespace engine
