#pragma once
// TiledMapParser: reads the text of a Tiled JSON map (.tmj) and its external
// tilesets (.tsj) into a TiledMapData, checking every field on the way.
// A malformed map gives one log line naming the file and the offending field,
// and no data.
#include <memory>
#include <string>

#include "engine/io/TiledMapData.h"

namespace engine {

class TiledMapParser {
 public:
  /// The map held in `text`, the file of `resourcePath` ("Prefabs/Dungeon/0/D_0_S_5");
  /// null after one log line when it is malformed.
  static std::shared_ptr<TiledMapData> Parse(const std::string& text, const std::string& resourcePath);
  /// The name of the map's file in log lines ("Prefabs/Dungeon/0/D_0_S_5.tmj").
  static std::string DisplayName(const std::string& resourcePath);
};

}  // namespace engine
