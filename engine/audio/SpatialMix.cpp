/*
 * Turns the offset between a source and an optional listener into a gain and a pan. The distance
 * sets the roll-off, and the blend then weighs the positioned result against a flat, centred one.
 */
#include "engine/audio/SpatialMix.h"

namespace engine {

namespace {
constexpr float kSmallestDistance = 1e-3f;  // world units
}

float LogarithmicRollOff(float distance, float minDistance, float maxDistance) {
  float near = std::max(minDistance, kSmallestDistance);
  // Tested first, so the cut-off wins even where maxDistance is not above minDistance.
  if (distance >= maxDistance) return 0.f;
  if (distance <= near) return 1.f;
  return near / distance;
}

SpatialMix ComputeSpatialMix(Vec2 source, std::optional<Vec2> listener, float volume, float spatialBlend,
                             float minDistance, float maxDistance) {
  float blend = Clamp01(spatialBlend);
  float vol = Clamp01(volume);
  SpatialMix mix;
  if (!listener) {
    mix.gain = vol * (1.f - blend);
    return mix;
  }
  Vec2 offset = source - *listener;
  float distance = offset.Length();
  float rollOff = LogarithmicRollOff(distance, minDistance, maxDistance);
  // For an offset of (3, 4), distances 1 to 50, volume 1 and blend 0.5, the roll-off is 0.2, the
  // gain 0.6 and the pan 0.3.
  mix.gain = vol * Lerp(1.f, rollOff, blend);
  // The sine of the direction, eased to the centre inside the near distance.
  float reference = std::max({distance, minDistance, kSmallestDistance});
  mix.pan = blend * Clamp(offset.x / reference, -1.f, 1.f);
  return mix;
}

}  // namespace engine
