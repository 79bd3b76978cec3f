/*
 * Connects map files to Resources and to the object tree. The registered loader reads a .tmj file
 * and has TiledMapParser turn it into a TiledMapData; Instantiate passes that to TiledMapBuilder
 * and then resolves the references. Each public call in this file registers the loader before it
 * asks Resources for a map.
 */
#include "engine/io/TiledMap.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/ReferenceTable.h"
#include "engine/io/Resources.h"
#include "engine/io/TiledMapBuilder.h"
#include "engine/io/TiledMapParser.h"

namespace engine {

namespace {

// call_once lets every entry point call this freely while the loader is registered a single time.
void EnsureLoader() {
  static std::once_flag once;
  std::call_once(once, [] {
    Resources::RegisterLoader<TiledMapData>(
        {".tmj"}, [](const std::string& file, const std::string& resourcePath) -> std::shared_ptr<TiledMapData> {
          std::ifstream in(file, std::ios::binary);
          if (!in) {
            LOG_ERROR("map '%s': cannot be read", TiledMapParser::DisplayName(resourcePath).c_str());
            return nullptr;
          }
          std::stringstream ss;
          ss << in.rdbuf();
          return TiledMapParser::Parse(ss.str(), resourcePath);
        });
  });
}

}  // namespace

bool TiledMap::Exists(const std::string& resourcePath) {
  EnsureLoader();
  return Resources::Exists<TiledMapData>(resourcePath);
}

bool TiledMap::Check(const std::string& resourcePath) {
  EnsureLoader();
  if (!Resources::Exists<TiledMapData>(resourcePath)) {
    LOG_ERROR("map '%s': not found under the asset folders", TiledMapParser::DisplayName(resourcePath).c_str());
    return false;
  }
  // Loading runs the parser, so a null result means the file was found but could not be used.
  return Resources::Load<TiledMapData>(resourcePath) != nullptr;
}

// The untyped handle still shares ownership of the parsed map, so callers can hold it without
// knowing TiledMapData.
std::shared_ptr<const void> TiledMap::Keep(const std::string& resourcePath) {
  EnsureLoader();
  if (!Resources::Exists<TiledMapData>(resourcePath)) return nullptr;
  return Resources::Load<TiledMapData>(resourcePath);
}

GameObject* TiledMap::Instantiate(const std::string& resourcePath, Transform* parent) {
  EnsureLoader();
  if (!Resources::Exists<TiledMapData>(resourcePath)) {
    LOG_ERROR("map '%s': not found under the asset folders", TiledMapParser::DisplayName(resourcePath).c_str());
    return nullptr;
  }
  auto map = Resources::Load<TiledMapData>(resourcePath);
  if (!map) return nullptr;
  ConstructionScope scope;  // Awake waits until every reference is set
  ReferenceTable refs;
  GameObject* root = TiledMapBuilder::Build(*map, refs, parent);
  // Runs after the whole tree is built, so an object may refer to one that comes later in the
  // file.
  refs.Resolve();
  return root;
}

}  // namespace engine
