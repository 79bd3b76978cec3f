/*
 * Finds files by resource path under an ordered list of roots, loads them with the loader
 * registered for the wanted type, and caches the results. A load checks the cache, then picks the
 * loader, resolves the path with that loader's extensions, and stores what comes back. A recording
 * ResourceHold is told of cache hits and new loads alike, and its shared pointers keep those
 * entries from being unloaded. Roots, cache and loader table are process-wide and built at first
 * use.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::vector<std::string>& Roots() {
  static std::vector<std::string> roots = Resources::BuildTreeRoots();
  return roots;
}

// The type is part of the key, so the same path loaded as a sprite and as text gives two separate
// entries.
struct CacheKey {
  std::type_index type;
  std::string path;
  bool operator<(const CacheKey& o) const { return type != o.type ? type < o.type : path < o.path; }
};

// shared_ptr<void> remembers how to delete the real object, so one map can own resources of
// different types.
std::map<CacheKey, std::shared_ptr<void>>& Cache() {
  static std::map<CacheKey, std::shared_ptr<void>> cache;
  return cache;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Resource paths are relative and stay inside the roots.
bool SafePath(const std::string& p) {
  // An absolute path has to be refused because joining it to a root with fs::path would discard
  // the root.
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
  // Checks whole components, so a name such as "a..b" is allowed while "a/../b" is not.
  for (auto& part : fs::path(p))
    if (part == "..") return false;
  return true;
}

// Text assets are always loadable.
const bool kTextLoader = [] {
  // Runs during static initialisation. The last extension, "", lets a path with some other ending
  // be taken as it stands, after the listed endings have been tried.
  Resources::RegisterLoader<TextAsset>({".txt", ".json", ".tmj", ".tsj", ""},
                                       [](const std::string& file, const std::string&) -> std::shared_ptr<TextAsset> {
                                         std::ifstream in(file, std::ios::binary);
                                         if (!in) {
                                           LOG_ERROR("text asset '%s' cannot be read", file.c_str());
                                           return nullptr;
                                         }
                                         std::stringstream ss;
                                         // An empty file makes this insertion set the stream's
                                         // fail bit, but str() still returns "", so the result is
                                         // an empty asset and not a failure.
                                         ss << in.rdbuf();
                                         auto t = std::make_shared<TextAsset>();
                                         t->text = ss.str();
                                         return t;
                                       });
  return true;
}();

}  // namespace

// A function-local static exists from its first use, so loaders can register from static
// initialisers in whatever order those run.
std::map<std::type_index, Resources::LoaderEntry>& Resources::LoaderTable() {
  static std::map<std::type_index, LoaderEntry> table;
  return table;
}

std::vector<std::string> Resources::BuildTreeRoots() {
  return {
#ifdef LEAPSTONE_ASSET_DIR
      LEAPSTONE_ASSET_DIR,
#endif
#ifdef LEAPSTONE_GEN_ASSET_DIR
      LEAPSTONE_GEN_ASSET_DIR,
#endif
  };
}

void Resources::SetRoots(std::vector<std::string> roots) { Roots() = std::move(roots); }
const std::vector<std::string>& Resources::roots() { return Roots(); }

std::string Resources::Resolve(const std::string& resourcePath, const std::vector<std::string>& extensions) {
  if (!SafePath(resourcePath)) {
    LOG_ERROR("resource path '%s' is not a relative path inside the assets", resourcePath.c_str());
    return {};
  }
  // The root outranks the extension: with extensions .png and .svg, x.svg in the first root wins
  // over x.png in the second.
  for (auto& root : Roots()) {
    for (auto& ext : extensions) {
      // A path that already carries a listed extension is tried as it is first; otherwise "a.txt"
      // could be answered by a file named "a.txt.txt".
      if (!ext.empty() && EndsWith(resourcePath, ext)) {
        fs::path p = fs::path(root) / resourcePath;
        if (fs::is_regular_file(p)) return p.string();
      }
    }
    for (auto& ext : extensions) {
      fs::path p = fs::path(root) / (resourcePath + ext);
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  }
  return {};
}

std::vector<std::string> Resources::List(const std::string& folder, const std::vector<std::string>& extensions) {
  // The set both sorts the names and merges those found under several roots or with several
  // extensions.
  std::set<std::string> names;
  if (!SafePath(folder)) return {};
  for (auto& root : Roots()) {
    fs::path dir = fs::path(root) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file()) continue;
      std::string ext = entry.path().extension().string();
      if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
      names.insert(entry.path().stem().string());
    }
  }
  std::vector<std::string> out;
  // The folder is put back in front and the extension stays off, so a.json in "Prefabs/Dungeon" is
  // listed as "Prefabs/Dungeon/a".
  for (auto& n : names) out.push_back(folder + "/" + n);
  return out;
}

namespace {
// Not owned. The hold's destructor calls Stop, which clears this pointer before it can dangle.
ResourceHold* gRecording = nullptr;
}  // namespace

ResourceHold::~ResourceHold() { Stop(); }

void ResourceHold::Record() { gRecording = this; }

void ResourceHold::Stop() {
  // A hold that has been replaced as recorder must not stop its successor.
  if (gRecording == this) gRecording = nullptr;
}

bool ResourceHold::recording() const { return gRecording == this; }

// Takes each resource once, so size() counts distinct objects. The raw pointers in seen_ stay
// valid because held_ owns the same objects. Null comes from a failed load and is ignored.
void ResourceHold::Add(const std::shared_ptr<void>& resource) {
  if (!resource) return;
  auto at = std::lower_bound(seen_.begin(), seen_.end(), resource.get());
  if (at != seen_.end() && *at == resource.get()) return;
  seen_.insert(at, resource.get());
  held_.push_back(resource);
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& resourcePath) {
  CacheKey key{type, resourcePath};
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) {
    // A hit has to be recorded too, or a resource loaded before Record() could be unloaded while
    // the hold still counts on it.
    if (gRecording) gRecording->Add(it->second);
    return it->second;
  }
  auto lit = LoaderTable().find(type);
  if (lit == LoaderTable().end()) {
    LOG_ERROR("resource '%s': no loader for its type", resourcePath.c_str());
    return nullptr;
  }
  std::string file = Resolve(resourcePath, lit->second.extensions);
  if (file.empty()) {
    LOG_ERROR("resource '%s' not found under the asset folders", resourcePath.c_str());
    return nullptr;
  }
  auto loaded = lit->second.load(file, resourcePath);
  // Failures are not cached, so the next Load of the path tries the file again and logs again.
  if (loaded) cache[key] = loaded;
  if (gRecording) gRecording->Add(loaded);
  return loaded;
}

bool Resources::ExistsErased(std::type_index type, const std::string& resourcePath) {
  // A loaded resource exists: no need to ask the file system again.
  if (Cache().count(CacheKey{type, resourcePath})) return true;
  auto lit = LoaderTable().find(type);
  if (lit == LoaderTable().end()) return false;
  return !Resolve(resourcePath, lit->second.extensions).empty();
}

void Resources::UnloadUnusedAssets() {
  // Repeat: freeing one resource may release others it held.
  for (bool freed = true; freed;) {
    freed = false;
    for (auto it = Cache().begin(); it != Cache().end();) {
      // A count of 1 means the cache is the sole owner. If A is visited first and B holds A, the
      // first pass frees B and the second frees A.
      if (it->second.use_count() == 1) {
        it = Cache().erase(it);
        freed = true;
      } else {
        ++it;
      }
    }
  }
}

// Objects still held elsewhere live on, but the next Load of their path makes a second copy.
void Resources::Clear() { Cache().clear(); }
size_t Resources::CachedCount() { return Cache().size(); }

}  // namespace engine
