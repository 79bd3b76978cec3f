#pragma once
// Hive: the home of killer bees. While it stands, a killed bee of its own
// comes back after 5 s along one of its return paths; touching it kills the
// hero. The hero's jump attack or any arrow breaks it: no bee ever comes back
// again, and its living bees are angry for 10 s.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemy/Enemy.h"

namespace engine {
class GameObject;
}

namespace game {

class KillerBee;
class MovingGuide;

class Hive : public Enemy {
 public:
  const char* TypeName() const override { return "Hive"; }
  /// The common creation; every bee of beeArray learns its hive.
  void Awake() override;
  /// Reads the return paths; no state machine runs.
  void Start() override;
  /// Any hit breaks an intact hive; a broken one ignores all.
  void TriggerEvent(TriggerEventType type) override;
  /// Breaks the hive: "TriggerBreak", dead tag and layer, every bee angry.
  void SetHitEvent() override;
  void SetFireHitEvent() override { SetHitEvent(); }
  /// Sends `bee` back (nothing once broken); `pathID` -1 picks the path with
  /// the point nearest to `startPoint` (the first met on a tie).
  void SetRespawnRequest(KillerBee& bee, engine::Vec3 startPoint, int pathID);
  /// The path of `paths` holding the point nearest to `startPoint`; -1 for no paths.
  static int NearestPath(const std::vector<std::vector<engine::Vec3>>& paths, engine::Vec3 startPoint);
  void DumpFields(nlohmann::ordered_json& out) const override;

  float respawnTime = 0;  ///< seconds; set in a map, nothing depends on it
  engine::Ref<engine::GameObject> respawnTr;
  std::vector<engine::Ref<MovingGuide>> movingGuideArray;
  std::vector<std::vector<engine::Vec3>> movePointList;
  std::vector<engine::Ref<KillerBee>> beeArray;
};

}  // namespace game
