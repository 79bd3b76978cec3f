/*
 * Turns a file name on disk into a path relative to a resource root, changing the root list when
 * no root contains the file. Existing roots are tried first, then the folders above the file from
 * the nearest up, and last the root of the file system.
 */
#include "engine/io/ResourceFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/io/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// `file` relative to `folder` when it lies inside it (both canonical).
bool Inside(const fs::path& folder, const fs::path& file, std::string& relative) {
  // Compares whole path components, so /a/bc is not inside /a/b. For folder /a/b and file
  // /a/b/c/d.tmj the result is c/d.tmj.
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  if (f != folder.end()) return false;
  fs::path rel;
  for (; p != file.end(); ++p) rel /= *p;
  relative = rel.generic_string();
  return !relative.empty();
}

}  // namespace

bool ResourceFile::ResourcePathFor(const std::string& file, std::string& resourcePath, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = "'" + file + "' is not a file";
    return false;
  }
  const fs::path path = fs::weakly_canonical(fs::absolute(file, ec), ec);
  for (const std::string& root : Resources::roots()) {
    const fs::path r = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (!ec && Inside(r, path, resourcePath)) return true;
  }
  // SetRoots replaces the whole list, so the new root is added to a copy of the current one.
  std::vector<std::string> roots = Resources::roots();
  for (fs::path up = path.parent_path(); !up.empty(); up = up.parent_path()) {
    if (fs::is_directory(up / "Prefabs", ec) || fs::is_directory(up / "Sprites", ec)) {
      Inside(up, path, resourcePath);
      roots.insert(roots.begin(), up.string());
      Resources::SetRoots(roots);
      return true;
    }
    // The parent of the root folder is the root itself, so without this the loop would never end.
    if (up == up.root_path()) break;
  }
  const fs::path top = path.root_path();
  Inside(top, path, resourcePath);
  roots.push_back(top.string());
  Resources::SetRoots(roots);
  return true;
}

}  // namespace engine
