/*
 * Turns a checked TiledMapData into a tree of GameObjects: one root, one object for each layer,
 * and below the layers one for each map object. Build makes the root, then Layer recurses through
 * groups and sends cells to Tiles and shapes to Object. Each object first gets its class, then its
 * content, then its custom properties, so a property can override what the class or the shape set.
 * Pixels become world units by dividing by the tile size, with y turned upwards. Object ids go
 * into the caller's ReferenceTable, and tile assets are shared between layers through one cache.
 */
#include "engine/io/TiledMapBuilder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/ReferenceTable.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/io/TiledMap.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

using namespace tiled;
using MapData = TiledMapData;

// Serves one map and holds references to the map data and the table, so both must outlive it.
class Builder {
 public:
  Builder(const MapData& map, ReferenceTable& refs) : map_(map), refs_(refs) {}

  GameObject* Build(Transform* parent) {
    // "Maps/Cave" gives the root the name "Cave" unless the map has a non-empty string property
    // "name". If there are several, the last wins.
    std::string name = std::filesystem::path(map_.resourcePath).stem().string();
    for (auto& p : map_.props)
      if (p.name == "name" && p.value.is_string() && !p.value.get<std::string>().empty())
        name = p.value.get<std::string>();
    // root_ must be set before the first Apply, because Context hands it out as the base for
    // references on objects all over the tree.
    root_ = &Classed(name, map_.cls, parent, "class");
    Apply(*root_, map_.props, "properties", true);
    for (auto& l : map_.layers) Layer(l, *root_);
    return root_;
  }

 private:
  // One tile is one world unit, so a pixel length is divided by these. The parser keeps both sizes
  // at or above its smallest tile size.
  float Tw() const { return float(map_.tileWidth); }
  float Th() const { return float(map_.tileHeight); }

  FieldContext Context(GameObject& go, const std::string& field) const {
    FieldContext ctx;
    ctx.file = map_.display;
    ctx.object = &go;
    ctx.field = field;
    ctx.refBase = root_ ? root_ : &go;
    ctx.refs = &refs_;
    return ctx;
  }

  // An object for a Tiled class: its template, or a plain object with the
  // component of that name, or (unknown) a plain object.
  GameObject& Classed(const std::string& name, const std::string& cls, Transform* parent, const std::string& field) {
    // A template wins over a component type of the same name. An unnamed map object keeps the name
    // its template gave it.
    if (!cls.empty() && Template::Exists(cls)) {
      if (GameObject* go = Template::InstantiateInto(cls, parent, refs_)) {
        if (!name.empty()) go->SetName(name);
        return *go;
      }
    }
    GameObject& go = GameObject::Create(name.empty() ? (cls.empty() ? "Object" : cls) : name, parent);
    if (cls.empty()) return go;
    // A template that exists but returned no object also gets here. It ends as a plain object
    // without the warning below, unless a component type shares its name.
    if (ComponentRegistry::Has(cls)) {
      ComponentRegistry::Create(cls, go);
    } else if (!Template::Exists(cls)) {
      LOG_WARN(
          "map '%s': object '%s' field '%s': class '%s' is neither a template nor a component type; "
          "a plain object was made",
          map_.display.c_str(), go.Path().c_str(), field.c_str(), cls.c_str());
    }
    return go;
  }

  void Layer(const LayerDef& l, GameObject& parent) {
    GameObject& go = Classed(l.name, l.cls, &parent.transform(), l.field + ".class");
    // Tiled's y runs down, hence the minus: with 32 pixel tiles an offset of (16, 32) becomes
    // (0.5, -1). The z a template may have set is kept.
    go.transform().SetLocalPosition(
        {float(l.offsetX) / Tw(), -float(l.offsetY) / Th(), go.transform().localPosition().z});
    switch (l.kind) {
      case LayerDef::Kind::Tiles:
        Tiles(l, go);
        break;
      case LayerDef::Kind::Objects:
        for (auto& o : l.objects) Object(o, go);
        break;
      case LayerDef::Kind::Group:
        for (auto& child : l.layers) Layer(child, go);
        break;
      // An image layer still becomes an object with its class and properties, just without
      // content.
      case LayerDef::Kind::Image:
        break;
    }
    // Comes after the content, so that a property of a tile layer finds the Tilemap that Tiles has
    // added.
    Apply(go, l.props, l.field + ".properties", false);
    // Comes last, so a hidden layer stays inactive even if a property sets "active" to true.
    if (!l.visible) go.SetActive(false);
  }

  // Makes the asset of a gid on first use and returns the same one afterwards, so layers that use
  // the same tile share it.
  std::shared_ptr<TileAsset> Tile(uint32_t id) {
    if (auto it = tiles_.find(id); it != tiles_.end()) return it->second;
    // at() throws for an unknown id. The parser has already refused cells whose gid is in no
    // tileset.
    const TileDef& def = map_.tiles.at(id);
    auto tile = std::make_shared<TileAsset>();
    tile->name = def.name;
    tile->collider = def.collider;
    // A missing image is the map's fault; one that fails to load logs itself.
    if (Resources::Resolve(def.image, {""}).empty()) {
      LOG_ERROR("map '%s': field 'tilesets': tile image '%s' not found", map_.display.c_str(), def.image.c_str());
    } else if (auto sprite = Resources::Load<Sprite>(def.image)) {
      if (!def.sheet) {
        tile->sprite = sprite;
      } else {
        // A rectangle of the sheet; the texture may be rasterised larger than the file.
        float k = def.sheetWidth > 0 ? sprite->rect.w / float(def.sheetWidth) : 1.f;
        auto part = std::make_shared<Sprite>();
        part->name = def.name;
        part->texture = sprite->texture;
        part->rect = {sprite->rect.x + def.rect.x * k, sprite->rect.y + def.rect.y * k, def.rect.w * k, def.rect.h * k};
        // Set to the tile's own width in texture pixels, which makes the sprite one unit wide at
        // any tile or raster size.
        part->pixelsPerUnit = def.rect.w * k;
        tile->sprite = part;
      }
    }
    // Stored even when the image failed, so a missing image is reported once for each gid and not
    // for each cell; that tile simply has no sprite.
    tiles_[id] = tile;
    return tile;
  }

  void Tiles(const LayerDef& l, GameObject& go) {
    // The layer's class may already have brought a Tilemap or a renderer; those are reused and not
    // doubled.
    Tilemap* tm = go.GetComponent<Tilemap>();
    if (!tm) tm = &go.AddComponent<Tilemap>();
    if (ComponentRegistry::Has("TilemapRenderer") && !ComponentRegistry::FindOn(go, "TilemapRenderer"))
      ComponentRegistry::Create("TilemapRenderer", go);
    tm->cellSize = {1, 1};
    tm->color = l.tint;
    tm->color.a *= l.opacity;
    // Without cells the limits below would keep their starting extremes, and maxX - minX would
    // overflow.
    if (l.cells.empty()) return;
    int minX = std::numeric_limits<int>::max(), minY = minX, maxX = std::numeric_limits<int>::min(), maxY = maxX;
    for (auto& c : l.cells) {
      // Rows count down from the top, tilemap cells up from the bottom: in a map 10 high, row 0 is
      // y 9 and row 9 is y 0. Rows outside the map, as in infinite maps, work too: row -1 is y 10
      // and row 12 is y -3.
      int y = map_.height - 1 - c.row;
      minX = std::min(minX, c.col);
      maxX = std::max(maxX, c.col);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    // Both ends are filled cells, hence the + 1: columns 2 to 5 are 4 wide. The area was limited
    // by Bound in the parser.
    tm->Resize(minX, minY, maxX - minX + 1, maxY - minY + 1);
    // Maps a gid to its index in this Tilemap, so it is new for each layer, unlike tiles_.
    std::map<uint32_t, int> palette;
    for (auto& c : l.cells) {
      auto [it, added] = palette.try_emplace(c.id, 0);
      if (added) it->second = tm->AddTileAsset(Tile(c.id));
      tm->SetTileIndex(c.col, map_.height - 1 - c.row, it->second);
    }
  }

  void Object(const ObjectDef& o, GameObject& layer) {
    GameObject& go = Classed(o.name, o.cls, &layer.transform(), o.field + ".class");
    // An id of 0 means the file gave none, so there is nothing to refer to.
    if (o.id > 0) refs_.RegisterId(o.id, go);
    Vec2 anchor = TiledMap::PixelToWorld({float(o.x), float(o.y)}, map_.height, map_.tileWidth, map_.tileHeight);
    Vec2 size{float(o.width) / Tw(), float(o.height) / Th()};
    Vec2 offset{};  // from the Tiled anchor to the object's origin, unrotated
    // Tiled anchors a rectangle at its top left and a tile object at its bottom left, while the
    // origin here is the centre. An object of 2 by 1 units gets (1, -0.5) as a rectangle and (1,
    // 0.5) as a tile. Points and polygons keep their anchor.
    if (!o.point && !o.hasPoints) offset = o.gid ? Vec2{size.x / 2, size.y / 2} : Vec2{size.x / 2, -size.y / 2};
    float degrees = -float(o.rotation);
    // Tiled turns clockwise about the anchor, so the offset must turn along. For that rectangle at
    // 90 degrees, (1, -0.5) becomes (-0.5, -1).
    Vec2 origin = anchor + Affine2::TRS({}, degrees, {1, 1}).ApplyVector(offset);
    Transform& t = go.transform();
    t.SetLocalPosition({origin.x, origin.y, t.localPosition().z});
    // With no rotation in the map, one set by the template stays.
    if (o.rotation != 0) t.SetLocalRotation(degrees);

    AddListed(go, o.props, o.field + ".properties");  // these take the shape too
    if (!o.point && !o.hasPoints && (o.width > 0 || o.height > 0))
      Geometry(go, "size", Json::array({size.x, size.y}), false, o.field);
    if (o.hasPoints) {
      Json pts = Json::array();
      // Points are relative to the anchor, so they are only scaled and flipped: (16, -32) becomes
      // (0.5, 1) with 32 pixel tiles.
      for (auto& p : o.points) pts.push_back(Json::array({p.x / Tw(), -p.y / Th()}));
      Geometry(go, "points", pts, true, o.field);
    }
    if (o.flags & kFlipH) Geometry(go, "flipX", true, false, o.field);
    if (o.flags & kFlipV) Geometry(go, "flipY", true, false, o.field);
    // Runs after the shape, so an explicit "size" or "points" property wins. The listed components
    // were added above, hence the last false.
    Apply(go, o.props, o.field + ".properties", false, false);
    if (!o.visible) go.SetActive(false);
  }

  // Hands a value of the object's shape to every component with that field
  // (a sliced sprite and a box collider both take a rectangle's size).
  void Geometry(GameObject& go, const std::string& field, const Json& value, bool required, const std::string& at) {
    bool taken = false;
    // Goes by index and rereads the size each time, so it stays valid should setting a field add a
    // component.
    for (size_t i = 0; i < go.components().size(); ++i) {
      Component& c = *go.components()[i];
      if (c.IsDestroyed() || !ComponentRegistry::HasField(c, field)) continue;
      FieldContext ctx = Context(go, field);
      ComponentRegistry::SetField(c, field, value, ctx);
      taken = true;
    }
    if (required && !taken)
      LOG_WARN("map '%s': object '%s' field '%s': no component has a field '%s'; its shape is unused",
               map_.display.c_str(), go.Path().c_str(), at.c_str(), field.c_str());
  }

  // Returns whether the name is one of the GameObject's own fields, not whether the value was
  // good. A bad value is logged here and still returns true, which keeps callers from adding a
  // second message about an unknown field.
  bool ObjectField(GameObject& go, const std::string& field, const Json& v, const std::string& at) {
    auto bad = [&](const char* why) {
      LOG_ERROR("map '%s': object '%s' field '%s': %s", map_.display.c_str(), go.Path().c_str(), at.c_str(), why);
      return true;
    };
    if (field == "tag") {
      if (!v.is_string()) return bad("a tag must be a string");
      go.SetTag(v.get<std::string>());
    } else if (field == "layer") {
      // A layer may be given by name or by number. A value of another kind becomes -1, so the
      // range check below refuses it as well.
      int layer = v.is_string() ? Layers::FindLayer(v.get<std::string>()) : v.is_number_integer() ? v.get<int>() : -1;
      if (layer < 0 || layer > 31) return bad("no such layer");
      go.SetLayer(layer);
    } else if (field == "active") {
      if (!v.is_boolean()) return bad("active must be true or false");
      go.SetActive(v.get<bool>());
    } else {
      return false;
    }
    return true;
  }

  // Adds the components a "components" property lists ("TypeA, TypeB") that
  // the object lacks.
  void AddListed(GameObject& go, const std::vector<Property>& props, const std::string& at) {
    for (auto& p : props) {
      if (p.name != "components") continue;
      if (!p.value.is_string()) {
        LOG_ERROR("map '%s': object '%s' field '%s['components']': must be a string of type names",
                  map_.display.c_str(), go.Path().c_str(), at.c_str());
        continue;
      }
      std::stringstream ss(p.value.get<std::string>());
      std::string type;
      FieldContext ctx = Context(go, "components");
      while (std::getline(ss, type, ',')) {
        // For a blank entry, as in "A, ,B", nothing is found and npos erases the whole text. The
        // next line then gets npos + 1, which is 0, and the entry is skipped.
        type.erase(0, type.find_first_not_of(" \t"));
        type.erase(type.find_last_not_of(" \t") + 1);
        if (!type.empty() && !ComponentRegistry::FindOn(go, type)) ComponentRegistry::Create(type, go, &ctx);
      }
    }
  }

  // Works in three steps: joins indexed properties into arrays, adds listed components, then sets
  // each entry in file order. "Type.field" names its target, a class property fills the component
  // it is named after, and a bare name goes to the first component that has it.
  void Apply(GameObject& go, const std::vector<Property>& props, const std::string& at, bool isRoot,
             bool addListed = true) {
    // "name[0]", "name[1]", ... become one array "name", where the first was.
    struct Entry {
      std::string name, type;
      Json value;
    };
    std::vector<Entry> entries;
    // Holds positions in entries and not pointers, since push_back may move the elements.
    std::map<std::string, size_t> arrays;
    for (auto& p : props) {
      if (p.type == "color" && p.value.is_string() && p.value.get<std::string>().empty()) continue;  // unset
      auto open = p.name.rfind('[');
      if (open != std::string::npos && open > 0 && p.name.back() == ']') {
        std::string digits = p.name.substr(open + 1, p.name.size() - open - 2);
        // At most five digits, so an index stays below 100000 and bounds the padding below. Names
        // that don't fit the pattern remain ordinary properties.
        if (!digits.empty() && digits.size() < 6 &&
            std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; })) {
          std::string base = p.name.substr(0, open);
          size_t index = std::stoul(digits);
          auto [it, added] = arrays.try_emplace(base, entries.size());
          if (added) entries.push_back({base, "array", Json::array()});
          // Gaps are filled with null: "a[2]" alone gives [null, null, value]. The order of the
          // indices in the file doesn't matter.
          Json& arr = entries[it->second].value;
          while (arr.size() <= index) arr.push_back(nullptr);
          arr[index] = p.value;
          continue;
        }
      }
      entries.push_back({p.name, p.type, p.value});
    }
    if (addListed) AddListed(go, props, at);  // first, so fields can find them
    for (auto& e : entries) {
      // Both were used elsewhere: "components" by AddListed, the root's "name" by Build.
      if (e.name == "components" || (isRoot && e.name == "name")) continue;
      std::string where = at + "['" + e.name + "']";
      FieldContext ctx = Context(go, e.name);
      auto dot = e.name.find('.');
      if (dot != std::string::npos) {
        // Splits at the first dot, so "Type.a.b" sets field "a.b" on Type. A component the object
        // lacks is created for it.
        std::string type = e.name.substr(0, dot), field = e.name.substr(dot + 1);
        if (type == "GameObject") {
          if (!ObjectField(go, field, e.value, where))
            LOG_ERROR("map '%s': object '%s' field '%s': GameObject has no field '%s'", map_.display.c_str(),
                      go.Path().c_str(), where.c_str(), field.c_str());
          continue;
        }
        Component* c = ComponentRegistry::FindOn(go, type);
        if (!c) c = ComponentRegistry::Create(type, go, &ctx);
        if (c) ComponentRegistry::SetField(*c, field, e.value, ctx);
        continue;
      }
      // The property's name picks the component. If no such component type exists, the value falls
      // through and is tried as a plain field.
      if (e.type == "class") {
        Component* c = ComponentRegistry::FindOn(go, e.name);
        if (!c && ComponentRegistry::Has(e.name)) c = ComponentRegistry::Create(e.name, go, &ctx);
        if (c) {
          ComponentRegistry::SetFields(*c, e.value, ctx);
          continue;
        }
      }
      // Components come before the object's own fields, so a component with a field "layer" takes
      // that property. Unlike Geometry, this stops at the first match.
      Component* owner = nullptr;
      for (auto& c : go.components())
        if (!c->IsDestroyed() && ComponentRegistry::HasField(*c, e.name)) {
          owner = c.get();
          break;
        }
      if (owner) {
        ComponentRegistry::SetField(*owner, e.name, e.value, ctx);
      } else if (!ObjectField(go, e.name, e.value, where)) {
        LOG_WARN("map '%s': object '%s' field '%s': no component of the object has a field '%s'; ignored",
                 map_.display.c_str(), go.Path().c_str(), where.c_str(), e.name.c_str());
      }
    }
  }

  const MapData& map_;
  ReferenceTable& refs_;
  GameObject* root_ = nullptr;
  std::map<uint32_t, std::shared_ptr<TileAsset>> tiles_;
};

}  // namespace

GameObject* TiledMapBuilder::Build(const TiledMapData& map, ReferenceTable& refs, Transform* parent) {
  // A new Builder for each call keeps the tile cache and the root to a single map.
  return Builder(map, refs).Build(parent);
}

}  // namespace engine
