/*
 * Fits a growing column's collider, sprite, top and minimap image to one length, so that they
 * change together.
 */
#include "game/stage/GrowFlat.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void GrowFlat::ApplyLength(float h) {
  if (engine::BoxCollider2D* col = growCol.Get()) {
    // 0.6 of the column stays below its foot, in the ground.
    col->size = {col->size.x, h + 1 + 0.6f};
    // Uses the size just set. At h = 3 the size is 4.6 and the offset 1.7, so the box spans -0.6
    // to 4.
    col->offset = {col->offset.x, col->size.y * 0.5f - 0.6f};
  }
  if (engine::SpriteRenderer* sr = growSR.Get()) sr->size = {sr->size.x, h + 1};
  if (engine::GameObject* top = directionTr.Get())
    top->transform().SetPosition({defaultPosition.x, defaultPosition.y + h, 0});
  if (engine::SpriteRenderer* mini = minimapSR.Get()) {
    // Needs growSR resized first; without it, the minimap image keeps its own width.
    const engine::Vec2 drawn = growSR ? growSR->size : engine::Vec2{mini->size.x, h + 1};
    mini->size = drawn;
    mini->transform().SetLocalPosition({0, -0.5f * drawn.y, 0});
  }
}

void GrowFlat::DumpFields(nlohmann::ordered_json& j) const {
  GrowingPiece::DumpFields(j);
  j["startType"] = startType == GrowFlatStartType::Up ? "Up" : "Down";
  j["targetHeight"] = targetHeight;
  j["height"] = GetLength();
}

}  // namespace game
