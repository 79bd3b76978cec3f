/*
 * Moves a UI rectangle sideways each frame at a steady rate and puts it back at its start once it
 * has passed the end, leaving y alone.
 */
#include "game/menu/MainCloudMove.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

namespace game {

void MainCloudMove::Awake() {
  if (!myRt) myRt = gameObject().GetComponent<engine::ui::RectTransform>();
}

void MainCloudMove::Update() {
  engine::ui::RectTransform* rt = myRt.Get();
  if (!rt || moveSpeed == 0) return;
  engine::Vec2 p = rt->anchoredPosition();
  // The side tested follows the sign of the speed: at -11 with an end of -520, x = -521 has
  // passed.
  bool passed = moveSpeed < 0 ? p.x < endPositionX : p.x > endPositionX;
  if (passed) {
    rt->SetAnchoredPosition({startPositionX, p.y});
    return;
  }
  rt->SetAnchoredPosition({p.x + moveSpeed * GameManager::Instance().GetDeltaTime(), p.y});
}

}  // namespace game
