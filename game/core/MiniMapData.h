#pragma once
// MiniMapData: the minimap's saved placement ("MiniMapSaveData").
#include <nlohmann/json.hpp>

#include "game/core/RecordReader.h"

namespace game {

struct MiniMapData {
  int x = 1;          ///< 0 at the left edge of the screen, 1 at the right edge
  int y = 1;          ///< 0 at the bottom, 1 at the top
  bool isOn = false;  ///< shown

  MiniMapData() = default;
  MiniMapData(int x_, int y_) : x(x_), y(y_) {}

  /// The stored members in their order, with the range of each number.
  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("x", r.x, Range{0, 1});
    v("y", r.y, Range{0, 1});
    v("isOn", r.isOn);
  }
  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  /// Reads stored members over this record (see RecordReader).
  void ReadOver(const nlohmann::json& j, const RecordReader& reader) { reader.ReadFields(j, *this); }
};

}  // namespace game
