#include "game/play/MiniMapCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

float MiniMapCamera::HalfSizeFor(Vec2 rectSize) {
  return std::min(std::min(rectSize.x, rectSize.y) * 0.5f, float(orthographicSize));
}

engine::Camera* MiniMapCamera::Cam() {
  if (!miniMapCam) miniMapCam = gameObject().GetComponent<engine::Camera>();
  return miniMapCam.Get();
}

void MiniMapCamera::MiniMapCamInit(Vec2 startCamera, Vec2 rectPoint, Vec2 rectSize, Player* p) {
  player = p;
  float h = HalfSizeFor(rectSize);
  if (!(h > 0)) {
    // A stage without a playing area (its corner pins missing or crossed):
    // show the widest view around the start instead of an empty one.
    LOG_WARN("minimap: the stage's playing area %gx%g has no size; the map shows the start point only", rectSize.x,
             rectSize.y);
    h = float(orthographicSize);
    rectPoint = startCamera - Vec2{h, h};
    rectSize = {2 * h, 2 * h};
  }
  halfSize = h;
  if (engine::Camera* cam = Cam()) cam->orthographicSize = h;
  rectStartPoint = {rectPoint.x + h, rectPoint.y + h};
  Vec2 end = rectPoint + rectSize - Vec2{h, h};
  rectEndPoint = {std::max(end.x, rectStartPoint.x), std::max(end.y, rectStartPoint.y)};
  // A new stage (or a retry) starts with the map on the hero, not where an
  // earlier drag left it.
  isCustomPosition = false;
  MoveTo(GetTargetPoint(startCamera));
}

Vec3 MiniMapCamera::GetTargetPoint(Vec2 p) const {
  return {engine::Clamp(p.x, rectStartPoint.x, rectEndPoint.x), engine::Clamp(p.y, rectStartPoint.y, rectEndPoint.y),
          transform().position().z};
}

void MiniMapCamera::SetCameraMove(Vec2 targetPoint) { MoveTo(GetTargetPoint(targetPoint)); }

void MiniMapCamera::OnBeginDrag(Vec2 pointer) {
  isCustomPosition = true;
  startPoint = currentPoint = pointer;
}

void MiniMapCamera::OnDrag(Vec2 pointer) {
  isCustomPosition = true;
  currentPoint = pointer;
  CameraMove();
}

void MiniMapCamera::OnEndDrag(Vec2) {}

void MiniMapCamera::CameraMove() {
  Vec2 direction = (startPoint - currentPoint).Normalized();
  Vec2 here = transform().position().xy();
  float step = Const::PLAYSCENE_MINIMAP_MOVE_SPEED * GameManager::Instance().GetDeltaTime();
  MoveTo(GetTargetPoint(here + direction * step));
}

void MiniMapCamera::MoveTo(Vec3 p) { transform().SetPosition(p); }

Vec3 MiniMapCamera::Slerp(Vec3 from, Vec3 to, float t) {
  t = engine::Clamp01(t);
  float la = Length(from), lb = Length(to);
  if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
  Vec3 da = from * (1 / la), db = to * (1 / lb);
  float cosAngle = engine::Clamp(Dot(da, db), -1.f, 1.f);
  float angle = std::acos(cosAngle);
  float length = engine::Lerp(la, lb, t);
  if (angle < 1e-5f) {
    Vec3 d = da + (db - da) * t;
    float l = Length(d);
    return l > 1e-6f ? d * (length / l) : from;
  }
  // The unit vector in the plane of both directions, square to the first.
  Vec3 side = db - da * cosAngle;
  float sl = Length(side);
  if (sl < 1e-6f) {
    // Opposite directions: any plane through the first will do.
    side = std::fabs(da.x) < 0.9f ? Vec3{0, -da.z, da.y} : Vec3{-da.y, da.x, 0};
    sl = Length(side);
  }
  side = side * (1 / sl);
  float a = angle * t;
  return (da * std::cos(a) + side * std::sin(a)) * length;
}

void MiniMapCamera::LateUpdate() {
  engine::Camera* cam = Cam();
  // Nothing to draw while the window is closed.
  if (cam && viewWindow) {
    bool shown = viewWindow->activeInHierarchy();
    if (cam->enabled() != shown) cam->SetEnabled(shown);
  }
  Player* p = player.Get();
  if (isCustomPosition || !p) return;
  Vec3 here = transform().position();
  Vec3 target = GetTargetPoint(p->transform().position().xy());
  Vec3 next = Slerp(here, target, GameManager::Instance().GetDeltaTime());
  // The camera's depth stays put; only its centre follows.
  next.z = here.z;
  MoveTo(next);
}

}  // namespace game
