#include "game/stage/ObjectResetArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/stage/StageTags.h"

namespace game {

void ObjectResetArea::Awake() {
  objType = ObjectType::Guide;
  StageObject::Awake();
  col = gameObject().GetComponent<engine::BoxCollider2D>();
  sr = gameObject().GetComponent<engine::SpriteRenderer>();
}

void ObjectResetArea::Start() {
  engine::BoxCollider2D* c = col.Get();
  engine::SpriteRenderer* r = sr.Get();
  if (!c || !r) return;
  engine::Vec2 size = r->DrawnSize();
  c->size = size;
  // The box covers exactly what is drawn: the sprite sits on its pivot, so a
  // pivot at the lower-left corner puts the box half its size up and right,
  // and a centred pivot leaves it centred.
  engine::Vec2 pivot = r->sprite ? r->sprite->pivot : engine::Vec2{0, 0};
  c->offset = {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
}

void ObjectResetArea::OnAreaHit(engine::Collider2D& other) {
  GameManager& gm = GameManager::Instance();
  if (gm.GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  if (CommonPhysics::GetHitDeathObject(other)) {
    // Only the deadly body's own stage object is sent back: a deadly child
    // of a platform (a row of needles) must not switch the platform off, and
    // a deadly body without a stage object of its own is left alone.
    if (StageObject* target = other.gameObject().GetComponent<StageObject>())
      target->TriggerEvent(TriggerEventType::ResetPosition);
  } else if (IsAnyPlayerCollider(other)) {
    gm.GameOver();
  }
}

}  // namespace game
