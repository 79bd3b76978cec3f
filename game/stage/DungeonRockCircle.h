#pragma once
// DungeonRockCircle: a rolling rock. It drops after its start delay and rolls
// under gravity; touching it kills the hero and strikes an enemy as a plain
// arrow does. A normal rock keeps rolling and
// thuds on the ground at most twice a second; a brittle rock shatters on its
// first touch of ground or hero and drops again from its start 0.6 s later.
// Reset areas send rocks back to their start.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/stage/StageObject.h"

namespace engine {
class Animator;
class CircleCollider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// A rock that keeps rolling, or one that shatters.
enum class RockCircleType { Normal = 0, Broken = 1 };

class DungeonRockCircle : public StageObject {
 public:
  const char* TypeName() const override { return "DungeonRockCircle"; }

  /// Seconds between two thuds of a rolling rock.
  static constexpr float hitDelayTime = 0.5f;
  /// Seconds a shattered rock stays gone.
  static constexpr float kShatterTime = 0.6f;

  /// Remembers its start and hides until it drops.
  void Awake() override;
  /// Holds the body still and starts IStart.
  void Start() override;
  /// As on creation: the start is where the rock is now.
  void Init() override;
  /// ResetPosition puts the rock back at its start; other events are ignored.
  void TriggerEvent(TriggerEventType type) override;
  /// Stops its routine, then removes the rock.
  void Remove() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  /// Waits startDelay, then drops the rock.
  engine::Routine IStart();
  /// The thud limit: no thud until hitTimer has run out.
  engine::Routine IHitUpdate();
  /// Shatters, then back at the start 0.6 s later.
  engine::Routine IBrokenHitDelay();

  // ---- fields, in the game's order -----------------------------------------------------
  RockCircleType rockType = RockCircleType::Normal;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::CircleCollider2D> col;
  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SpriteRenderer> minimap;
  engine::Vec3 startPosition;
  float startDelay = 0;  ///< seconds before the first drop
  engine::RoutineHandle routine;
  float hitTimer = 0;    ///< seconds before the next thud may sound
  bool isStart = false;  ///< dropped: it reacts to contacts
  /// The picture a brittle rock shows instead of the template's own (a resource path).
  std::string brittleSprite;

 private:
  void Prepare();
  void Touch(const engine::Collision2D& collision);
  void Shatter();
  /// Back at the start, visible, still simulated; `stopRoutine` ends the running routine.
  void ResetToStart(bool stopRoutine);
  void Sound(int id) const;
  void SetLook(bool shown);
  void SetCrumble(bool shown);
};

}  // namespace game
