#pragma once
// SetupData: the saved settings ("SetupSaveData").
#include <nlohmann/json.hpp>

namespace game {

class RecordReader;

struct SetupData {
  bool isSound = true;      ///< sound effects and music on
  bool isVibration = true;  ///< vibration on

  SetupData() = default;
  SetupData(bool sound, bool vibration) : isSound(sound), isVibration(vibration) {}

  /// The record's JSON, members in declared order.
  nlohmann::ordered_json ToJson() const;
  /// Reads stored members over this record (see RecordReader).
  void ReadOver(const nlohmann::json& j, const RecordReader& reader);
};

}  // namespace game
