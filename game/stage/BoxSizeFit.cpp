/*
 * Copies size and offset from the platform's box to a child sprite once at start, so later changes
 * to the box are not followed.
 */
#include "game/stage/BoxSizeFit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BoxSizeFit::Start() {
  engine::Transform* parent = transform().parent();
  auto* sr = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!parent || !sr) return;
  auto* box = parent->gameObject().GetComponentInParent<engine::BoxCollider2D>();
  if (!box) return;
  sr->size = box->size;
  // Only x and y come from the box; the child keeps its own z.
  transform().SetLocalPosition({box->offset.x, box->offset.y, transform().localPosition().z});
}

}  // namespace game
