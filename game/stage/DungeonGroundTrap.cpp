/*
 * Places a ground trap at random, then takes it through one firing: a player's contact starts a
 * delay, and the end of the delay brings out the deadly part. Awake hides that part, picks the
 * decorations and reads the guide's points to choose a position. OnTriggerStay2D sets isPush and
 * starts ITrapDelay, which sets isSpring when it is done. isPush is cleared only in Awake, so
 * later contacts do nothing.
 */
#include "game/stage/DungeonGroundTrap.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameManager.h"
#include "game/services/SoundManager.h"
#include "game/stage/MovingGuide.h"
#include "game/stage/StageTags.h"

namespace game {

namespace {

// The upper bound is left out of the draw: (0, 5) gives 0 to 4, and (0, size) always gives a valid
// index.
int RandomInt(int minInclusive, int maxExclusive) {
  return engine::Engine::Get().random().Range(minInclusive, maxExclusive);
}

void Play(int id, engine::Vec3 p) {
  SoundManager::Instance().SetSoundPlay(id, p.x, p.y, Const::SOUND_SOURCE_MIN_DISTANCE,
                                        Const::SOUND_SOURCE_MAX_DISTANCE);
}

}  // namespace

bool DungeonGroundTrap::RangeX(const std::vector<engine::Vec3>& pts, float inner, int k, float& x) {
  if (pts.empty()) return false;
  float lo = pts[0].x, hi = pts[0].x;
  for (const engine::Vec3& p : pts) {
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  // The margins are taken off both ends. Points from x = 2 to x = 10 with a margin of 1 leave 3 to
  // 9, and k = 3 then gives 3 + 6 * 0.25 * 3 = 7.5; k = 0 and k = 4 give the two ends.
  lo += inner;
  hi -= inner;
  // Margins that meet exactly still leave one usable place, so only a true crossing fails. `x` is
  // not written on failure.
  if (lo > hi) return false;
  x = lo == hi ? lo : lo + (hi - lo) * 0.25f * float(k);
  return true;
}

void DungeonGroundTrap::Awake() {
  objType = ObjectType::EventObject;
  StageObject::Awake();
  Decorate();
  if (!col) col = engine::Ref<engine::BoxCollider2D>(gameObject().GetComponent<engine::BoxCollider2D>());
  isPush = false;
  if (engine::GameObject* d = deathPart.Get()) d->SetActive(false);
  Place();
}

void DungeonGroundTrap::Decorate() {
  // Each decoration shows by an even chance, and at least one always shows.
  bool any = false;
  for (auto& img : frontImgs)
    if (engine::GameObject* go = img.Get()) {
      // The draw runs from 0 to 99, so 0 to 49 hides the piece and 50 to 99 shows it.
      const bool hide = RandomInt(0, 100) < 50;
      go->SetActive(!hide);
      any = any || !hide;
    }
  if (!any && !frontImgs.empty())
    if (engine::GameObject* go = frontImgs[size_t(RandomInt(0, int(frontImgs.size())))].Get()) go->SetActive(true);
}

void DungeonGroundTrap::Place() {
  const MovingGuide* guide = positionGuide.Get();
  // Without a guide, or with a guide that has no points, the trap stays where the map put it.
  if (!guide) return;
  points = guide->GetPointPositions();
  if (points.empty()) return;
  if (positionType == DungeonTrapPositionType::Point) {
    const engine::Vec3 p = points[size_t(RandomInt(0, int(points.size())))];
    transform().SetPosition({p.x, p.y, 0});
    return;
  }
  // A single point leaves no stretch to choose from, so the trap goes right there and the margins
  // are not applied.
  if (points.size() == 1) {
    transform().SetPosition({points[0].x, points[0].y, 0});
    return;
  }
  float x = 0;
  if (!RangeX(points, innerOffsetX, RandomInt(0, 5), x)) {
    gameObject().SetActive(false);  // no room between the margins: out for this attempt
    return;
  }
  // The height comes from the first point alone, so a Range trap stays level even if the other
  // points lie higher or lower.
  transform().SetPosition({x, points[0].y, 0});
}

void DungeonGroundTrap::Remove() {
  StopRoutine(routine);
  StageObject::Remove();
}

void DungeonGroundTrap::ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) {
  (void)isEyesight;
  objDirType = dirType;
  // A scale of -1 in x mirrors the child to face left; the trap's own transform is not touched.
  if (engine::GameObject* d = directionTr.Get())
    d->transform().SetLocalScale({dirType == ObjectDirectionType::Left ? -1.f : 1.f, 1, 1});
}

void DungeonGroundTrap::OnTriggerStay2D(engine::Collider2D& other) {
  if (isPush || !IsAnyPlayerCollider(other)) return;
  // Returning before isPush is set keeps the trap armed: a hero who already stands on it when play
  // begins fires it at the next stay contact.
  if (GameManager::Instance().GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  isPush = true;
  if (engine::Animator* a = anim.Get()) a->SetTrigger("TriggerTrapStart");
  Play(Const::SOUND_CLIP_COMMON_TRAP_HIT, transform().position());
  StopRoutine(routine);
  // The handle is kept so that Remove can end the wait; otherwise the routine could go on to use a
  // trap that has been removed.
  routine = StartRoutine(ITrapDelay());
}

engine::Routine DungeonGroundTrap::ITrapDelay() {
  co_await engine::Seconds(delayTime);
  Play(Const::SOUND_CLIP_COMMON_WOOD_TRAP_ON, transform().position());
  if (engine::Animator* a = anim.Get()) a->SetTrigger("TriggerTrapOn");
  if (engine::GameObject* d = deathPart.Get()) {
    // The part is switched on before the overlap query, so its collider is already active when the
    // sleeping bodies are woken.
    d->SetActive(true);
    // A hero standing still over the trap is at rest in the physics world;
    // wake what lies in the stakes' reach so they meet it at once.
    if (auto* box = d->GetComponent<engine::BoxCollider2D>()) {
      const engine::Vec3 p = d->transform().position();
      // The query can return colliders that have no rigid body; those are passed over, as there is
      // nothing to wake.
      for (engine::Collider2D* c :
           engine::Physics2D::OverlapBoxAll({p.x + box->offset.x, p.y + box->offset.y}, box->size, 0))
        if (engine::Rigidbody2D* rb = c ? c->attachedRigidbody() : nullptr) rb->WakeUp();
    }
  }
  isSpring = true;
}

void DungeonGroundTrap::DumpFields(nlohmann::ordered_json& j) const {
  j["positionType"] = positionType == DungeonTrapPositionType::Range ? "Range" : "Point";
  j["isPush"] = isPush;
  j["isSpring"] = isSpring;
}

}  // namespace game
