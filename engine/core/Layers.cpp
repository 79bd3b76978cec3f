/*
 * Holds one process-wide table of 32 layer names, a 32 by 32 collision bit matrix and the sorting
 * order, and answers lookups on it by name or index. Table() builds it with the built-in values on
 * first use, so lookups work before a settings file has been read. Load fills a separate table and
 * copies it over the shared one only once the whole file has been accepted, so a failure leaves
 * the current table as it was. Nothing here locks, so a change must not overlap with lookups from
 * another thread.
 */
#include "engine/core/Layers.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The code that changes collide keeps it symmetric: bit b of row a equals bit a of row b, so a
// lookup reads just one row.
struct LayerTable {
  std::array<std::string, 32> names;
  std::array<uint32_t, 32> collide;  // bit b of collide[a]
  std::vector<std::string> sorting;
  LayerTable() { Reset(); }
  void Reset() {
    names = {};
    const char* builtIn[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    for (int i = 0; i < 6; ++i) names[size_t(i)] = builtIn[i];
    // These fill slots 8 to 17; slots 3, 6 and 7 stay unnamed.
    const char* game[] = {"Guide", "Flat",  "PlayerHitOnly", "MiniMap", "Character", "Masking", "CollisionCharacter",
                          "Enemy", "Arrow", "EventObject"};
    for (int i = 0; i < 10; ++i) names[size_t(8 + i)] = game[i];
    collide.fill(0xFFFFFFFFu);
    sorting = {"Background", "Default", "Flat", "Character", "Effect", "MiniMap", "UI"};
  }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

// LayerToName returns a reference, so its out-of-range answer needs a string that outlives the
// call.
const std::string kEmpty;

}  // namespace

int Layers::FindLayer(const std::string& name) {
  if (name.empty()) return -1;  // unnamed slots are not layers
  auto& t = Table();
  for (int i = 0; i < 32; ++i)
    if (t.names[size_t(i)] == name) return i;
  return -1;
}

int Layers::NameToLayer(const std::string& name) {
  if (int layer = FindLayer(name); layer >= 0) return layer;
  LOG_WARN("layer '%s' is not defined in the project settings", name.c_str());
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return kEmpty;
  return Table().names[size_t(layer)];
}

// With the built-in names, {"Default", "UI"} gives bits 0 and 5, so the mask is 0x21.
LayerMask Layers::GetMask(std::initializer_list<const char*> names) {
  LayerMask mask = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

bool Layers::Collide(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (Table().collide[size_t(a)] >> b) & 1u;
}

void Layers::SetCollide(int a, int b, bool on) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& c = Table().collide;
  if (on) {
    c[size_t(a)] |= 1u << b;
    c[size_t(b)] |= 1u << a;
  } else {
    c[size_t(a)] &= ~(1u << b);
    c[size_t(b)] &= ~(1u << a);
  }
}

int Layers::SortingLayerIndex(const std::string& name) {
  auto& s = Table().sorting;
  // The position is the draw order: "Character" is 3 in the built-in list. An unknown name gets
  // the same 0 as the first entry.
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == name) return int(i);
  return 0;
}

const std::vector<std::string>& Layers::sortingLayers() { return Table().sorting; }

void Layers::ResetDefaults() { Table().Reset(); }

bool Layers::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    LOG_ERROR("layer settings '%s' cannot be read; built-in layers used", path.c_str());
    return false;
  }
  // The false argument turns parse exceptions off, so bad text comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LOG_ERROR("layer settings '%s' are not valid JSON; built-in layers used", path.c_str());
    return false;
  }
  LayerTable t;
  // Only the names are cleared, so a short list leaves no built-in names behind; collisions and
  // sorting keep their defaults unless the file changes them.
  t.names = {};
  try {
    auto& layers = j.at("layers");
    if (!layers.is_array() || layers.size() > 32)
      throw std::runtime_error("'layers' must be an array of at most 32 names");
    for (size_t i = 0; i < layers.size(); ++i) t.names[i] = layers[i].get<std::string>();
    // "ignore": pairs of layer names that do not collide; every other pair does.
    if (j.contains("ignore")) {
      for (auto& pair : j["ignore"]) {
        auto a = pair.at(0).get<std::string>(), b = pair.at(1).get<std::string>();
        int ia = -1, ib = -1;
        // Searches the table being built, since FindLayer would look in the shared one.
        for (int i = 0; i < 32; ++i) {
          if (t.names[size_t(i)] == a) ia = i;
          if (t.names[size_t(i)] == b) ib = i;
        }
        if (ia < 0 || ib < 0) throw std::runtime_error("'ignore' names unknown layer " + (ia < 0 ? a : b));
        t.collide[size_t(ia)] &= ~(1u << ib);
        t.collide[size_t(ib)] &= ~(1u << ia);
      }
    }
    if (j.contains("sortingLayers")) t.sorting = j["sortingLayers"].get<std::vector<std::string>>();
  } catch (const std::exception& e) {
    LOG_ERROR("layer settings '%s': %s; built-in layers used", path.c_str(), e.what());
    return false;
  }
  Table() = t;
  return true;
}

}  // namespace engine
