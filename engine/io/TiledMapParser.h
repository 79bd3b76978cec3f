#pragma once
// TiledMapParser: reads the text of a Tiled JSON map (.tmj) and its external
// tilesets (.tsj) into a TiledMapData, checking every field on the way.
// A malformed map gives one log line naming the file and the offending field,
// and no data.
//
// Every size, count, position and number is checked against a limit that no
// real stage comes near (Limits below), so a damaged or hostile file is
// refused instead of overflowing, exhausting the memory or the stack, or
// handing the physics a number it cannot hold.
#include <memory>
#include <string>

#include "engine/io/TiledMapData.h"

namespace engine {

class TiledMapParser {
 public:
  struct Limits {
    static constexpr int kMaxMapTiles = 4096;         ///< map width and height, chunk positions and sizes (tiles)
    static constexpr int kMinTilePixels = 4;          ///< tile width and height, map and tilesets (pixels)
    static constexpr int kMaxTilePixels = 1024;       ///< the same, and a sheet's margin and spacing
    static constexpr int kMaxLayerCells = 1 << 22;    ///< cells a tile layer's filled tiles may span
    static constexpr int kMaxTilesetTiles = 1 << 16;  ///< tiles of all tilesets together
    static constexpr int kMaxGid = (1 << 28) - 1;     ///< a gid's highest value (the bits above are flips)
    static constexpr int kMaxLayerDepth = 32;         ///< group layers inside group layers
    static constexpr int kMaxEntries = 100000;        ///< layers and objects together
    static constexpr int kMaxPoints = 10000;          ///< points of one polygon or polyline
    static constexpr double kMaxPixels = 1e7;         ///< object and layer positions and sizes, sheet widths
    static constexpr double kMaxDegrees = 3600;       ///< an object's rotation either way
    static constexpr double kMaxFloat = 1e9;          ///< a float property's magnitude
  };

  /// The map held in `text`, the file of `resourcePath` ("Prefabs/Dungeon/0/D_0_S_5");
  /// null after one log line when it is malformed.
  static std::shared_ptr<TiledMapData> Parse(const std::string& text, const std::string& resourcePath);
  /// The name of the map's file in log lines ("Prefabs/Dungeon/0/D_0_S_5.tmj").
  static std::string DisplayName(const std::string& resourcePath);
};

}  // namespace engine
