/*
 * Picks the folders the game's data is read from, by trying the installed place, the environment's
 * list and the build tree in turn. A candidate wins when its first folder passes IsDataFolder;
 * otherwise the search moves on, and an empty list means nothing was found.
 */
#include "engine/app/DataPaths.h"

#include <filesystem>
#include <system_error>

#include "engine/io/Resources.h"

namespace engine {

namespace fs = std::filesystem;

#ifndef LEAPSTONE_DATA_FROM_BIN
// The build can define its own relative path; this is the default.
#define LEAPSTONE_DATA_FROM_BIN "../share/leapstone"
#endif

bool IsDataFolder(const std::string& folder) {
  std::error_code ec;
  // An empty name would otherwise be looked up in the current directory. The error_code overload
  // turns a file system error into false instead of an exception.
  return !folder.empty() && fs::is_regular_file(fs::path(folder) / "ProjectSettings" / "Layers.json", ec);
}

const char* InstalledDataFromBinary() { return LEAPSTONE_DATA_FROM_BIN; }

std::vector<std::string> BuildTreeDataRoots() { return Resources::BuildTreeRoots(); }

std::vector<std::string> FindDataRoots(const std::string& executableDir, const char* environmentValue,
                                       const std::vector<std::string>& buildTreeRoots) {
  if (!executableDir.empty()) {
    // Worked out on the text alone: "/opt/bin" gives "/opt/share/leapstone".
    fs::path beside = (fs::path(executableDir) / InstalledDataFromBinary()).lexically_normal();
    if (IsDataFolder(beside.string())) return {beside.string()};
  }
  if (environmentValue && *environmentValue) {
    std::vector<std::string> roots;
    std::string value = environmentValue;
    for (size_t start = 0; start <= value.size();) {
      size_t colon = value.find(':', start);
      if (colon == std::string::npos) colon = value.size();
      // Empty pieces are dropped, so "/a::/b" gives two roots. Only the first is checked below;
      // the rest follow as they are.
      if (colon > start) roots.push_back(value.substr(start, colon - start));
      start = colon + 1;
    }
    if (!roots.empty() && IsDataFolder(roots.front())) return roots;
  }
  if (!buildTreeRoots.empty() && IsDataFolder(buildTreeRoots.front())) return buildTreeRoots;
  return {};
}

}  // namespace engine
