#pragma once
// AccessibilityData: the saved accessibility options ("AccessibilitySaveData"):
// how long a drag gives a full-power jump, a high-contrast guide arc and
// touch marker, and a stripe pattern on the deadly things of the minimap.
// Written only once the player changes one; a game without it plays as the
// game always did.
#include <nlohmann/json.hpp>

#include "game/core/Const.h"
#include "game/core/RecordReader.h"

namespace game {

struct AccessibilityData {
  /// The steps of aimSensitivity: the drag that gives full power gets shorter.
  enum AimSensitivity { kAimNormal = 0, kAimShort = 1, kAimShortest = 2 };

  int aimSensitivity = kAimNormal;  ///< 0 normal, 1 short, 2 shortest full-power drag
  bool isHighContrast = false;      ///< guide arc and touch marker in high contrast
  bool isDangerPattern = false;     ///< deadly tiles and objects striped on the minimap

  template <class Self, class Visit>
  static void Fields(Self& r, Visit& v) {
    v("aimSensitivity", r.aimSensitivity, Range{int(kAimNormal), int(kAimShortest)});
    v("isHighContrast", r.isHighContrast);
    v("isDangerPattern", r.isDangerPattern);
  }
  nlohmann::ordered_json ToJson() const { return RecordWriter::Write(*this); }
  void ReadOver(const nlohmann::json& j, const RecordReader& reader) { reader.ReadFields(j, *this); }

  /// The drag length (canvas units) that gives a full-power jump at a step;
  /// the normal step is the game's own full drag, steps outside read as normal.
  static constexpr float FullPowerDragLength(int step) {
    return step == kAimShort      ? 125.0f
           : step == kAimShortest ? 90.0f
                                  : Const::PLAYER_MAX_SWIFE_DISTANCE;
  }
};

}  // namespace game
