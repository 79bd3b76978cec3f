#include "game/stage/GrowHorizontalNeedlePlat.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void GrowHorizontalNeedlePlat::Start() {
  if (objDirType == ObjectDirectionType::Left) {
    moveDir = -1;
    if (engine::GameObject* tip = directionTr.Get()) {
      tip->transform().SetLocalScale({-1, 1, 1});
      // The tip starts on the left of the root, as it does on the right.
      const engine::Vec3 p = tip->transform().localPosition();
      tip->transform().SetLocalPosition({-p.x, p.y, p.z});
    }
  }
  GrowingPiece::Start();
}

void GrowHorizontalNeedlePlat::ApplyLength(float w) {
  if (engine::BoxCollider2D* col = growCol.Get()) {
    col->size = {w + 1, col->size.y};
    // The bar runs from the root toward the tip, on whichever side it pushes.
    col->offset = {moveDir * col->size.x * 0.5f, col->offset.y};
  }
  if (engine::SpriteRenderer* sr = growSR.Get()) sr->size = {w + 1, sr->size.y};
  if (engine::GameObject* tip = directionTr.Get())
    tip->transform().SetPosition({defaultPosition.x + moveDir * w, defaultPosition.y, 0});
  if (engine::SpriteRenderer* mini = minimapSR.Get()) {
    const engine::Vec2 drawn = growSR ? growSR->size : engine::Vec2{w + 1, mini->size.y};
    mini->size = drawn;
    mini->transform().SetLocalPosition({-0.5f * drawn.x, 0, 0});
  }
}

void GrowHorizontalNeedlePlat::DumpFields(nlohmann::ordered_json& j) const {
  GrowingPiece::DumpFields(j);
  j["startType"] = startType == GrowHorNeedlePlatStartDirType::Push ? "Push" : "Pull";
  j["targetWidth"] = targetWidth;
  j["width"] = GetLength();
  j["moveDir"] = moveDir;
}

}  // namespace game
