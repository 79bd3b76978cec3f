#pragma once
// TiledMapBuilder: builds the object tree of a parsed Tiled map (layers,
// tiles, objects, their classes and properties; see TiledMap.h for the
// conventions). Object references are left in the reference table for the
// caller to resolve once the whole tree exists.
#include "engine/io/TiledMapData.h"

namespace engine {

class GameObject;
class ReferenceTable;
class Transform;

class TiledMapBuilder {
 public:
  /// Builds `map` under `parent` (null: a root of the scene being built) and
  /// returns its root.
  static GameObject* Build(const TiledMapData& map, ReferenceTable& refs, Transform* parent);
};

}  // namespace engine
