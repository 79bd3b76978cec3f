#pragma once
// How loud a positioned sound is and from which side, as pure functions of
// where the source and the listener are (world units, the xy plane; depth is
// ignored because the camera that carries the listener sits at a depth).
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct SpatialMix {
  float gain = 1;  ///< 0 silent .. 1 full
  float pan = 0;   ///< -1 left .. 0 centre .. 1 right
};

/// Logarithmic roll-off 0..1 at `distance` world units: 1 at or inside
/// `minDistance`, minDistance / distance beyond it, 0 at or past `maxDistance`.
float LogarithmicRollOff(float distance, float minDistance, float maxDistance);

/// Gain and pan of a source at `source` heard by a listener at `listener`
/// (world units). `volume` and `spatialBlend` are 0..1; a blend of 0 is heard
/// flat in the centre, 1 fully positioned. With no listener the positioned
/// part is silent.
SpatialMix ComputeSpatialMix(Vec2 source, std::optional<Vec2> listener, float volume, float spatialBlend,
                             float minDistance, float maxDistance);

}  // namespace engine
