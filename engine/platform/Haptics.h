#pragma once
// Haptics: the short vibration patterns of a phone. A desktop has no motor,
// so its backend only reports each pattern to the trace as "haptics".
#include <vector>

namespace engine {

enum class HapticPattern { LightImpact, Selection, Success, Warning, RigidImpact };

/// "LightImpact", "Selection", "Success", "Warning" or "RigidImpact".
const char* ToString(HapticPattern pattern);

class Haptics {
 public:
  virtual ~Haptics() = default;
  /// Plays one pattern once.
  virtual void Play(HapticPattern pattern) = 0;
  void LightImpact() { Play(HapticPattern::LightImpact); }
  void Selection() { Play(HapticPattern::Selection); }
  void Success() { Play(HapticPattern::Success); }
  void Warning() { Play(HapticPattern::Warning); }
  void RigidImpact() { Play(HapticPattern::RigidImpact); }
};

/// Reports each pattern to the trace.
class DesktopHaptics final : public Haptics {
 public:
  void Play(HapticPattern pattern) override;
};

/// A test backend: records the patterns in order.
class RecordingHaptics final : public Haptics {
 public:
  void Play(HapticPattern pattern) override { played.push_back(pattern); }
  std::vector<HapticPattern> played;
};

}  // namespace engine
