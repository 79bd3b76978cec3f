#pragma once
// Player: the hero. It never walks: while standing it reads a slingshot drag
// (the jump goes opposite to the drag, the drag's length sets the strength),
// draws the guide arc and the touch marker, and jumps on release. Between
// jumps it probes the ground, lands, rides carrying objects, falls when the
// ground goes, hangs on walls for a moment and bounces back, dies on deadly
// contacts, and strikes enemies with the attack sensor in front of it while
// it flies. Its position is the point at its feet.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerPointer.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class PlayerAttackEffect;
class PlayerNeedleGround;
class PlayerSceneLink;
class PlayerSideCol;

class Player : public engine::Component {
 public:
  const char* TypeName() const override { return "Player"; }

  /// Jump strength of the shortest valid drag and of a full drag (newton seconds).
  static constexpr float minPower = 2.f;
  static constexpr float maxPower = 10.f;
  /// Seconds without a ground hit after which a sinking, standing hero falls.
  static constexpr float kSinkingGraceTime = 0.25f;

  // ---- engine hooks ------------------------------------------------------------------
  /// Finds the animator, body, guide line and canvas; hides the charging effect.
  void Awake() override;
  /// Starts the per-frame routine IPlayerUpdate.
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

  // ---- routines ---------------------------------------------------------------------------
  /// Every frame: ground probe, then (while playing) input, camera target, attack sensor, bookkeeping.
  engine::Routine IPlayerUpdate();
  /// Places the hero at a stage's start; input opens one frame later. World units.
  engine::Routine ISetPlayerStartPosition(engine::Vec3 pos);
  /// A wall hit: the hold (0.15 s of game time), then the bounce back from
  /// the wall with the incoming velocity `target` (units per second).
  engine::Routine IWallJump(engine::Vec2 target);

  // ---- jump control ------------------------------------------------------------------------
  /// One frame of pointer handling while standing: a press, an aiming frame
  /// of the held pointer, or a release.
  void PlayerControlInput();
  /// A press on the play area: opens a tutorial sign under it, or starts an
  /// aim with the touch marker at the press point (screen pixels, y up).
  void Press(engine::Vec2 pointer);
  /// A held frame of a press that began on the play area: the marker follows
  /// the finger; a valid drag shows the guide arc and the charging pose.
  void Aim(engine::Vec2 pointer);
  /// The release: closes an open tutorial, or jumps with a valid aim, or
  /// ends the aim; the marker goes in any case.
  void Release();
  /// A press on the interface: whatever aim was left ends.
  void PressOverUI();
  /// The release of a press that ended over the interface: the aim is dropped.
  void ReleaseOverUI();
  /// The camera target rejoins the hero whenever no guide is drawn.
  void CameraComeback();
  /// Shows and places the touch marker, or hides it. Positions in screen pixels (y up), angle in degrees.
  void SetTouchEnable(bool isEnable, engine::Vec2 startPos, engine::Vec2 currentPos, float angle);
  /// Draws the guide arc from `startPos` (world units) for a launch at `playerVelocity` (units per second).
  void ShotGuideEnable(engine::Vec2 startPos, engine::Vec2 playerVelocity);
  /// The guide arc's points for a launch from `startPos` (world units) at `playerVelocity` (units per second).
  static std::vector<engine::Vec2> GuidePoints(engine::Vec2 startPos, engine::Vec2 playerVelocity);
  /// Places a touch marker (its ring, knob and bar) for a press at `startPos`
  /// dragged to `currentPos` (screen pixels, y up) at `angle` degrees; `ratio`
  /// is the canvas width over the reference width.
  static void PlaceTouchMarker(engine::ui::RectTransform& ringRt, engine::ui::RectTransform* knobRt,
                               engine::ui::RectTransform* barRt, float ratio, engine::Vec2 startPos,
                               engine::Vec2 currentPos, float angle);
  /// Hides the guide arc and the charging effect.
  void ShotGuideHide();
  /// Drops the current aim's guide, charging pose and readiness.
  void JumpCancel();
  /// Ends the press's aim: JumpCancel, and the press is forgotten.
  void EndAim();
  /// Tap test against tutorial signs at a screen pixel (y up); true when a sign was hit.
  bool GetTutorialClick(engine::Vec2 inputPosition);
  /// A death: ends the aim, hides the touch marker and forgets the press.
  void SetIsTouchGameoverReset();
  /// The guide arc and the touch marker in their high-contrast look (a
  /// black-rimmed yellow, wider arc) when `isHighContrast`; else they keep
  /// their templates' look.
  void SetAimContrast(bool isHighContrast);
  /// Width of the high-contrast guide arc, world units.
  static constexpr float kContrastGuideWidth = 0.3f;

  // ---- movement state ----------------------------------------------------------------------
  /// Starts ISetPlayerStartPosition (world units).
  void SetPlayerStartPosition(engine::Vec3 pos);
  /// Faces right (+1) or left (-1).
  void ChangePlayerDirection(int dir);
  /// Switches on the side sensor of the facing side only.
  void SetSideColEnable();
  /// Detaches the hero from whatever carries it (keeps its world position); always true.
  bool SetDefaultParent();
  /// The reset or death presentation.
  void SetAnimationChange(PlayerAnimation type);
  /// Starts the wall bounce with the incoming velocity `target` (units per second).
  void SetPlayerWallJump(engine::Vec2 target);
  /// Whether a side contact at world x `hitX` counts as a wall hit.
  bool GetSideHitTrue(float hitX, bool isStayHit) const;
  /// Sets the body's velocity to velocity's x and y (units per second).
  void SetVelocity(engine::Vec3 velocity);
  /// The needle ground the hero stands on, or null.
  void SetNeedlePlat(PlayerNeedleGround* plat);
  void SetIsPlayReady(bool ready) { isPlayReady = ready; }
  /// The last non-zero velocity (units per second).
  engine::Vec2 GetVelocity() const { return currentVelocity; }
  bool GetIsGround() const { return isGround; }
  void SetIsGround(bool ground) { isGround = ground; }
  bool GetIsFall() const { return isFall; }
  bool GetIsSideWallHit() const { return isSideWallHiting; }

  // ---- attack --------------------------------------------------------------------------------
  /// Turns the attack sensor along the flight and switches it for the state.
  void CurrentAngleUpdate();
  /// The attack pose, vibration and sounds for an enemy struck at `enemyPos` (world units).
  void PlayerJumpAttackPlay(engine::Vec2 enemyPos);
  /// Starts the hit effect's animation.
  void SetNormalAttackEffect();
  /// The pose index for an enemy seen at `angle` degrees from the hero's centre (mirrored into -90..90).
  static int JumpAttackIndexForAngle(float angle);
  /// Mirrors a direction's angle in degrees onto the right half (-90..90).
  static float MirrorToRightHalf(float angle);
  /// The jump direction of an aim angle in degrees: (-cos a, -sin a).
  static engine::Vec2 AimDirection(float angleDeg);

  /// The stage scene's link, or null (found through the object "StageScene").
  PlayerSceneLink* SceneLink();
  /// The facing from the facing holder's horizontal scale: +1 right, -1 left.
  int Facing() const;
  /// Position (world units), velocity (units per second), the state flags, the
  /// aim, the press and whether the marker and the guide show, and the facing, for the state dump.
  nlohmann::ordered_json DumpState() const;

  // ---- fields, in the game's declared order ------------------------------------------------------
  engine::Ref<PlayerSceneLink> stageScene;  ///< the play screen's controller
  engine::Ref<engine::Animator> playerAnim;
  engine::Ref<engine::Animator> normalAttackAnim;
  engine::Ref<engine::GameObject> jumpChargingEffectGo;
  engine::Ref<engine::Transform> defaultParentTr;  ///< none: the scene's root
  engine::Ref<engine::Transform> dirTr;
  engine::Ref<engine::Rigidbody2D> playerRig;
  std::vector<engine::Vec2> linePositions;
  engine::Ref<engine::LineRenderer> shotGuideLine;
  engine::Ref<engine::Transform> lookatTr;
  engine::Ref<engine::Transform> attackColTr;
  engine::Ref<engine::SpriteRenderer> attackGuideSr;
  engine::Ref<engine::BoxCollider2D> attackCol;
  std::vector<engine::Ref<PlayerSideCol>> playerSideColScripts;  ///< 0 serves facing left, 1 facing right
  engine::Ref<PlayerAttackEffect> nomalAttackEffect;
  engine::Ref<engine::ui::RectTransform> canvasRt;
  engine::Ref<engine::ui::RectTransform> touchUIRt;
  engine::Ref<engine::ui::RectTransform> touchHandleRt;
  engine::Ref<engine::ui::RectTransform> touchGuideLineRt;
  bool isGround = false;
  bool isJumpCharging = false;
  bool isPlayReady = false;
  bool isJumpReady = false;
  bool isJumping = false;
  bool isFirstClick = false;
  bool isFall = false;
  bool isSideWallHiting = false;
  float ratioX = 1.f;
  float jumpingLockTimer = 0.05f;  ///< seconds after a jump without landing
  float inputPower = 0.f;
  float targetAngle = 0.f;         ///< degrees
  engine::Vec2 firstPos{};         ///< screen pixels, y up
  engine::Vec2 previousPos{};      ///< world units
  engine::Vec2 currentVelocity{};  ///< units per second
  engine::Vec2 raySize{0.3f, 0.1f};
  float rayOffsetY = 0.2f;
  int currentDungeonID = 0;
  engine::Ref<PlayerNeedleGround> needleFlat;  ///< the needle ground stood on, or none
  bool isViewTouch = false;
  bool isTutorialOpened = false;
  bool isHighContrastAim = false;  ///< the guide and marker show their high-contrast look

 private:
  enum class WallHoldEnd { TimeUp, Landed, PlayOver };
  /// Holds the hero at the wall, facing `away`, until the hold time is up, it
  /// lands or the play ends; says which in `end`.
  engine::Routine IWallHold(int away, WallHoldEnd& end);
  /// The throw back from the wall after a full hold.
  void WallBounce(engine::Vec2 incoming, int away);
  void Jump();
  void HideTouchMarker();
  void GroundCheck();
  bool RayFire(engine::GameObject*& carrier) const;
  void SetGround(engine::GameObject* carrier);
  void SetFall();
  void CurrentDataControl();
  void DeathContact(const engine::Collision2D& collision);
  void SetAttackSensor(bool isOn);
  void FindTouchMarker();
  bool IsPlay() const;
  engine::Vec2 PointerScreen() const;
  /// This frame's pointer: the live one, or what the active feed gives.
  PlayerPointer ReadPointer() const;
  engine::Vec2 Position() const;
  void PlaySound(int id) const;

  float noGroundTime_ = 0;  // seconds a standing hero has found no ground while sinking
  PlayerPointer pointer_;   // the pointer as read this frame
};

}  // namespace game
