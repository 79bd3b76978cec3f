#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerAttackEffect.h"
#include "game/player/PlayerNeedleGround.h"
#include "game/player/PlayerSceneLink.h"
#include "game/player/PlayerSideCol.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibration.h"
#include "game/stage/CommonPhysics.h"
#include "game/stage/CommonScript.h"
#include "game/stage/TutorialSign.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

// The arc tangent in degrees as the aim reads it (57.29578 degrees a radian).
constexpr float kRadToDeg = 57.29578f;
constexpr float kWallHoldTime = 0.15f;
constexpr float kWallBounceMinSpeed = 3.f;
constexpr float kGroundProbeDistance = 0.2f;
// A hit this far below the feet (world units) or more is not the ground under them.
constexpr float kGroundTolerance = 0.01f;
constexpr float kMinMoveSqr = 1e-10f;
constexpr const char* kTagTutorialSign = "TutorialSign";

engine::GameObject* FindBelow(engine::GameObject& root, const std::string& name) {
  engine::GameObject* found = nullptr;
  root.ForEachInTree([&](engine::GameObject& go) {
    if (!found && go.name() == name) found = &go;
  });
  return found;
}

Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * engine::kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// ---- engine hooks ---------------------------------------------------------------------

void Player::Awake() {
  if (!playerAnim)
    if (auto* go = transform().Find("dir/PlayerGo")) playerAnim = go->gameObject().GetComponent<engine::Animator>();
  if (!playerAnim) LOG_WARN("Player '%s': no animator on the child 'dir/PlayerGo'", gameObject().name().c_str());
  playerRig = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!playerRig) LOG_WARN("Player '%s': no Rigidbody2D on the player object", gameObject().name().c_str());
  if (auto* guide = transform().Find("guide")) shotGuideLine = guide->gameObject().GetComponent<engine::LineRenderer>();
  if (!dirTr)
    if (auto* dir = transform().Find("dir")) dirTr = dir;
  if (!defaultParentTr && gameObject().parent()) defaultParentTr = transform().parent();
  linePositions.assign(Const::PLAYER_GUIDE_POINT_COUNT, Vec2{});
  FindTouchMarker();
  if (jumpChargingEffectGo) jumpChargingEffectGo->SetActive(false);
  rayOffsetY = 0.2f;
  raySize = {0.3f, 0.1f};
}

void Player::Start() {
  if (!canvasRt || !touchUIRt) FindTouchMarker();
  SetAimContrast(GameManager::Instance().GetAccessibilityData().isHighContrast);
  StartRoutine(IPlayerUpdate());
}

void Player::OnCollisionEnter2D(const engine::Collision2D& collision) { DeathContact(collision); }
void Player::OnCollisionStay2D(const engine::Collision2D& collision) { DeathContact(collision); }

void Player::DeathContact(const engine::Collision2D& collision) {
  if (!IsPlay()) return;
  if (CommonPhysics::GetPlayerDeath(collision)) GameManager::Instance().GameOver();
}

// ---- the per-frame routine ----------------------------------------------------------------

engine::Routine Player::IPlayerUpdate() {
  while (true) {
    GroundCheck();
    if (IsPlay() && isPlayReady) {
      pointer_ = ReadPointer();
      if (!pointer_.overUI)
        PlayerControlInput();
      else if (pointer_.down)
        PressOverUI();
      else if (pointer_.up)
        ReleaseOverUI();
      CameraComeback();
      if (!isGround) CurrentAngleUpdate();
      CurrentDataControl();
    } else {
      ShotGuideHide();
    }
    co_await engine::NextFrame();
  }
}

// ---- jump control ----------------------------------------------------------------------------
//
// One press is one aim: the press on the play area shows the touch marker,
// each held frame aims (the guide arc and the charging pose while the drag is
// valid), and the release either jumps or ends the aim. Nothing of a press
// outlives its release, so a later press that begins elsewhere (on a button,
// on the minimap) and slides onto the play area never aims.

void Player::PlayerControlInput() {
  if (!isGround) return;  // no aiming and no tap test in the air
  const Vec2 pointer = PointerScreen();
  const bool down = pointer_.down, held = pointer_.held, up = pointer_.up;
  if (down) {
    if (up && held) Release();  // the last press ended and a new one began within this frame
    Press(pointer);
    if (up && !held) Release();  // a tap inside one frame
    return;
  }
  if (held)
    Aim(pointer);
  else if (up)
    Release();
}

void Player::Press(Vec2 pointer) {
  EndAim();
  isTutorialOpened = GetTutorialClick(pointer);
  if (isTutorialOpened) return;
  isFirstClick = true;
  firstPos = pointer;
  // A new press starts a new aim: a tap without a held frame must not
  // repeat the previous jump.
  isJumpReady = false;
  SetTouchEnable(true, firstPos, firstPos, 0);
  isViewTouch = true;
}

void Player::Aim(Vec2 pointer) {
  // Only a press that began on the play area aims.
  if (!isFirstClick || !isViewTouch) return;
  const Vec2 drag = pointer - firstPos;
  const float d = drag.Length();
  const float a = std::atan2(drag.y, drag.x) * kRadToDeg;
  SetTouchEnable(true, firstPos, pointer, a);
  const float k = engine::ui::CanvasScaleFactor();
  const float length = d * ratioX / k;
  const float lengthMin = ratioX * Const::PLAYER_MIN_SWIFE_DISTANCE;
  // The accessibility option shortens the drag that gives full power; the
  // shortest valid drag and everything below full power at the normal step
  // stay as they are.
  const float lengthMax = ratioX * GameManager::Instance().GetAimFullPowerLength();
  if (a < Const::PLAYER_MAX_ANGLE || a > Const::PLAYER_MIN_ANGLE || length <= lengthMin || !IsPlay()) {
    JumpCancel();
    return;
  }
  const float t = (std::min(length, lengthMax) - lengthMin) / (lengthMax - lengthMin);
  inputPower = minPower + (maxPower - minPower) * t;
  // The guide and the facing follow this frame's drag.
  const Vec2 v = AimDirection(a) * inputPower;
  ChangePlayerDirection(v.x < 0 ? -1 : 1);
  if (!isJumpCharging) {
    if (playerAnim) playerAnim->SetTrigger("TriggerJumpCharging");
    isJumpCharging = true;
  }
  const float mass = playerRig ? playerRig->mass() : 1.f;
  ShotGuideEnable(Position(), v / (mass > 0 ? mass : 1.f));
  targetAngle = a;
  isJumpReady = true;
}

void Player::Release() {
  if (isTutorialOpened) {
    isTutorialOpened = false;
    if (auto* link = SceneLink()) link->TutorialDisable();
    return;
  }
  if (isJumpReady && isGround && isViewTouch && isFirstClick)
    Jump();
  else
    EndAim();
  HideTouchMarker();
}

void Player::Jump() {
  isGround = false;
  isJumpReady = false;
  ShotGuideHide();
  isJumping = true;
  isJumpCharging = false;
  jumpingLockTimer = 0.05f;
  noGroundTime_ = 0;
  const Vec2 takeOff = Position();
  previousPos = takeOff;
  if (playerRig) {
    playerRig->SetVelocity({0, 0});
    playerRig->AddForce(AimDirection(targetAngle) * inputPower, engine::ForceMode2D::Impulse);
  }
  {
    // Where and how the hero jumped: the hint of a stage is read from its replay's jumps.
    const float mass = playerRig ? playerRig->mass() : 1.f;
    const Vec2 v = AimDirection(targetAngle) * inputPower / (mass > 0 ? mass : 1.f);
    const Vec2 drag = PointerScreen();  // screen pixels, y up, like the press
    engine::Engine::Get().trace().Emit("jump", {{"x", takeOff.x},
                                                {"y", takeOff.y},
                                                {"vx", v.x},
                                                {"vy", v.y},
                                                {"angle", targetAngle},
                                                {"pressX", firstPos.x},
                                                {"pressY", firstPos.y},
                                                {"dragX", drag.x},
                                                {"dragY", drag.y}});
  }
  isFirstClick = false;
  GameManager::Instance().SetCurrentJumpAdd();
  PlaySound(Const::SOUND_CLIP_PLAYER_JUMPING);
  SetSideColEnable();
  SetDefaultParent();
  if (playerAnim) playerAnim->SetTrigger("TriggerJumpStart");
  if (currentDungeonID == 1)
    if (PlayerNeedleGround* needle = needleFlat.Get()) needle->SetNeedleStart(Vec3(takeOff, transform().position().z));
  if (auto* link = SceneLink()) link->SetMiniMapFollowPlayer();
}

void Player::PressOverUI() {
  EndAim();
  HideTouchMarker();
}

void Player::ReleaseOverUI() {
  EndAim();
  HideTouchMarker();
  if (isTutorialOpened) {
    isTutorialOpened = false;
    if (auto* link = SceneLink()) link->TutorialDisable();
  }
}

void Player::EndAim() {
  JumpCancel();
  isFirstClick = false;
}

void Player::HideTouchMarker() {
  SetTouchEnable(false, firstPos, firstPos, 0);
  isViewTouch = false;
}

void Player::JumpCancel() {
  ShotGuideHide();
  isJumpReady = false;
  if (isJumpCharging) {
    isJumpCharging = false;
    if (IsPlay() && playerAnim) playerAnim->SetTrigger("TriggerJumpCancel");
  }
}

std::vector<Vec2> Player::GuidePoints(Vec2 startPos, Vec2 playerVelocity) {
  const float s = playerVelocity.Length();
  const float a = std::atan2(playerVelocity.y, playerVelocity.x);
  const float g = engine::Physics2D::gravity().Length();
  std::vector<Vec2> points(Const::PLAYER_GUIDE_POINT_COUNT);
  for (int i = 0; i < Const::PLAYER_GUIDE_POINT_COUNT; ++i) {
    const float t = Const::PLAYER_GUIDE_STEP_TIME * float(i);
    points[size_t(i)] = {startPos.x + s * t * std::cos(a), startPos.y + s * t * std::sin(a) - 0.5f * g * t * t};
  }
  return points;
}

void Player::ShotGuideEnable(Vec2 startPos, Vec2 playerVelocity) {
  if (jumpChargingEffectGo && !jumpChargingEffectGo->activeSelf()) jumpChargingEffectGo->SetActive(true);
  linePositions = GuidePoints(startPos, playerVelocity);
  // The follow camera looks ahead to the end of the arc.
  if (lookatTr) lookatTr->SetPosition(Vec3(linePositions.back(), lookatTr->position().z));
  if (shotGuideLine) {
    shotGuideLine->useWorldSpace = true;
    shotGuideLine->SetPositions(linePositions);
    shotGuideLine->SetEnabled(true);
  }
}

void Player::ShotGuideHide() {
  if (shotGuideLine && shotGuideLine->enabled()) shotGuideLine->SetEnabled(false);
  if (jumpChargingEffectGo && jumpChargingEffectGo->activeSelf()) jumpChargingEffectGo->SetActive(false);
}

void Player::CameraComeback() {
  if (shotGuideLine && shotGuideLine->enabled()) return;
  if (lookatTr) lookatTr->SetPosition(Vec3(Position(), lookatTr->position().z));
}

void Player::SetTouchEnable(bool isEnable, Vec2 startPos, Vec2 currentPos, float angle) {
  if (isEnable && !touchUIRt) FindTouchMarker();
  if (!touchUIRt) return;
  engine::GameObject& ring = touchUIRt->gameObject();
  if (!isEnable) {
    if (ring.activeSelf()) ring.SetActive(false);
    return;
  }
  PlaceTouchMarker(*touchUIRt, touchHandleRt.Get(), touchGuideLineRt.Get(), ratioX, startPos, currentPos, angle);
  if (!ring.activeSelf()) ring.SetActive(true);
}

void Player::PlaceTouchMarker(engine::ui::RectTransform& ringRt, engine::ui::RectTransform* knobRt,
                              engine::ui::RectTransform* barRt, float r, Vec2 startPos, Vec2 currentPos, float angle) {
  const float k = engine::ui::CanvasScaleFactor();
  float length = Vec2::Distance(startPos, currentPos) * r / k;
  // The knob's place relative to the ring, in canvas units.
  Vec2 knob;
  // The knob stops where the jump reaches full power.
  const float full = GameManager::Instance().GetAimFullPowerLength();
  if (length > full) {
    knob = Rotate({r * full, 0}, angle);
    length = full;
  } else {
    knob = (currentPos - startPos) * r / k;
  }
  if (barRt) {
    barRt->SetSizeDelta({length, barRt->sizeDelta().y});
    barRt->transform().SetLocalRotation(angle);
  }
  // The ring sits at the press point on the screen-space canvas (y up).
  ringRt.SetAnchoredPosition(startPos * r / k);
  if (knobRt) knobRt->SetAnchoredPosition(knob);
}

bool Player::GetTutorialClick(Vec2 inputPosition) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const Vec2 window{inputPosition.x, engine::ui::ScreenSize().y - inputPosition.y};
  const Vec2 world = camera->ScreenToWorldPoint(window);
  for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll(world)) {
    if (!hit || !hit->gameObject().CompareTag(kTagTutorialSign)) continue;
    auto* sign = hit->gameObject().GetComponentInParent<TutorialSign>();
    if (!sign) continue;
    if (auto* link = SceneLink())
      link->SetTutorialData(sign->GetTutorialID(), sign->transform());
    else
      LOG_WARN("Player: tutorial sign %d pressed, but no stage scene shows tutorials", sign->GetTutorialID());
    return true;
  }
  return false;
}

void Player::SetIsTouchGameoverReset() {
  // A death ends the aim in progress: the marker, the arc and the charging
  // pose go, and the finger still down cannot aim on from the old press.
  EndAim();
  SetTouchEnable(false, {0, 0}, {0, 0}, 0);
  isViewTouch = false;
  isTutorialOpened = false;  // the stage scene closes the note
}

// ---- movement state ---------------------------------------------------------------------------

void Player::GroundCheck() {
  if (!IsPlay() || !isPlayReady || jumpingLockTimer > 0 || isSideWallHiting) return;
  engine::GameObject* carrier = nullptr;
  if (RayFire(carrier)) {
    noGroundTime_ = 0;
    if (!isGround) SetGround(carrier);
    return;
  }
  if (!isGround || isFall) return;
  if (!(Position().y < previousPos.y)) {
    SetFall();
    return;
  }
  // Sinking with the ground (a platform going down) keeps the hero standing
  // for a moment; sinking with no ground for longer is a fall.
  noGroundTime_ += GameManager::Instance().GetDeltaTime();
  if (noGroundTime_ > kSinkingGraceTime) SetFall();
}

bool Player::RayFire(engine::GameObject*& carrier) const {
  carrier = nullptr;
  static const engine::LayerMask flatMask = engine::Layers::GetMask({"Flat"});
  const Vec2 feet = Position();
  const auto hits = engine::Physics2D::BoxCastAll({feet.x, feet.y + rayOffsetY}, raySize, 0.f, {0, -1},
                                                  kGroundProbeDistance, flatMask);
  for (const auto& hit : hits) {
    if (!hit.collider || !CommonPhysics::GetHitPlat(*hit.collider)) continue;
    if (feet.y - hit.point.y >= kGroundTolerance) continue;
    if (hit.collider->gameObject().CompareTag(CommonPhysics::TAG_MOVING_PLAT))
      carrier = hit.transform ? &hit.transform->gameObject() : &hit.collider->gameObject();
    return true;
  }
  return false;
}

void Player::SetGround(engine::GameObject* carrier) {
  SetAttackSensor(false);
  isGround = true;
  isFall = false;
  isJumpReady = true;
  isJumping = false;
  noGroundTime_ = 0;
  if (playerAnim) playerAnim->SetTrigger("TriggerLanding");
  Vibration::SetVibration(Const::VIBRATION_1);
  PlaySound(Const::SOUND_CLIP_PLAYER_FOOT_HIT_GROUND);
  for (auto& side : playerSideColScripts)
    if (side) {
      side->SetSideHit(false);
      side->SetBoxColEnable(false);
    }
  if (carrier) {
    if (playerRig && !(previousPos.y > Position().y)) {
      Vec2 v = playerRig->velocity();
      playerRig->SetVelocity({v.x, 0});
    }
    transform().SetParent(&carrier->transform(), true);
  }
}

void Player::SetFall() {
  isFall = true;
  isGround = false;
  isJumpReady = false;
  noGroundTime_ = 0;
  if (playerAnim) playerAnim->SetTrigger("TriggerFall");
  SetDefaultParent();
  // The fall ends a press in progress: its release comes in the air, where
  // input is not read, and would leave the marker on screen. The fall pose
  // replaces the charging one without a cancel.
  isJumpCharging = false;
  EndAim();
  HideTouchMarker();
}

bool Player::SetDefaultParent() {
  engine::Transform* parent = defaultParentTr.Get();
  if (transform().parent() != parent) transform().SetParent(parent, true);
  return true;
}

void Player::CurrentDataControl() {
  if (!IsPlay()) return;
  if (playerRig) {
    const Vec2 v = playerRig->velocity();
    if (v.SqrLength() >= kMinMoveSqr) currentVelocity = v;
  }
  previousPos = Position();
  if (isJumping) {
    if (jumpingLockTimer > 0) jumpingLockTimer -= GameManager::Instance().GetDeltaTime();
  } else if (jumpingLockTimer > 0) {
    jumpingLockTimer = -1;
  }
}

void Player::ChangePlayerDirection(int dir) {
  if (dirTr) dirTr->SetLocalScale({float(dir), 1, 1});
  if (!isGround) SetSideColEnable();
}

void Player::SetSideColEnable() {
  const bool right = Facing() > 0;
  if (playerSideColScripts.size() > 0 && playerSideColScripts[0]) playerSideColScripts[0]->SetBoxColEnable(!right);
  if (playerSideColScripts.size() > 1 && playerSideColScripts[1]) playerSideColScripts[1]->SetBoxColEnable(right);
}

int Player::Facing() const { return dirTr && dirTr->localScale().x < 0 ? -1 : 1; }

void Player::SetPlayerStartPosition(Vec3 pos) { StartRoutine(ISetPlayerStartPosition(pos)); }

engine::Routine Player::ISetPlayerStartPosition(Vec3 pos) {
  transform().SetPosition(pos);
  previousPos = pos.xy();
  if (lookatTr) lookatTr->SetPosition(pos);
  isFall = false;
  isJumpReady = true;
  isGround = true;
  isJumpCharging = false;
  // A hero that died in flight starts the new attempt standing, not jumping,
  // and with no press of the last attempt.
  isJumping = false;
  isFirstClick = false;
  isViewTouch = false;
  noGroundTime_ = 0;
  if (playerRig) playerRig->SetVelocity({0, 0});
  SetAttackSensor(false);
  for (auto& side : playerSideColScripts)
    if (side) {
      side->SetSideHit(false);
      side->SetBoxColEnable(false);
    }
  currentDungeonID = GameManager::Instance().GetCurrentDungeonID();
  if (jumpChargingEffectGo) jumpChargingEffectGo->SetActive(false);
  co_await engine::NextFrame();
  if (playerAnim) playerAnim->SetTrigger("TriggerReset");
  isPlayReady = true;
}

void Player::SetAnimationChange(PlayerAnimation type) {
  switch (type) {
    case PlayerAnimation::Reset:
      if (playerAnim) {
        playerAnim->ResetTrigger("TriggerJumpStart");
        playerAnim->ResetTrigger("TriggerFall");
        playerAnim->SetBool("isGameover", false);
        playerAnim->SetTrigger("TriggerReset");
      }
      break;
    case PlayerAnimation::Gameover: {
      isPlayReady = false;
      if (playerAnim) {
        playerAnim->SetBool("isGameover", true);
        playerAnim->SetTrigger("TriggerGameOver");
      }
      const int sound = engine::Engine::Get().random().Range(0, 2) == 0 ? Const::SOUND_CLIP_PLAYER_DIE1
                                                                        : Const::SOUND_CLIP_PLAYER_DIE2;
      PlaySound(sound);
      Vibration::SetVibration(Const::VIBRATION_4);
      break;
    }
  }
}

void Player::SetPlayerWallJump(Vec2 target) {
  if (isGround) return;
  isSideWallHiting = true;
  StartRoutine(IWallJump(target));
}

// A wall hit is a hold, then a bounce: the hero hangs where it hit the wall
// for kWallHoldTime of game time, then is thrown back from the wall. A landing
// or the end of play during the hold ends it without a bounce.
engine::Routine Player::IWallJump(Vec2 target) {
  SetAttackSensor(false);
  co_await engine::NextFrame();
  if (isGround || !IsPlay()) {
    isSideWallHiting = false;
    co_return;
  }
  const int away = Facing() > 0 ? -1 : 1;  // turn away from the wall
  WallHoldEnd end = WallHoldEnd::TimeUp;
  co_await IWallHold(away, end);
  switch (end) {
    case WallHoldEnd::Landed:
      if (playerAnim) playerAnim->SetTrigger("TriggerLanding");
      break;
    case WallHoldEnd::PlayOver:
      break;
    case WallHoldEnd::TimeUp:
      WallBounce(target, away);
      break;
  }
  co_await engine::NextFrame();
  isSideWallHiting = false;
}

engine::Routine Player::IWallHold(int away, WallHoldEnd& end) {
  PlaySound(Const::SOUND_CLIP_PLAYER_FOOT_HIT_GROUND);
  const Vec3 hold = transform().position();
  ChangePlayerDirection(away);
  if (playerAnim) playerAnim->SetTrigger("TriggerJumpWallHit");
  float timer = 0;
  co_await engine::NextFrame();
  // The timer runs from the second held frame on.
  for (bool first = true;; first = false) {
    if (!first && timer < kWallHoldTime)
      timer = std::min(timer + GameManager::Instance().GetDeltaTime(), kWallHoldTime);
    if (isGround || !IsPlay()) {
      end = isGround ? WallHoldEnd::Landed : WallHoldEnd::PlayOver;
      co_await engine::NextFrame();
      co_return;
    }
    transform().SetPosition(hold);
    if (playerRig) playerRig->SetVelocity({0, 0});
    if (timer >= kWallHoldTime) {
      end = WallHoldEnd::TimeUp;
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void Player::WallBounce(Vec2 incoming, int away) {
  // Half the incoming horizontal speed back from the wall, at least
  // kWallBounceMinSpeed; the vertical speed is kept.
  float speed = -0.5f * incoming.x;
  if (std::fabs(speed) < kWallBounceMinSpeed) speed = float(away) * kWallBounceMinSpeed;
  if (playerRig) playerRig->SetVelocity({speed, incoming.y});
  if (playerAnim) playerAnim->SetTrigger("TriggerFall");
}

bool Player::GetSideHitTrue(float hitX, bool isStayHit) const {
  if (isStayHit) return true;
  const float x = Position().x;
  if (previousPos.x > x) return hitX < x;          // moving left, the contact behind the front
  if (previousPos.x < x && x < hitX) return true;  // moving right with the contact ahead
  return false;
}

void Player::SetVelocity(Vec3 velocity) {
  if (playerRig) playerRig->SetVelocity(velocity.xy());
}

void Player::SetNeedlePlat(PlayerNeedleGround* plat) { needleFlat = plat; }

// ---- attack -------------------------------------------------------------------------------------

float Player::MirrorToRightHalf(float angle) {
  if (angle > 90.f) return 180.f - angle;
  if (angle < -90.f) return -180.f - angle;
  return angle;
}

int Player::JumpAttackIndexForAngle(float a) {
  if (a > 67.5f) return 0;
  if (a > 22.5f) return 1;
  if (a >= -22.5f) return 2;
  if (a >= -67.5f) return 3;
  return 4;
}

Vec2 Player::AimDirection(float angleDeg) {
  const float r = angleDeg * engine::kDeg2Rad;
  return {-std::cos(r), -std::sin(r)};
}

void Player::CurrentAngleUpdate() {
  bool show = false;
  if (isGround || isSideWallHiting || isFall) {
    if (attackCol && attackCol->enabled()) attackCol->SetEnabled(false);
  } else {
    const Vec2 d = Position() - previousPos;
    if (d.SqrLength() < kMinMoveSqr) return;  // not moved: keep the last orientation and state
    const float a = MirrorToRightHalf(std::atan2(d.y, d.x) * kRadToDeg);
    if (attackColTr) attackColTr->SetLocalRotation(a);
    if (attackCol && !attackCol->enabled()) attackCol->SetEnabled(true);
    show = true;
  }
  if (attackGuideSr && attackGuideSr->enabled() != show) attackGuideSr->SetEnabled(show);
}

void Player::PlayerJumpAttackPlay(Vec2 enemyPos) {
  if (isGround) return;
  if (nomalAttackEffect) nomalAttackEffect->SetEffectPos(enemyPos);
  const Vec2 centre = Position() + Vec2{0, Const::PLAYER_CENTER_OFFSET_Y};
  const Vec2 d = enemyPos - centre;
  const float a = MirrorToRightHalf(std::atan2(d.y, d.x) * kRadToDeg);
  if (playerAnim) {
    playerAnim->SetInteger("JumpAttackIndex", JumpAttackIndexForAngle(a));
    playerAnim->SetTrigger("TriggerJumpAttack");
  }
  Vibration::SetVibration(Const::VIBRATION_3);
  PlaySound(Const::SOUND_CLIP_PLAYER_ATTACK_VOICE);
  PlaySound(Const::SOUND_CLIP_PLAYER_ATTACK);
}

void Player::SetNormalAttackEffect() {
  if (normalAttackAnim) normalAttackAnim->SetTrigger("TriggerEffectOn");
}

void Player::SetAttackSensor(bool isOn) {
  if (attackCol && attackCol->enabled() != isOn) attackCol->SetEnabled(isOn);
  if (attackGuideSr && attackGuideSr->enabled() != isOn) attackGuideSr->SetEnabled(isOn);
}

nlohmann::ordered_json Player::DumpState() const {
  const Vec2 p = Position();
  const Vec2 v = playerRig ? playerRig->velocity() : Vec2{};
  return {{"x", p.x},
          {"y", p.y},
          {"vx", v.x},
          {"vy", v.y},
          {"isGround", isGround},
          {"isJumping", isJumping},
          {"isFall", isFall},
          {"isJumpReady", isJumpReady},
          {"isPlayReady", isPlayReady},
          {"isSideWallHiting", isSideWallHiting},
          {"inputPower", inputPower},
          {"targetAngle", targetAngle},
          {"facing", Facing()},
          {"isFirstClick", isFirstClick},
          {"isViewTouch", isViewTouch},
          {"isJumpCharging", isJumpCharging},
          {"touchMarkerShown", touchUIRt && touchUIRt->gameObject().activeSelf()},
          {"guideShown", shotGuideLine && shotGuideLine->enabled()}};
}

// ---- links and small helpers ---------------------------------------------------------------------

PlayerSceneLink* Player::SceneLink() {
  if (PlayerSceneLink* link = stageScene.Get()) return link;
  engine::GameObject* scene = engine::Scenes().FindObject(Const::SCENE_STAGE_KEY);
  if (!scene) return nullptr;
  for (auto& c : scene->components())
    if (auto* link = engine::ComponentCast<PlayerSceneLink>(c.get()); link && !c->IsDestroyed()) {
      stageScene = link;
      return link;
    }
  return nullptr;
}

void Player::FindTouchMarker() {
  engine::GameObject* canvas = canvasRt ? &canvasRt->gameObject() : engine::Scenes().FindObject("StageUICanvas");
  if (!canvas) return;
  if (!canvasRt) canvasRt = canvas->GetComponent<engine::ui::RectTransform>();
  if (canvasRt) {
    const float width = canvasRt->rect().w;
    ratioX = width > 0 ? width / engine::ui::kReferenceWidth : 1.f;
  }
  auto rectOf = [&](const char* name) -> engine::ui::RectTransform* {
    engine::GameObject* go = FindBelow(*canvas, name);
    return go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
  };
  if (!touchUIRt) touchUIRt = rectOf("touch_ring");
  if (!touchHandleRt) touchHandleRt = rectOf("touch_knob");
  if (!touchGuideLineRt) touchGuideLineRt = rectOf("touch_bar");
}

void Player::SetAimContrast(bool isHighContrast) {
  // The normal look is the templates' own; the option is chosen on the home
  // screen, before the play screen and its hero are built.
  isHighContrastAim = isHighContrast;
  if (!isHighContrast) return;
  // Bright yellow with a black rim reads on every stage background.
  if (engine::LineRenderer* line = shotGuideLine.Get()) {
    line->sprite = engine::Resources::Load<engine::Sprite>("Sprites/UI/guide_dot_contrast");
    line->color = engine::Color::White();
    line->width = kContrastGuideWidth;
  }
  auto look = [](engine::ui::RectTransform* rt, const char* sprite) {
    if (!rt) return;
    if (auto* img = rt->gameObject().GetComponent<engine::ui::Image>())
      img->sprite = engine::Resources::Load<engine::Sprite>(sprite);
  };
  look(touchUIRt.Get(), "Sprites/UI/touch_ring_contrast");
  look(touchHandleRt.Get(), "Sprites/UI/touch_knob_contrast");
  look(touchGuideLineRt.Get(), "Sprites/UI/touch_bar_contrast");
}

bool Player::IsPlay() const { return GameManager::Instance().GetCurrentPlayStatusType() == PlayStatusType::Play; }

Vec2 Player::PointerScreen() const {
  const Vec2 p = pointer_.position;
  return {p.x, engine::ui::ScreenSize().y - p.y};
}

PlayerPointer Player::ReadPointer() const {
  const engine::Input& input = engine::Engine::Get().input();
  PlayerPointer live;
  live.down = input.GetPointerDown();
  live.held = input.GetPointer();
  live.up = input.GetPointerUp();
  live.position = input.pointerPosition();
  live.overUI = CommonScript::IsOverUIElement(live.position);
  // A clear being recorded keeps this read; a recorded one being shown replaces it.
  if (PlayerPointerFeed* feed = PlayerPointerFeed::Active()) return feed->OnPointerRead(live);
  return live;
}

Vec2 Player::Position() const { return transform().position().xy(); }

void Player::PlaySound(int id) const {
  const Vec2 p = Position();
  SoundManager::Instance().SetSoundPlay(id, p.x, p.y, Const::SOUND_SOURCE_MIN_DISTANCE,
                                        Const::SOUND_SOURCE_MAX_DISTANCE);
}

}  // namespace game
