#pragma once
// KillerBee: a flying enemy that hovers 2 s at every point of its path while
// it shoots a burst, flies on, and stings like the melee kinds when the hero
// comes into view. A bee of an intact hive comes back 5 s after it is killed:
// it reappears at the hive and flies back to its own start along the hive's
// return path nearest to it. When the hive breaks its living bees are angry
// for 10 s: their timers run twice as fast.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/enemy/Enemy.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class EnemyNormalAttackCol;
class Hive;

class KillerBee : public Enemy {
 public:
  const char* TypeName() const override { return "KillerBee"; }
  void Awake() override;
  /// Speed 3, sting closed, pausing patterns narrowed to their flights, then the common start-up.
  void Start() override;
  void SetHitEvent() override;
  void SetFireHitEvent() override;
  /// The common timer, twice over while angry; anger runs out after 10 s.
  void DefaultTimer() override;
  /// Turns and shoots every 4 s (2 s after its start first).
  bool Standing() override;
  bool LoopMove() override;
  bool PingPongMove() override;
  /// The common attack, then the sting: sound, area open for 0.1 s.
  bool Attack() override;
  virtual void NormalAttackColOff();
  void DumpFields(nlohmann::ordered_json& out) const override;

  void SetHive(Hive* hive) { myHive = hive; }
  /// After a death: asks its hive to send it back.
  void HiveCheck();
  /// Its way back: from `start` (the hive) over `path` to its own start; path `pathID` of the hive.
  void SetRespawn(engine::Vec3 start, int pathID, const std::vector<engine::Vec3>& path);
  engine::Routine IComeBackUpdate();
  /// The hive broke: angry for 10 s (nothing for a dead bee).
  void SetHiveBroken();

  engine::Ref<EnemyNormalAttackCol> normalAttackColScript;
  engine::Ref<Hive> myHive;
  bool isFire = false;
  int respawnPathID = -1;
  engine::Ref<engine::SpriteRenderer> angrySr;
  std::vector<engine::Vec3> pathList;
  bool isHiveBroken = false;
  float angryTimer = 0;  ///< seconds
  /// Where the bee flies back to: its path's start point, or where a standing bee stands.
  engine::Vec3 HomePoint() const;

 private:
  bool BeeLeg(bool loop);
  void Face(float fromX, float toX);
  void BeeDie();
  void ShowAngry(bool on);
  engine::Vec3 standPoint_{};
};

}  // namespace game
