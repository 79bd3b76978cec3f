#pragma once
// Resources by path: "Prefabs/Dungeon/0/D_0_S_5" finds
// <root>/Prefabs/Dungeon/0/D_0_S_5.<ext> under the first resource root that
// has it (the committed assets, then the ones generated at build time).
// Loaded objects are cached by type and path until UnloadUnusedAssets finds
// that nothing else holds them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Resources {
 public:
  /// A loader makes a T from a file on disk; null (after a log line) on failure.
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& file, const std::string& resourcePath)>;

  /// Folders searched in order. Defaults to the build's asset folders.
  static void SetRoots(std::vector<std::string> roots);
  static const std::vector<std::string>& roots();
  /// The build's own asset folders (the committed assets, the generated ones).
  static std::vector<std::string> BuildTreeRoots();
  /// The file for a resource path with one of the extensions (".svg"), or "".
  /// A path that already ends in one of them is taken as it stands.
  static std::string Resolve(const std::string& resourcePath, const std::vector<std::string>& extensions);
  /// Resource paths (without extension) of the files directly in a folder,
  /// sorted by name, over all roots; a name found in two roots counts once.
  static std::vector<std::string> List(const std::string& folder, const std::vector<std::string>& extensions);

  /// Registers how T is loaded and from which file extensions (".png", ".svg").
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    auto& entry = LoaderTable()[std::type_index(typeid(T))];
    entry.extensions = std::move(extensions);
    entry.load = [loader = std::move(loader)](const std::string& f, const std::string& p) -> std::shared_ptr<void> {
      return loader(f, p);
    };
  }
  /// Loads (or returns the cached) T at a resource path; null with a log line
  /// naming the path when it is missing or broken.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& resourcePath) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), resourcePath));
  }
  /// True when a file for T exists at the path (nothing is loaded); a cached
  /// T answers without asking the file system.
  template <class T>
  static bool Exists(const std::string& resourcePath) {
    return ExistsErased(std::type_index(typeid(T)), resourcePath);
  }
  /// Drops every cached resource that nothing outside the cache holds.
  static void UnloadUnusedAssets();
  /// Drops the whole cache (render device shutdown).
  static void Clear();
  static size_t CachedCount();

 private:
  struct LoaderEntry {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const std::string&, const std::string&)> load;
  };
  static std::map<std::type_index, LoaderEntry>& LoaderTable();
  static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& resourcePath);
  static bool ExistsErased(std::type_index type, const std::string& resourcePath);
};

/// Keeps what is loaded while it records: every resource loaded, or found in
/// the cache, from Record() on stays cached through UnloadUnusedAssets until
/// the hold goes. A stage scene keeps its stage's templates, sprites and
/// animations so, and a retry reads and rasterises nothing again. One hold
/// records at a time: the latest to start.
class ResourceHold {
 public:
  ResourceHold() = default;
  ~ResourceHold();
  ResourceHold(const ResourceHold&) = delete;
  ResourceHold& operator=(const ResourceHold&) = delete;

  /// From now on this hold records (the one recording before stops).
  void Record();
  /// Stops recording; what it holds stays held.
  void Stop();
  bool recording() const;
  /// Resources held.
  size_t size() const { return held_.size(); }

 private:
  friend class Resources;
  void Add(const std::shared_ptr<void>& resource);
  std::vector<std::shared_ptr<void>> held_;
  std::vector<const void*> seen_;  // sorted, for a quick look-up
};

/// A text file loaded as it stands (text databases, JSON settings).
struct TextAsset {
  std::string text;
};

}  // namespace engine
