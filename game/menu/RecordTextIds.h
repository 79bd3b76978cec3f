#pragma once
// Lines of the localized text database used by the personal bests, the
// stats popup and the accessibility options (id = line index).
namespace game::recordtext {

inline constexpr int kBestLine = 49;         ///< "best {0} s, {1} jumps"
inline constexpr int kNewBest = 50;          ///< "New best!"
inline constexpr int kThisRunLine = 51;      ///< "this run {0} s, {1} jumps"
inline constexpr int kCardBest = 52;         ///< "{0} s · {1} jumps", a cleared stage button
inline constexpr int kStatsTitle = 53;       ///< "Records": the stats popup and its home button
inline constexpr int kStagesCleared = 54;    ///< "Stages cleared"
inline constexpr int kTotalPlayTime = 55;    ///< "Total play time"
inline constexpr int kDeathsPerStage = 56;   ///< "Deaths per stage"
inline constexpr int kHoursMinutes = 57;     ///< "{0} h {1} min"
inline constexpr int kMinutesSeconds = 58;   ///< "{0} min {1} s"
inline constexpr int kHardestStage = 59;     ///< "Hardest: stage {0} ({1} deaths)"
inline constexpr int kNoDeaths = 60;         ///< "No deaths in this dungeon yet"
inline constexpr int kAccessibility = 61;    ///< "Accessibility"
inline constexpr int kAimSensitivity = 62;   ///< "Aim sensitivity"
inline constexpr int kAimNormal = 63;        ///< "Normal": the three steps follow in order
inline constexpr int kHighContrastAim = 66;  ///< "High-contrast aim"
inline constexpr int kDangerPattern = 67;    ///< "Striped dangers on minimap"
/// Shared with the older texts.
inline constexpr int kStonesCollected = 39;  ///< "Stones collected"

}  // namespace game::recordtext
