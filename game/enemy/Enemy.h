#pragma once
// Enemy: the common life of every enemy of a stage. A per-frame state machine
// (the routine IEnemyUpdate) stands and turns around, walks its path guide in
// one of the move patterns, waits out an attack, or lies dead and, for the
// kinds that come back, returns. Touching a living enemy's body kills the
// hero; the hero's jump attack and the arrows kill the enemy through
// TriggerEvent. Each kind overrides only the steps it changes.
//
// Phases: every step measures its phase by `timer` (seconds into it, kept
// within 0..stepTime) against `stepTime` (its length); t = timer / stepTime.
// A step returns true when its phase ended and the machine looks again in the
// same frame, false when it waits for the next frame.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/enemy/EnemyTypes.h"
#include "game/enemy/PreviousActionData.h"
#include "game/stage/StageObject.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class EnemyEyesightCol;
class MovingGuide;

class Enemy : public StageObject {
 public:
  Enemy() = default;
  Enemy(const Enemy&) = delete;
  Enemy& operator=(const Enemy&) = delete;
  const char* TypeName() const override { return "Enemy"; }

  // ---- stage object ----------------------------------------------------------------
  /// Every enemy counts as a deadly object; takes its body and minimap marker.
  void Awake() override;
  /// Reads the path, places the enemy, faces the map's facing and starts IEnemyUpdate.
  void Start() override;
  /// Left mirrors the facing part (directionTr) to (-1, 1, 1), anything else (1, 1, 1);
  /// objDirType is left as it is.
  void ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) override;
  /// Stops the routine, then destroys the enemy at the end of the frame.
  void Remove() override;
  /// Ignored while dead; the hero's attack and plain arrows call SetHitEvent,
  /// burning arrows SetFireHitEvent; ResetPosition is ignored.
  void TriggerEvent(TriggerEventType type) override;

  // ---- the enemy's own steps ---------------------------------------------------------
  /// A living enemy's body touched by the hero ("Player") during play ends the attempt.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// Killed by the hero's jump attack or a plain arrow. The base part: marker,
  /// tag and layer of a dead enemy, sight off, a fall if it was in the air.
  virtual void SetHitEvent();
  /// Killed by a burning arrow; the base part is the same as SetHitEvent's.
  virtual void SetFireHitEvent();
  /// Turns around: objDirType flips between Left and Right with the facing part.
  virtual void ChangeFlipDirectionType();
  /// The state machine, one pass a frame (several when a phase ends).
  virtual engine::Routine IEnemyUpdate();
  /// Advances `timer` by the game's delta time, never past `stepTime`.
  virtual void DefaultTimer();
  virtual bool Standing();
  virtual bool Moving();
  virtual bool StayAndLoopMove();
  virtual bool LoopMove();
  virtual bool MoveAndJump();
  virtual bool PingPongMove();
  virtual bool StayAndMove();
  virtual bool AttackDelay();
  /// Asked by the sight area when the hero comes into view; false when refused
  /// (dead, already in an attack delay). In the air only "TriggerJumpAttack" plays.
  virtual bool Attack();
  /// The hero ran into the enemy's attack area (nothing in every kind).
  virtual void PlayerAttackHit() {}
  virtual bool GetEnemyDie() const { return isDie; }
  virtual void CurrentStatusSave();
  virtual void CurrentStatusLoad();
  virtual bool DieDelay();
  virtual bool ResurrectionDelay();
  /// Archers shoot from `point` (world units); nothing here.
  virtual void SetFire(engine::Vec2 /*point*/) {}
  virtual void SetFireTarget(engine::Vec2 /*point*/) {}
  void SetArrowHit() { TriggerEvent(TriggerEventType::ArrowAttack); }
  void SetFireArrowHit() { TriggerEvent(TriggerEventType::FireArrowAttack); }
  /// The last aim point reported by a range sight (world units).
  virtual void SetPlayerPosition(engine::Vec2 position) { targetPosition = position; }
  /// A dynamic body under gravity, dead tag and layer: an enemy killed in the air falls.
  virtual void GravityOn();

  // ---- queries shared by the kinds and the tests ----------------------------------
  /// Progress of the current phase, 0..1 (a phase of no length is complete).
  float Progress() const;
  /// +1 facing right, -1 facing left (the facing part's mirroring).
  float Facing() const;
  /// The ease-out sine of a hop: 0 at 0, 1 at 1, steepest at the start.
  static float CurveEaseOutSine(float x);
  /// Height of a hop above the leg at progress t of a leg `legLength` long (world units).
  static float HopHeight(float t, float legLength);
  /// The state fields of the state dump.
  void DumpFields(nlohmann::ordered_json& out) const override;

  // ---- map fields -------------------------------------------------------------------
  EnemyGravityType gravityType = EnemyGravityType::None;
  EnemyMoveType moveType = EnemyMoveType::Stand;
  engine::Ref<EnemyEyesightCol> eyesightScript;
  engine::Ref<engine::Collider2D> baseCol;
  engine::Ref<MovingGuide> movingGuide;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> directionTr;
  float moveSpeed = 1;  ///< world units per second; each kind sets its own at start-up
  bool isResurrection = false;
  int startMoveStep = 0;

  // ---- state ------------------------------------------------------------------------
  bool isDie = false;
  std::vector<engine::Vec3> movePoints;  ///< world positions of the guide's points
  EnemyStatusType enemyStatus = EnemyStatusType::Stay;
  PreviousActionData previousActionData;
  engine::Ref<engine::Rigidbody2D> rigid;
  float stepTime = 0;  ///< seconds
  float timer = 0;     ///< seconds
  int previousMoveStep = 0;
  int currentMoveStep = 0;
  float stepDistance = 0;  ///< world units
  bool isChangeDir = false;
  bool isReverse = false;
  bool isDelayTime = false;
  bool isAttack = false;
  bool isJumping = false;
  bool isLandingStart = false;
  engine::Vec2 targetPosition{};
  engine::RoutineHandle routine;
  engine::Ref<engine::SpriteRenderer> minimapSr;

 protected:
  /// The common start-up: path, placement, facing and the routine.
  void EnemyStart();
  /// Sends an animator trigger (nothing without an animator).
  void SetTrigger(const char* trigger);
  /// Plays a sound at the enemy's position with the stage's near and far distances.
  void PlaySound(int soundId);
  /// Marks a kind that comes back dead for ENEMY_DEFAULT_RESURRECTION_TIME.
  void EnterDie();
  /// Sets up the leg from previousMoveStep to currentMoveStep; `sendMove` sends
  /// "TriggerMove" (unless attacking).
  void LegSetUp(bool isEyesight = true, bool sendMove = true);
  /// Places the enemy on the current leg at progress t.
  void Travel(float t);
  int NextPingPongStep();
  int NextLoopStep() const;
  /// A pattern's step without pauses; `loop` picks the loop rule.
  bool NonStopMove(bool loop);
  /// A pausing pattern's step; `loop` picks the loop rule, `hop` the hop.
  bool PausingMove(bool loop, bool hop);
  /// Sight ready and on (true) or off and not ready (false).
  void SetEyesight(bool on);
  /// Tag, layer, marker and sight of a living or dead enemy.
  void ApplyLifeState();

 private:
  engine::Vec3 LegPoint(float t) const;
  float gravityScaleAtStart_ = 0;
  int bodyTypeAtStart_ = -1;  // the body's type before a fall; restored on return
};

}  // namespace game
