#pragma once
// TiledMap: a Tiled JSON map (.tmj) built into an object tree, so a stage is
// edited in Tiled and loads without conversion. Reading the file is
// TiledMapParser's (into a TiledMapData), building the tree TiledMapBuilder's.
//
// Conventions (orthogonal maps; 32 px tiles in the game's maps):
// - One tile is one world unit; the world's y grows up while Tiled's grows
//   down: a Tiled pixel (px, py) is at world (px / tileW, H - py / tileH),
//   H = the map's height in tiles. The map's top-left corner is world (0, H),
//   its bottom-left corner world (0, 0).
// - The root object is named after the map's "name" property, else the file
//   name. Its class is a template (Prefabs/Templates/<class>.json) built as
//   the root, or a registered component type added to it; its properties set
//   fields (below).
// - Layers become children named as the layer, in the file's order, with
//   their offset (offsetx, offsety) as local position. A layer's class names
//   a template or component type as for the root; a property "components"
//   (a string "TypeA, TypeB") adds components; other properties set fields.
//   A hidden layer (visible false) is an inactive object.
//   - group layers hold their layers as children ("Grid" holds "Base", ...);
//   - tile layers get a Tilemap (and a TilemapRenderer when that type is
//     registered): Tiled cell (col, row) is Tilemap cell (col, H - 1 - row).
//     Tilesets may be embedded or external .tsj files; a tile is a single
//     image of an image-collection tileset (its path relative to the file
//     holding the tileset, loaded as a Sprite) or a rectangle of a sheet.
//     A tile's property "collider" ("none" or "grid") sets its TileCollider.
//     The flip bits of gids are stripped (tiles are drawn unflipped);
//   - object layers hold one child per object (below);
//   - image layers become plain objects (with their properties applied).
// - An object's class (or older Tiled's "type") names its template, built
//   as the object; a registered component type instead adds that component
//   to a plain object; an unknown class makes a plain object and a log line.
//   The object's name, when set, names it. Its origin (the object's position):
//     rectangles, ellipses, tile objects: the centre of the rectangle (Tiled
//       anchors rectangles at the top-left corner, tile objects at the
//       bottom-left; both are converted), so a centred sprite or a box of the
//       same size lines up with what Tiled shows;
//     points: the point; polygons, polylines: their first Tiled anchor (x, y).
//   Tiled's rotation (degrees clockwise about its anchor) becomes the local
//   z rotation (counter-clockwise, so negated) about that anchor.
//   A rectangle's size (world units) goes to every component of the object
//   with a field "size"; polygon and polyline points (world units relative to
//   the origin, y up) to every one with a field "points" (PolygonCollider2D);
//   a tile object's flip bits to fields "flipX" / "flipY". Properties are
//   applied after these, so "BoxCollider2D.size" can still say otherwise.
// - Custom properties set component fields: "Component.field" sets that
//   component's field (adding the component when the object has none),
//   a bare name sets the first component having such a field, "GameObject.tag",
//   ".layer" (name) and ".active" (and the bare "tag", "layer", "active" when
//   no component claims them) set the object's own. A class property named
//   as a component type sets that component's fields from its members; other
//   class properties go whole to a field of that name. "name[0]", "name[1]",
//   ... are gathered into one array for a list field. Types: string, int,
//   float, bool, color ("#aarrggbb"), file (made a resource path relative to
//   the asset folders), object (an object id: after the whole map is built it
//   becomes a reference to that object, or to the field's component on it;
//   0 is none) and class (members as written in the file).
//
// A malformed map (not JSON, a missing or mistyped required field, a gid in no
// tileset, an unknown property type) gives one log line naming the file and the
// offending field, and nothing is built. A dangling object reference or a
// rejected field value gives one log line and the rest loads.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

class TiledMap {
 public:
  /// Builds the map at `resourcePath` ("Prefabs/Dungeon/0/D_0_S_5" finds its
  /// .tmj) under `parent` (null: a root of the scene being built, else the
  /// active scene) and returns its root, every reference set before any Awake;
  /// null after one log line when the map is missing or malformed.
  static GameObject* Instantiate(const std::string& resourcePath, Transform* parent = nullptr);
  /// True when a .tmj file exists at the path (nothing is loaded).
  static bool Exists(const std::string& resourcePath);
  /// Reads the map (cached, nothing is built): false after one log line when
  /// it is missing or malformed.
  static bool Check(const std::string& resourcePath);

  /// The map read (cached) and held by the caller: while the handle lives,
  /// UnloadUnusedAssets keeps it and building it again reads nothing. Null
  /// when it is missing (quietly) or malformed (one log line).
  static std::shared_ptr<const void> Keep(const std::string& resourcePath);

  /// Tiled pixel coordinates (y down) to map-local world units (y up).
  static Vec2 PixelToWorld(Vec2 pixel, int mapHeightTiles, int tileWidth, int tileHeight) {
    return {pixel.x / float(tileWidth), (float(mapHeightTiles) * float(tileHeight) - pixel.y) / float(tileHeight)};
  }
};

}  // namespace engine
