#pragma once
// MiniMapData: the minimap's saved placement ("MiniMapSaveData").
#include <nlohmann/json.hpp>

namespace game {

class RecordReader;

struct MiniMapData {
  int x = 1;          ///< 0 at the left edge of the screen, 1 at the right edge
  int y = 1;          ///< 0 at the bottom, 1 at the top
  bool isOn = false;  ///< shown

  MiniMapData() = default;
  MiniMapData(int x_, int y_) : x(x_), y(y_) {}

  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const;
  /// Reads stored members over this record (see RecordReader).
  void ReadOver(const nlohmann::json& j, const RecordReader& reader);
};

}  // namespace game
