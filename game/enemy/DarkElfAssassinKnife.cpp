/*
 * Flies a knife out, keeps it stuck for a while and brings it back, while the trigger callbacks
 * deal with what it touches. SetFire stores both ends of the flight and its duration, then starts
 * IUpdate, which moves the knife frame by frame. isCatch is shared by the two sides: SetFire
 * clears it, Reset sets it, and while it is set touches are ignored and a straight flight ends.
 */
#include "game/enemy/DarkElfAssassinKnife.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/enemy/DarkElfAssassin.h"
#include "game/enemy/EnemySound.h"
#include "game/stage/CommonPhysics.h"

namespace game {

namespace {
constexpr float kStuckPlain = 4.f;   // seconds before the blinking
constexpr float kBlinkStep = 0.25f;  // seconds per tint
}  // namespace

void DarkElfAssassinKnife::SetFire(engine::Vec3 start, engine::Vec3 target, DarkElfAssassin* parent) {
  if (!fieldTr) fieldTr = engine::Scenes().FindObject("EnemyField");
  if (auto* d = directionTr.Get()) d->transform().SetLocalScale({start.x > target.x ? -1.f : 1.f, 1, 1});
  parentScripts = parent;
  startPosition = start;
  targetPosition = target;
  const engine::Vec3 d = target - start;
  // The same duration serves the way out and the way back: a distance of 10 at speed 5 takes 2 s
  // each way.
  moveTime = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / Const::ENEMY_DARKELF_MALE_KNIFE_SPEED;
  transform().SetPosition(start);
  isCatch = false;
  Tint(false);
  engine::GameObject* field = fieldTr.Get();
  transform().SetParent(field ? &field->transform() : nullptr, true);
  // A routine left from an earlier throw would go on writing the position, so it is stopped before
  // the new one starts.
  StopRoutine(routine);
  routine = StartRoutine(IUpdate());
}

engine::Routine DarkElfAssassinKnife::IUpdate() {
  auto dt = [] { return GameManager::Instance().GetDeltaTime(); };
  auto lerp = [](engine::Vec3 a, engine::Vec3 b, float f) { return a + (b - a) * std::clamp(f, 0.f, 1.f); };
  float s = 0;
  while (true) {
    const float f = moveTime > 0 ? s / moveTime : 1.f;
    transform().SetPosition(lerp(startPosition, targetPosition, f));
    if (f >= 1) break;
    co_await engine::NextFrame();
    // Capping s at moveTime makes f reach exactly 1, so the knife stops on the target and not past
    // it.
    s = std::min(s + dt(), moveTime);
  }
  co_await engine::Seconds(kStuckPlain);
  // Red, plain, red, plain: four steps of 0.25 s that, after the 4 plain seconds, make up the 5 s.
  for (int i = 0; i < 4; ++i) {
    Tint(i % 2 == 0);
    co_await engine::Seconds(kBlinkStep);
  }
  Tint(false);
  s = 0;
  bool straight = false;
  engine::Vec2 d{};
  while (true) {
    // The owner is looked up again on each pass, because it may die or vanish between frames.
    DarkElfAssassin* owner = parentScripts.Get();
    if (!straight && owner && !owner->GetEnemyDie()) {
      const float f = moveTime > 0 ? s / moveTime : 1.f;
      const engine::Vec3 p = lerp(targetPosition, startPosition, f);
      transform().SetPosition({p.x, p.y, 0});
      if (f >= 1) {
        owner->GetCatchKnife();
        Reset();
        co_return;
      }
      co_await engine::NextFrame();
      s = std::min(s + dt(), moveTime);
      continue;
    }
    if (!straight) {
      // The change is final: an owner that comes back to life later does not turn the knife round
      // again. The direction is fixed here, from the target towards the start.
      straight = true;
      d = (startPosition - targetPosition).xy().Normalized();
    }
    // Reset, called from Touch at a platform, sets this flag and so ends the flight.
    if (isCatch) co_return;
    transform().Translate(engine::Vec3(d * (Const::ENEMY_DARKELF_MALE_KNIFE_SPEED * dt()), 0));
    co_await engine::NextFrame();
  }
}

void DarkElfAssassinKnife::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other); }
void DarkElfAssassinKnife::OnTriggerStay2D(engine::Collider2D& other) { Touch(other); }

void DarkElfAssassinKnife::Touch(engine::Collider2D& other) {
  if (isCatch) return;
  if (GameManager::Instance().GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  if (CommonPhysics::GetHitPlayer(other)) {
    HitSoundPlay();
    GameManager::Instance().GameOver();
    return;
  }
  DarkElfAssassin* owner = parentScripts.Get();
  // Platforms matter only when the owner is dead or gone; for a living owner the knife passes
  // through them.
  if ((!owner || owner->GetEnemyDie()) && CommonPhysics::GetHitPlat(other)) {
    if (owner) owner->GetCatchKnife();
    HitSoundPlay();
    Reset();
  }
}

void DarkElfAssassinKnife::HitSoundPlay() {
  PlayEnemySound(Const::SOUND_CLIP_COMMON_ARROW_HIT, transform().position());
}

void DarkElfAssassinKnife::Tint(bool red) {
  if (auto* sr = effectSr.Get()) sr->color = red ? engine::Color{1, 0.3f, 0.3f, 1} : engine::Color::White();
}

void DarkElfAssassinKnife::Reset() {
  engine::GameObject* pocket = pocketTr.Get();
  transform().SetParent(pocket ? &pocket->transform() : nullptr, false);
  transform().SetLocalPosition({0, 0, 0});
  isCatch = true;
}

void DarkElfAssassinKnife::Remove() {
  StopRoutine(routine);
  engine::Destroy(gameObject());
}

}  // namespace game
