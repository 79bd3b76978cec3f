#pragma once
// TiledMapData: a Tiled map as read from its .tmj file (and its tilesets),
// checked and complete, before any object is built from it. TiledMapParser
// makes it from the file's text; TiledMapBuilder makes the object tree.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/FieldContext.h"
#include "engine/render/Tilemap.h"

namespace engine {

namespace tiled {

// The flip bits Tiled keeps in the top of a gid.
constexpr uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u, kRotHex = 0x10000000u;
constexpr uint32_t kFlagMask = kFlipH | kFlipV | kFlipD | kRotHex;

// A custom property of the map, a layer, an object or a tile.
struct Property {
  std::string name;
  std::string type;  // string, int, float, bool, color, file, object, class
  Json value;        // files already made resource paths
};

// One tile of a tileset: an image of its own or a rectangle of a sheet.
struct TileDef {
  std::string image;  // resource path of a single-image tile, or of the sheet
  bool sheet = false;
  Rect rect;           // sheet tiles: file pixels from the top left
  int sheetWidth = 0;  // sheet image width in file pixels
  TileCollider collider = TileCollider::Grid;
  std::string name;
};

// One object of an object layer, in Tiled's pixels.
struct ObjectDef {
  int id = 0;
  std::string name, cls, field;
  double x = 0, y = 0, width = 0, height = 0, rotation = 0;
  bool point = false, visible = true, hasPoints = false;
  uint32_t gid = 0, flags = 0;
  std::vector<Vec2> points;  // Tiled pixels relative to (x, y), y down
  std::vector<Property> props;
};

// One layer: its cells, objects or child layers by kind.
struct LayerDef {
  enum class Kind { Tiles, Objects, Group, Image } kind = Kind::Group;
  std::string name, cls, field;
  bool visible = true;
  float opacity = 1;
  double offsetX = 0, offsetY = 0;
  Color tint = Color::White();
  std::vector<Property> props;
  struct Cell {
    int col, row;
    uint32_t id;
  };
  std::vector<Cell> cells;
  std::array<int, 4> box{};  // the filled cells' least column and row, then greatest
  std::vector<ObjectDef> objects;
  std::vector<LayerDef> layers;
};

}  // namespace tiled

// The whole map.
struct TiledMapData {
  std::string resourcePath, display;
  int width = 0, height = 0, tileWidth = 32, tileHeight = 32;
  std::string cls;
  std::vector<tiled::Property> props;
  std::vector<tiled::LayerDef> layers;
  std::map<uint32_t, tiled::TileDef> tiles;  // by gid without flip bits
};

}  // namespace engine
