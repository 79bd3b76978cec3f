#pragma once
// ResourceFile: a file named on the command line (a stage map being edited
// in Tiled, anywhere on disk) made a resource path, so it loads the way the
// game's own maps do and its tilesets and pictures are found beside it.
#include <string>

namespace engine {

class ResourceFile {
 public:
  /// The resource path of `file` (with its extension). A file inside a
  /// resource root is that root's; a file outside every root brings a root:
  /// the nearest folder above it holding "Prefabs" or "Sprites" (searched
  /// first), else the file system's root (searched last), so paths written
  /// relative to the file still resolve. False with `error` set (one line)
  /// when the file does not exist.
  static bool ResourcePathFor(const std::string& file, std::string& resourcePath, std::string& error);
};

}  // namespace engine
