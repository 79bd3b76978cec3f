/*
 * Takes a guide's points for a follower and does the arithmetic of its legs. TakePoints checks the
 * guide before it checks the follower's values, so an empty result leaves moveSpeed and
 * startMoveStep as they came. LegTime and Lerp then work on the points it returned.
 */
#include "game/stage/MovingPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Const.h"
#include "game/stage/MovingGuide.h"

namespace game {

std::vector<engine::Vec3> MovingPath::TakePoints(const StageObject& follower, const MovingGuide* guide,
                                                 float& moveSpeed, int& startMoveStep) {
  const std::string who = follower.gameObject().Path();
  if (!guide) {
    LOG_WARN("%s '%s': no movingGuide; it stays where it is", follower.TypeName(), who.c_str());
    return {};
  }
  std::vector<engine::Vec3> points = guide->GetPointPositions();
  if (points.size() < 2) {
    LOG_WARN("%s '%s': its guide '%s' has %zu point(s), a path needs two; it stays where it is", follower.TypeName(),
             who.c_str(), guide->gameObject().Path().c_str(), points.size());
    return {};
  }
  // The negated test also catches NaN; an infinite speed would make a leg take no time.
  if (!(moveSpeed > 0) || !std::isfinite(moveSpeed)) {
    LOG_WARN("%s '%s': moveSpeed %g is not positive; %g used", follower.TypeName(), who.c_str(), double(moveSpeed),
             double(Const::MOVING_FLAT_DEFAULT_MOVE_SPEED));
    moveSpeed = Const::MOVING_FLAT_DEFAULT_MOVE_SPEED;
  }
  // At least two points are left here, so last is 1 or more and the clamp range is valid. With
  // four points last is 3: step 0 becomes 1 and step 7 becomes 3.
  const int last = int(points.size()) - 1;
  if (startMoveStep < 1 || startMoveStep > last) {
    const int clamped = std::clamp(startMoveStep, 1, last);
    LOG_WARN("%s '%s': startMoveStep %d is outside 1..%d; %d used", follower.TypeName(), who.c_str(), startMoveStep,
             last, clamped);
    startMoveStep = clamped;
  }
  return points;
}

// Both indices must lie within points, and speed must not be zero. From (0,0,0) to (3,4,0) at
// speed 2 takes 5 / 2 = 2.5 seconds.
float MovingPath::LegTime(const std::vector<engine::Vec3>& points, int from, int to, float speed) {
  const engine::Vec3 a = points[size_t(from)], b = points[size_t(to)];
  const float d = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
  return d / speed;
}

engine::Vec3 MovingPath::Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace game
