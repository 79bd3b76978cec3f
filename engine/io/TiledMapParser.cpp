/*
 * Reads the JSON text of a Tiled map into a TiledMapData, checking types, ranges and paths on the
 * way. TiledMapParser::Parse runs a Reader over the root: map fields first, then tilesets, then
 * layers, because cells and tile objects are checked against the tiles already known. The helpers
 * carry the JSON path of the value they read, and the first fault throws a MapError with that
 * path. Parse catches it, logs one message and returns null, so a caller gets a complete map or
 * none. Running totals in the Reader limit tiles, layers and objects across the whole map.
 */
#include "engine/io/TiledMapParser.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

using namespace tiled;
using MapData = TiledMapData;

// A fault in the file: the field (a path into the JSON) and why.
struct MapError {
  std::string field, why;
};

// `why` is the end of a sentence that begins with the field, as in "field 'layers[0].type' is
// missing", so it starts with a verb or follows on from the name.
[[noreturn]] void Fail(const std::string& field, const std::string& why) { throw MapError{field, why}; }

// Builds the paths for messages: "layers[0]" and "name" give "layers[0].name". At the root `at` is
// empty and the key stands alone.
std::string Sub(const std::string& at, const std::string& key) { return at.empty() ? key : at + "." + key; }
std::string Sub(const std::string& at, const std::string& key, size_t i) {
  return Sub(at, key) + "[" + std::to_string(i) + "]";
}

// Null means the key is absent. A key holding JSON null is returned as a value, so the typed
// readers below refuse it and don't use their default. The pointer leads into `obj` and lives no
// longer than it.
const Json* Opt(const Json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

const Json& Req(const Json& obj, const char* key, const std::string& at) {
  auto it = obj.find(key);
  if (it == obj.end()) Fail(Sub(at, key), "is missing");
  return *it;
}

using Limits = TiledMapParser::Limits;

// A stream prints bounds shorter than std::to_string would: 0 and not 0.000000. Beyond six digits
// it turns to the form 1e+06.
std::string Range(double lo, double hi) {
  auto text = [](double v) {
    std::ostringstream ss;
    ss << v;
    return ss.str();
  };
  return "must be within " + text(lo) + " and " + text(hi);
}

// A number within [lo, hi] (every bound is far beyond a real stage).
double Num(const Json& obj, const char* key, const std::string& at, double def, double lo, double hi,
           bool required = false) {
  const Json* v = required ? &Req(obj, key, at) : Opt(obj, key);
  // The default stands in for an absent key only and is not checked against the range; a value of
  // the wrong type is a fault.
  if (!v) return def;
  if (!v->is_number()) Fail(Sub(at, key), std::string("must be a number, is ") + v->type_name());
  double d = v->get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) Fail(Sub(at, key), Range(lo, hi));
  return d;
}

// A pixel position or size of an object or layer.
double Pixels(const Json& obj, const char* key, const std::string& at, double def, bool required = false) {
  return Num(obj, key, at, def, -Limits::kMaxPixels, Limits::kMaxPixels, required);
}

// A whole number within [lo, hi].
int Int(const Json& obj, const char* key, const std::string& at, int def, long long lo, long long hi,
        bool required = false) {
  const Json* v = required ? &Req(obj, key, at) : Opt(obj, key);
  if (!v) return def;
  // A number written with a decimal point, such as 32.0, is read as a float and refused here.
  if (!v->is_number_integer()) Fail(Sub(at, key), std::string("must be an integer, is ") + v->type_name());
  // Tested as unsigned first: a value above the range of long long would turn negative in the
  // conversion below and could slip past the upper bound. `hi` must not be negative for this cast.
  if (v->is_number_unsigned() && v->get<unsigned long long>() > (unsigned long long)hi)
    Fail(Sub(at, key), Range(double(lo), double(hi)));
  auto n = v->get<long long>();
  if (n < lo || n > hi) Fail(Sub(at, key), Range(double(lo), double(hi)));
  // Narrows without a further check, so callers have to pass bounds that fit an int.
  return int(n);
}

std::string Str(const Json& obj, const char* key, const std::string& at, const std::string& def = "") {
  const Json* v = Opt(obj, key);
  if (!v) return def;
  if (!v->is_string()) Fail(Sub(at, key), std::string("must be a string, is ") + v->type_name());
  return v->get<std::string>();
}

bool Bool(const Json& obj, const char* key, const std::string& at, bool def) {
  const Json* v = Opt(obj, key);
  if (!v) return def;
  if (!v->is_boolean()) Fail(Sub(at, key), "must be true or false");
  return v->get<bool>();
}

const Json& Array(const Json& obj, const char* key, const std::string& at) {
  const Json& v = Req(obj, key, at);
  if (!v.is_array()) Fail(Sub(at, key), std::string("must be an array, is ") + v.type_name());
  return v;
}

// Folder of a resource path ("Prefabs/Dungeon/0/D_0_S_5" -> "Prefabs/Dungeon/0").
std::string Folder(const std::string& resourcePath) {
  // A path without a slash lies at the top of the assets and gives an empty folder.
  auto slash = resourcePath.rfind('/');
  return slash == std::string::npos ? std::string() : resourcePath.substr(0, slash);
}

// A path written relative to a file in `folder`, as a resource path; false
// when it leaves the asset folders.
bool RelativeToResource(const std::string& folder, const std::string& rel, std::string& out) {
  // Walks the folder and then the relative path over one stack of parts: "Maps/Cave" with
  // "../Tiles/a.png" gives "Maps/Tiles/a.png". A ".." on an empty stack would climb above the
  // assets and fails.
  std::vector<std::string> parts;
  auto push = [&](const std::string& p) -> bool {
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/')) {
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        if (parts.empty()) return false;
        parts.pop_back();
      } else {
        parts.push_back(part);
      }
    }
    return true;
  };
  // Absolute paths and backslashes are refused, since the walk splits at '/' alone.
  if (rel.empty() || rel[0] == '/' || rel.find('\\') != std::string::npos) return false;
  if (!push(folder) || !push(rel)) return false;
  out.clear();
  for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
  // A path that ends at the asset root itself, such as ".." from "Maps", names no resource.
  return !out.empty();
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char may have, hence the cast.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Fills the caller's MapData in place and throws at the first fault, leaving it half filled; the
// caller must then drop it. One Reader reads one map, as the totals are never reset.
class Reader {
 public:
  Reader(MapData& map) : map_(map) {}

  void Parse(const Json& root) {
    if (!root.is_object()) Fail("(root)", "must be a JSON object");
    std::string orientation = Str(root, "orientation", "", "orthogonal");
    if (orientation != "orthogonal")
      Fail("orientation", "'" + orientation + "' maps are not supported (orthogonal only)");
    map_.width = Int(root, "width", "", 0, 0, Limits::kMaxMapTiles, true);
    map_.height = Int(root, "height", "", 0, 0, Limits::kMaxMapTiles, true);
    // The lower bound matters later: the builder divides pixel positions and sizes by these two.
    map_.tileWidth = Int(root, "tilewidth", "", 32, Limits::kMinTilePixels, Limits::kMaxTilePixels, true);
    map_.tileHeight = Int(root, "tileheight", "", 32, Limits::kMinTilePixels, Limits::kMaxTilePixels, true);
    map_.cls = Str(root, "class", "");
    map_.props = Props(root, "", Folder(map_.resourcePath));
    // Must come before the layers, since CheckTile looks each gid up in map_.tiles.
    if (const Json* sets = Opt(root, "tilesets")) {
      if (!sets->is_array()) Fail("tilesets", "must be an array");
      for (size_t i = 0; i < sets->size(); ++i) Tileset((*sets)[i], Sub("", "tilesets", i));
    }
    const Json& layers = Array(root, "layers", "");
    for (size_t i = 0; i < layers.size(); ++i) map_.layers.push_back(Layer(layers[i], Sub("", "layers", i), 1));
  }

 private:
  // Reads the custom properties of a map, layer, object or tile. `folder` is that of the file
  // holding them, which for a tile of an external tileset is the tileset's folder and not the
  // map's.
  std::vector<Property> Props(const Json& owner, const std::string& at, const std::string& folder) {
    std::vector<Property> out;
    const Json* ps = Opt(owner, "properties");
    if (!ps) return out;
    std::string pat = Sub(at, "properties");
    if (ps->is_object()) {  // the format of Tiled before 1.2: name -> value
      for (auto& [k, v] : ps->items()) {
        // No types are written in this format, so they are taken from the values: 3 is an int, 2.5
        // a float, and what is neither a number nor a boolean a string. The values pass on as they
        // are.
        Property p{k, v.is_boolean() ? "bool" : v.is_number_integer() ? "int" : v.is_number() ? "float" : "string", v};
        out.push_back(std::move(p));
      }
      return out;
    }
    if (!ps->is_array()) Fail(pat, "must be an array");
    for (size_t i = 0; i < ps->size(); ++i) {
      const Json& pj = (*ps)[i];
      std::string f = pat + "[" + std::to_string(i) + "]";
      if (!pj.is_object()) Fail(f, "must be an object");
      Property p;
      const Json& name = Req(pj, "name", f);
      if (!name.is_string() || name.get_ref<const std::string&>().empty()) Fail(Sub(f, "name"), "must be a name");
      p.name = name.get<std::string>();
      // Once the name is known, messages use it in place of the index: "properties['speed']" and
      // not "properties[3]".
      f = pat + "['" + p.name + "']";
      p.type = Str(pj, "type", f, "string");
      // An absent value becomes null. A string then turns into "" and a class into an empty
      // object, while the other types refuse it.
      const Json* vp = Opt(pj, "value");
      p.value = vp ? *vp : Json();
      const Json& v = p.value;
      auto want = [&](bool ok, const char* what) {
        if (!ok) Fail(Sub(f, "value"), "a property of type '" + p.type + "' must hold " + what);
      };
      if (p.type == "string") {
        if (v.is_null()) p.value = "";
        want(p.value.is_string(), "a string");
      } else if (p.type == "int") {
        want(v.is_number_integer(), "an integer");
        // The unsigned test comes first for the same reason as in Int.
        want(!(v.is_number_unsigned() && v.get<unsigned long long>() > uint64_t(INT32_MAX)) &&
                 v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX,
             "an integer of 32 bits");
      } else if (p.type == "float") {
        want(v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= Limits::kMaxFloat,
             "a number within a billion of zero");
      } else if (p.type == "bool") {
        want(v.is_boolean(), "true or false");
      } else if (p.type == "color") {
        want(v.is_string(), "a \"#aarrggbb\" string");
        Color c;
        // An empty string passes as a colour that was never set; the builder skips such a
        // property.
        if (!v.get_ref<const std::string&>().empty() && !Color::Parse(v.get_ref<const std::string&>().c_str(), c))
          Fail(Sub(f, "value"), "'" + v.get<std::string>() + "' is not a colour");
      } else if (p.type == "file") {
        want(v.is_string(), "a path");
        const auto& rel = v.get_ref<const std::string&>();
        if (!rel.empty()) {
          std::string res;
          if (!RelativeToResource(folder, rel, res))
            Fail(Sub(f, "value"), "'" + rel + "' is outside the asset folders");
          // `rel` refers to the string inside p.value, so it can't be read any more after this
          // assignment.
          p.value = res;
        }
      } else if (p.type == "object") {
        want(v.is_number_integer() && v.get<long long>() >= 0, "an object id");
      } else if (p.type == "class") {
        if (v.is_null()) p.value = Json::object();
        want(p.value.is_object(), "an object of members");
      } else {
        Fail(Sub(f, "type"), "unknown property type '" + p.type + "'");
      }
      out.push_back(std::move(p));
    }
    return out;
  }

  // A tileset is either written in the map or named by "source". In both cases firstgid comes from
  // the map, because it depends on the map's other tilesets.
  void Tileset(const Json& ts, const std::string& at) {
    if (!ts.is_object()) Fail(at, "must be an object");
    int firstgid = Int(ts, "firstgid", at, 0, 1, Limits::kMaxGid, true);
    std::string folder = Folder(map_.resourcePath);
    if (const Json* src = Opt(ts, "source")) {
      if (!src->is_string()) Fail(Sub(at, "source"), "must be a path");
      std::string rel = src->get<std::string>();
      std::string res;
      if (!RelativeToResource(folder, rel, res)) Fail(Sub(at, "source"), "'" + rel + "' is outside the asset folders");
      std::string ext = std::filesystem::path(res).extension().string();
      if (ext != ".tsj" && ext != ".json") Fail(Sub(at, "source"), "'" + rel + "' is not a JSON tileset (.tsj)");
      if (!Resources::Exists<TextAsset>(res)) Fail(Sub(at, "source"), "tileset '" + res + "' not found");
      auto text = Resources::Load<TextAsset>(res);
      if (!text) Fail(Sub(at, "source"), "tileset '" + res + "' cannot be read");
      Json tsj;
      std::string why;
      if (!JsonText::Parse(text->text, tsj, why)) Fail(Sub(at, "source"), "tileset '" + res + "' is " + why);
      try {
        // The path starts afresh with "" because the fields now belong to another file, and images
        // are found relative to that file's folder.
        TilesetBody(tsj, firstgid, "", Folder(res));
      } catch (MapError& e) {
        // Puts the inner fault behind the map's own field, as in "field 'tilesets[0].source'
        // tileset 'Tiles/a.tsj' field 'columns' is missing", so the message names both files.
        Fail(Sub(at, "source"), "tileset '" + res + "' field '" + e.field + "' " + e.why);
      }
      return;
    }
    TilesetBody(ts, firstgid, at, folder);
  }

  // The sheet is cut first and the "tiles" list read second, because list entries refine tiles the
  // sheet has made or add ones with their own image.
  void TilesetBody(const Json& ts, int firstgid, const std::string& at, const std::string& folder) {
    if (!ts.is_object()) Fail(at.empty() ? "(root)" : at, "must be an object");
    std::string name = Str(ts, "name", at, "tileset");
    int tw = Int(ts, "tilewidth", at, map_.tileWidth, Limits::kMinTilePixels, Limits::kMaxTilePixels);
    int th = Int(ts, "tileheight", at, map_.tileHeight, Limits::kMinTilePixels, Limits::kMaxTilePixels);
    std::string sheet;
    if (const Json* img = Opt(ts, "image")) {  // one image cut into tiles
      if (!img->is_string()) Fail(Sub(at, "image"), "must be a path");
      if (!RelativeToResource(folder, img->get<std::string>(), sheet))
        Fail(Sub(at, "image"), "'" + img->get<std::string>() + "' is outside the asset folders");
      // At least 1, because the loop below divides by it.
      int columns = Int(ts, "columns", at, 0, 1, Limits::kMaxTilesetTiles, true);
      int count = Int(ts, "tilecount", at, 0, 0, Limits::kMaxTilesetTiles, true);
      int margin = Int(ts, "margin", at, 0, 0, Limits::kMaxTilePixels);
      int spacing = Int(ts, "spacing", at, 0, 0, Limits::kMaxTilePixels);
      int imageWidth = Int(ts, "imagewidth", at, 0, 0, Limits::kMaxPixels, true);
      // Added in 64 bits so the sum can't overflow. This and CountTiles run before the loop, so a
      // huge count fails before any tile is made.
      if (int64_t(firstgid) + count > Limits::kMaxGid) Fail(Sub(at, "tilecount"), "reaches beyond the largest gid");
      CountTiles(count, Sub(at, "tilecount"));
      for (int i = 0; i < count; ++i) {
        TileDef t;
        t.image = sheet;
        t.sheet = true;
        t.sheetWidth = imageWidth;
        // Tiles run row by row. With 8 columns, 16 pixel tiles, margin 1 and spacing 2, tile 10 is
        // in column 2 of row 1, at x = 1 + 2 * 18 = 37 and y = 1 + 18 = 19.
        t.rect = {float(margin + (i % columns) * (tw + spacing)), float(margin + (i / columns) * (th + spacing)),
                  float(tw), float(th)};
        t.name = name + "#" + std::to_string(i);
        map_.tiles[uint32_t(firstgid + i)] = t;
      }
    }
    if (const Json* tiles = Opt(ts, "tiles")) {
      if (!tiles->is_array()) Fail(Sub(at, "tiles"), "must be an array");
      for (size_t i = 0; i < tiles->size(); ++i) {
        const Json& tj = (*tiles)[i];
        std::string f = Sub(at, "tiles", i);
        if (!tj.is_object()) Fail(f, "must be an object");
        int id = Int(tj, "id", f, 0, 0, Limits::kMaxTilesetTiles - 1, true);
        if (int64_t(firstgid) + id > Limits::kMaxGid) Fail(Sub(f, "id"), "reaches beyond the largest gid");
        // Ids in the list count from 0 within the tileset: with firstgid 100, id 5 is gid 105.
        uint32_t gid = uint32_t(firstgid + id);
        // A tile the sheet has already made was counted there and must not count twice.
        if (!map_.tiles.count(gid)) CountTiles(1, f);
        // Makes an empty TileDef for a new gid, with `sheet` false. The check below relies on this
        // to catch a tile that has neither its own image nor a sheet.
        TileDef& t = map_.tiles[gid];
        if (const Json* img = Opt(tj, "image")) {  // a tile of an image collection
          if (!img->is_string()) Fail(Sub(f, "image"), "must be a path");
          if (!RelativeToResource(folder, img->get<std::string>(), t.image))
            Fail(Sub(f, "image"), "'" + img->get<std::string>() + "' is outside the asset folders");
          // A tile's own image replaces its part of the sheet; the builder then ignores the
          // rectangle.
          t.sheet = false;
          t.name = t.image;
        } else if (!t.sheet) {
          Fail(f, "has no image and its tileset has none");
        }
        // Only "collider" is used, but Props checks them all, so a bad value in another property
        // also fails the map.
        for (auto& p : Props(tj, f, folder)) {
          if (p.name != "collider") continue;
          // Case doesn't matter, so "None" works. A value that isn't a string becomes "" and fails
          // below.
          std::string v = p.value.is_string() ? Lower(p.value.get<std::string>()) : "";
          if (v == "none")
            t.collider = TileCollider::None;
          else if (v == "grid")
            t.collider = TileCollider::Grid;
          else
            Fail(Sub(f, "properties") + "['collider']", "must be \"none\" or \"grid\"");
        }
      }
    }
  }

  // Int won't do here: flip bits fill the top of the 32 bits, so a valid gid can be larger than an
  // int holds.
  uint32_t Gid(const Json& v, const std::string& at) {
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<long long>() >= 0))
      Fail(at, "must be a tile gid (an unsigned integer)");
    auto raw = v.get<unsigned long long>();
    if (raw > 0xFFFFFFFFull) Fail(at, "gid out of range");
    return uint32_t(raw);
  }

  // Expects an id without flip bits. 0 stands for no tile and passes.
  void CheckTile(uint32_t id, const std::string& at) {
    if (id != 0 && !map_.tiles.count(id)) Fail(at, "gid " + std::to_string(id) + " is in no tileset");
  }

  static std::vector<uint32_t> Base64(const std::string& text, const std::string& at) {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
      // Padding and white space carry no bits. Bits left over at the end are dropped.
      if (c == '=' || std::isspace(static_cast<unsigned char>(c))) continue;
      auto pos = chars.find(c);
      if (pos == std::string::npos) Fail(at, "is not base64");
      // Each character adds six bits and a byte is taken off as soon as eight are there.
      // "AQAAAA==" has six characters, so 36 bits: the bytes 1, 0, 0, 0 and four bits unused,
      // which is the single gid 1. Old bits shift out at the top of acc harmlessly.
      acc = (acc << 6) | uint32_t(pos);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes.push_back(uint8_t((acc >> bits) & 0xFF));
      }
    }
    if (bytes.size() % 4) Fail(at, "base64 data is not a whole number of gids");
    std::vector<uint32_t> out(bytes.size() / 4);
    // Gids are stored with the lowest byte first; shifting them together gives the same result on
    // any machine.
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 | uint32_t(bytes[4 * i + 2]) << 16 |
               uint32_t(bytes[4 * i + 3]) << 24;
    return out;
  }

  // Reads one block of gids (a layer's data or one chunk) at column x0, row y0.
  void Cells(const Json& owner, const std::string& at, int x0, int y0, int w, int h, const std::string& encoding,
             LayerDef& layer) {
    const Json& data = Req(owner, "data", at);
    // Multiplied in 64 bits and checked before the data is decoded.
    if (int64_t(w) * h > Limits::kMaxLayerCells)
      Fail(at, std::to_string(w) + "x" + std::to_string(h) + " cells are more than " +
                   std::to_string(Limits::kMaxLayerCells) + " in one block");
    std::vector<uint32_t> gids;
    if (encoding == "base64") {
      if (!data.is_string()) Fail(Sub(at, "data"), "must be a base64 string");
      gids = Base64(data.get<std::string>(), Sub(at, "data"));
    } else {
      if (!data.is_array()) Fail(Sub(at, "data"), "must be an array of gids");
      gids.reserve(data.size());
      for (size_t i = 0; i < data.size(); ++i) gids.push_back(Gid(data[i], Sub(at, "data", i)));
    }
    // Also guards the loop below: a width of 0 passes only with no gids, so the division by w is
    // never reached.
    if (w < 0 || h < 0 || gids.size() != size_t(w) * size_t(h))
      Fail(Sub(at, "data"), "holds " + std::to_string(gids.size()) + " gids for " + std::to_string(w) + "x" +
                                std::to_string(h) + " cells");
    for (size_t i = 0; i < gids.size(); ++i) {
      // A cell keeps the bare id: 0x80000005 becomes 5. Empty cells are left out, so layer.cells
      // holds filled ones only.
      uint32_t id = gids[i] & ~kFlagMask;
      if (id == 0) continue;
      CheckTile(id, Sub(at, "data", i));
      // In a block 16 wide, entry 35 is column x0 + 3 and row y0 + 2.
      int col = x0 + int(i % size_t(w)), row = y0 + int(i / size_t(w));
      // Must run before the push_back, since Bound starts a new box when the layer has no cells
      // yet.
      Bound(layer, col, row, Sub(at, "data", i));
      layer.cells.push_back({col, row, id});
    }
  }

  // Keeps a layer's filled cells within a box a Tilemap can hold.
  void Bound(LayerDef& layer, int col, int row, const std::string& at) {
    if (layer.cells.empty()) layer.box = {col, row, col, row};
    auto& b = layer.box;
    b = {std::min(b[0], col), std::min(b[1], row), std::max(b[2], col), std::max(b[3], row)};
    // Limits the box and not the number of cells, because the builder sizes the Tilemap to the
    // whole box: two single tiles far apart are enough to exceed it. Both ends count, so columns
    // -16 to 15 are 32 wide.
    if ((int64_t(b[2]) - b[0] + 1) * (int64_t(b[3]) - b[1] + 1) > Limits::kMaxLayerCells)
      Fail(at, "the layer's tiles span more than " + std::to_string(Limits::kMaxLayerCells) + " cells");
  }

  // Adds up over all tilesets of the map and is called before the tiles are stored.
  void CountTiles(int64_t n, const std::string& at) {
    tileCount_ += n;
    if (tileCount_ > Limits::kMaxTilesetTiles)
      Fail(at, "the tilesets hold more than " + std::to_string(Limits::kMaxTilesetTiles) + " tiles");
  }

  // Layers and objects share this total, nested ones included.
  void CountEntries(const std::string& at) {
    if (++entries_ > Limits::kMaxEntries)
      Fail(at, "the map holds more than " + std::to_string(Limits::kMaxEntries) + " layers and objects");
  }

  ObjectDef Object(const Json& oj, const std::string& at) {
    if (!oj.is_object()) Fail(at, "must be an object");
    ObjectDef o;
    // Kept so that the builder's messages can point at the same place in the file.
    o.field = at;
    CountEntries(at);
    o.id = Int(oj, "id", at, 0, 0, std::numeric_limits<int>::max());
    o.name = Str(oj, "name", at);
    o.cls = Str(oj, "class", at);
    // Tiled has used both keys for an object's class; a filled "class" wins.
    if (o.cls.empty()) o.cls = Str(oj, "type", at);
    // Only a warning: the object is still built from the fields it carries itself.
    if (Opt(oj, "template"))
      LOG_WARN("map '%s': field '%s.template': Tiled object templates are not read; use a class instead",
               map_.display.c_str(), at.c_str());
    o.x = Pixels(oj, "x", at, 0, true);
    o.y = Pixels(oj, "y", at, 0, true);
    o.width = Num(oj, "width", at, 0, 0, Limits::kMaxPixels);
    o.height = Num(oj, "height", at, 0, 0, Limits::kMaxPixels);
    o.rotation = Num(oj, "rotation", at, 0, -Limits::kMaxDegrees, Limits::kMaxDegrees);
    o.visible = Bool(oj, "visible", at, true);
    o.point = Bool(oj, "point", at, false);
    if (const Json* g = Opt(oj, "gid")) {
      // Splits the number into tile and flips: 0x80000007 gives gid 7 and the flag kFlipH. The
      // builder reads a gid of 0 as a plain shape.
      uint32_t raw = Gid(*g, Sub(at, "gid"));
      o.gid = raw & ~kFlagMask;
      o.flags = raw & kFlagMask;
      CheckTile(o.gid, Sub(at, "gid"));
    }
    for (const char* key : {"polygon", "polyline"}) {
      const Json* pts = Opt(oj, key);
      if (!pts) continue;
      if (!pts->is_array()) Fail(Sub(at, key), "must be an array of {\"x\", \"y\"}");
      // Set even for an empty list, so the builder doesn't treat the object as a rectangle.
      o.hasPoints = true;
      if (pts->size() > size_t(Limits::kMaxPoints))
        Fail(Sub(at, key), "has more than " + std::to_string(Limits::kMaxPoints) + " points");
      for (size_t i = 0; i < pts->size(); ++i) {
        const Json& pj = (*pts)[i];
        std::string f = Sub(at, key, i);
        if (!pj.is_object()) Fail(f, "must be {\"x\", \"y\"}");
        o.points.push_back({float(Pixels(pj, "x", f, 0, true)), float(Pixels(pj, "y", f, 0, true))});
      }
    }
    o.props = Props(oj, at, Folder(map_.resourcePath));
    return o;
  }

  LayerDef Layer(const Json& lj, const std::string& at, int depth) {
    if (!lj.is_object()) Fail(at, "must be an object");
    // Checked on entry, before any child is read, so deep nesting ends with a message and not with
    // an exhausted stack.
    if (depth > Limits::kMaxLayerDepth)
      Fail(at, "group layers are nested more than " + std::to_string(Limits::kMaxLayerDepth) + " deep");
    CountEntries(at);
    LayerDef l;
    l.field = at;
    std::string type = Str(lj, "type", at);
    if (type.empty()) Fail(Sub(at, "type"), "is missing");
    // An absent name falls back to the type, such as "tilelayer".
    l.name = Str(lj, "name", at, type);
    l.cls = Str(lj, "class", at);
    l.visible = Bool(lj, "visible", at, true);
    l.opacity = float(Num(lj, "opacity", at, 1, 0, 1));
    l.offsetX = Pixels(lj, "offsetx", at, 0);
    l.offsetY = Pixels(lj, "offsety", at, 0);
    std::string tint = Str(lj, "tintcolor", at);
    // Without a tint the default white stays.
    if (!tint.empty() && !Color::Parse(tint.c_str(), l.tint)) Fail(Sub(at, "tintcolor"), "is not a colour");
    l.props = Props(lj, at, Folder(map_.resourcePath));
    if (type == "tilelayer") {
      l.kind = LayerDef::Kind::Tiles;
      std::string encoding = Str(lj, "encoding", at, "csv");
      std::string compression = Str(lj, "compression", at);
      if (encoding != "csv" && encoding != "base64")
        Fail(Sub(at, "encoding"), "'" + encoding + "' is not csv or base64");
      if (!compression.empty())
        Fail(Sub(at, "compression"), "'" + compression + "' is not supported; save the map uncompressed");
      // Chunks may lie at negative columns and rows. They all fill the same LayerDef, so its box
      // grows from chunk to chunk.
      if (const Json* chunks = Opt(lj, "chunks")) {  // infinite maps
        if (!chunks->is_array()) Fail(Sub(at, "chunks"), "must be an array");
        for (size_t i = 0; i < chunks->size(); ++i) {
          const Json& c = (*chunks)[i];
          std::string f = Sub(at, "chunks", i);
          if (!c.is_object()) Fail(f, "must be an object");
          Cells(c, f, Int(c, "x", f, 0, -Limits::kMaxMapTiles, Limits::kMaxMapTiles, true),
                Int(c, "y", f, 0, -Limits::kMaxMapTiles, Limits::kMaxMapTiles, true),
                Int(c, "width", f, 0, 0, Limits::kMaxMapTiles, true),
                Int(c, "height", f, 0, 0, Limits::kMaxMapTiles, true), encoding, l);
        }
      } else {
        Cells(lj, at, Int(lj, "x", at, 0, -Limits::kMaxMapTiles, Limits::kMaxMapTiles),
              Int(lj, "y", at, 0, -Limits::kMaxMapTiles, Limits::kMaxMapTiles),
              Int(lj, "width", at, 0, 0, Limits::kMaxMapTiles, true),
              Int(lj, "height", at, 0, 0, Limits::kMaxMapTiles, true), encoding, l);
      }
    } else if (type == "objectgroup") {
      l.kind = LayerDef::Kind::Objects;
      const Json& objects = Array(lj, "objects", at);
      for (size_t i = 0; i < objects.size(); ++i) l.objects.push_back(Object(objects[i], Sub(at, "objects", i)));
    } else if (type == "group") {
      l.kind = LayerDef::Kind::Group;
      const Json& layers = Array(lj, "layers", at);
      for (size_t i = 0; i < layers.size(); ++i) l.layers.push_back(Layer(layers[i], Sub(at, "layers", i), depth + 1));
    } else if (type == "imagelayer") {
      // Only the fields shared by all layers are kept; the image itself is not read.
      l.kind = LayerDef::Kind::Image;
    } else {
      Fail(Sub(at, "type"), "unknown layer type '" + type + "'");
    }
    return l;
  }

  MapData& map_;
  // 64 bits wide because a count is added before the sum is tested.
  int64_t tileCount_ = 0;
  int entries_ = 0;
};

}  // namespace

std::string TiledMapParser::DisplayName(const std::string& resourcePath) {
  // "Maps/Cave" becomes "Maps/Cave.tmj", and a name that already ends so is kept. The length is
  // tested first because size() - 4 would wrap around for a shorter name.
  return resourcePath.size() >= 4 && resourcePath.compare(resourcePath.size() - 4, 4, ".tmj") == 0
             ? resourcePath
             : resourcePath + ".tmj";
}

// Returns null after logging if the text is no valid map; a half-filled map is never handed out.
// `resourcePath` must be set before the Reader runs, as relative paths are resolved from its
// folder.
std::shared_ptr<TiledMapData> TiledMapParser::Parse(const std::string& text, const std::string& resourcePath) {
  auto map = std::make_shared<MapData>();
  map->resourcePath = resourcePath;
  map->display = DisplayName(resourcePath);
  try {
    Json root;
    std::string why;
    if (!JsonText::Parse(text, root, why)) Fail("(root)", why);
    Reader(*map).Parse(root);
  } catch (const MapError& e) {
    LOG_ERROR("map '%s': field '%s' %s", map->display.c_str(), e.field.c_str(), e.why.c_str());
    return nullptr;
  } catch (const Json::exception& e) {  // a value of an unexpected kind deep inside
    LOG_ERROR("map '%s': field '(unknown)' malformed (%s)", map->display.c_str(), e.what());
    return nullptr;
  }
  return map;
}

}  // namespace engine
