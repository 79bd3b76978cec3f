#pragma once
// MovingPath: what the platforms that follow a path guide share: taking the
// guide's points at the start (with the layout's values checked) and the
// arithmetic of a leg.
#include <vector>

#include "engine/core/Math.h"

namespace game {

class MovingGuide;
class StageObject;

class MovingPath {
 public:
  MovingPath() = delete;

  /// The guide's point positions (world units) for `follower`. A missing
  /// guide or one of fewer than two points gives none (the follower stays
  /// where it is); a `moveSpeed` that is not positive becomes the default
  /// 2 units per second; a `startMoveStep` outside 1 .. last point is
  /// clamped into it. Each fault gives one log line naming the object.
  static std::vector<engine::Vec3> TakePoints(const StageObject& follower, const MovingGuide* guide, float& moveSpeed,
                                              int& startMoveStep);
  /// Seconds to run from point `from` to point `to` at `speed` units per second (0 for coinciding points).
  static float LegTime(const std::vector<engine::Vec3>& points, int from, int to, float speed);
  /// The point a fraction `t` (clamped to 0..1) of the way from `a` to `b`.
  static engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t);
};

}  // namespace game
