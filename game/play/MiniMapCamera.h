#pragma once
// MiniMapCamera: the second, orthographic camera of the play screen. It sees
// only the layer "MiniMap" (the stage's plain copies of the ground and the
// deadly tiles and the object markers) and draws into the texture that the
// minimap window shows. It follows the hero, may be dragged around by the
// finger on the window (MiniMapTouchControl), and goes back to following
// at the hero's next jump. Its centre is always kept where the view stays
// inside the stage's playing area.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/play/MiniMapCameraControl.h"

namespace engine {
class Camera;
}

namespace game {

class Player;

class MiniMapCamera : public engine::Component, public MiniMapCameraControl {
 public:
  const char* TypeName() const override { return "MiniMapCamera"; }

  /// The largest half-height of the map view, world units.
  static constexpr int orthographicSize = 12;

  /// The view's half-height for a playing area of `rectSize` (world units):
  /// half its smaller side, at most 12.
  static float HalfSizeFor(engine::Vec2 rectSize);

  /// Sets the camera up for a stage: `startCamera` (world units) is where it
  /// starts, `rectPoint` and `rectSize` the lower-left corner and size of the
  /// playing area (world units), `player` the hero it follows from now on.
  void MiniMapCamInit(engine::Vec2 startCamera, engine::Vec2 rectPoint, engine::Vec2 rectSize, Player* player) override;
  /// The map stops following the hero: a drag begins at `pointer` (window pixels).
  void OnBeginDrag(engine::Vec2 pointer);
  /// The drag went on to `pointer` (window pixels): the view scrolls one step
  /// of PLAYSCENE_MINIMAP_MOVE_SPEED world units per second of game time,
  /// away from the finger's offset from where the drag began.
  void OnDrag(engine::Vec2 pointer);
  /// The drag ended; the view stays where it is until the next jump.
  void OnEndDrag(engine::Vec2 pointer);
  /// Jumps the camera to `targetPoint` (world units), clamped to the area.
  void SetCameraMove(engine::Vec2 targetPoint);
  /// The map follows the hero again.
  void SetCustomPositionOff() override { isCustomPosition = false; }
  /// `p` (world units) clamped to the allowed camera centres, at the camera's depth.
  engine::Vec3 GetTargetPoint(engine::Vec2 p) const;

  /// Follows the hero after every routine and update of the frame.
  void LateUpdate() override;

  /// One follow step from `from` toward `to` (world units): the direction turns
  /// by the fraction `t` (0..1) of the angle between them and the length goes
  /// by the same fraction from one length to the other.
  static engine::Vec3 Slerp(engine::Vec3 from, engine::Vec3 to, float t);

  // ---- fields, in the game's order ---------------------------------------------------
  engine::Ref<engine::Camera> miniMapCam;  ///< the map camera (on this object when unset)
  engine::Vec2 rectStartPoint{};           ///< lowest allowed camera centre, world units
  engine::Vec2 rectEndPoint{};             ///< highest allowed camera centre, world units
  float halfSize = orthographicSize;       ///< half-height of the view in use, world units
  engine::Vec2 startPoint{};               ///< where the drag began, window pixels
  engine::Vec2 currentPoint{};             ///< the drag's latest pointer position, window pixels
  bool isCustomPosition = false;           ///< dragged: not following the hero
  engine::Ref<Player> player;              ///< the followed hero

  /// The window that shows the map: the camera draws only while it is shown.
  engine::Ref<engine::GameObject> viewWindow;

 private:
  engine::Camera* Cam();
  void CameraMove();
  void MoveTo(engine::Vec3 p);
};

}  // namespace game
