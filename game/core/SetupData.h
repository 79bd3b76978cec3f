#pragma once
// SetupData: the saved settings ("SetupSaveData").
#include <nlohmann/json.hpp>

#include "game/core/RecordReader.h"

namespace game {

struct SetupData {
  bool isSound = true;      ///< sound effects and music on
  bool isVibration = true;  ///< vibration on

  SetupData() = default;
  SetupData(bool sound, bool vibration) : isSound(sound), isVibration(vibration) {}

  /// The stored members in their order.
  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("isSound", r.isSound);
    v("isVibration", r.isVibration);
  }
  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  /// Reads stored members over this record (see RecordReader).
  void ReadOver(const nlohmann::json& j, const RecordReader& reader) { reader.ReadFields(j, *this); }
};

}  // namespace game
