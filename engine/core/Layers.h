#pragma once
// Layers by name (32, for physics filtering and camera culling) and the
// sorting layers that order drawing. Both are project settings loaded from
// assets/ProjectSettings/Layers.json:
//   { "layers": ["Default", ...up to 32],
//     "ignore": [["Guide", "Character"], ...],   // layer pairs that never collide
//     "sortingLayers": ["Default", "Character", ...] }     // back to front
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
 public:
  /// Layer index by name, -1 (with a log line) when unknown.
  static int NameToLayer(const std::string& name);
  /// Layer index by name, -1 when unknown or empty, without a log line (for
  /// readers that report an unknown name in their own words).
  static int FindLayer(const std::string& name);
  static const std::string& LayerToName(int layer);
  /// Mask of the named layers; unknown names are logged and skipped.
  static LayerMask GetMask(std::initializer_list<const char*> names);
  /// Whether bodies on layers a and b collide.
  static bool Collide(int a, int b);
  static void SetCollide(int a, int b, bool collide);
  /// Sorting layer position (back to front) by name; 0 when unknown.
  static int SortingLayerIndex(const std::string& name);
  static const std::vector<std::string>& sortingLayers();

  /// Loads the settings file; keeps the built-in defaults on any error.
  static bool Load(const std::string& path);
  /// Built-in defaults: the game's layer names, all pairs colliding.
  static void ResetDefaults();
};

}  // namespace engine
