/*
 * Turns the pointer's y so that it counts up from the bottom edge, then hands the drag to the map
 * camera if one is set; on a screen 800 pixels high, y 100 becomes 700.
 */
#include "game/play/MiniMapTouchControl.h"

#include "engine/ui/Canvas.h"
#include "game/play/MiniMapCamera.h"

namespace game {

engine::Vec2 MiniMapTouchControl::ToScreenUp(engine::Vec2 windowPixel) {
  return {windowPixel.x, engine::ui::ScreenSize().y - windowPixel.y};
}

void MiniMapTouchControl::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (MiniMapCamera* cam = miniMapCameraScript.Get()) cam->OnBeginDrag(ToScreenUp(e.position));
}

void MiniMapTouchControl::OnDrag(engine::ui::PointerEventData& e) {
  if (MiniMapCamera* cam = miniMapCameraScript.Get()) cam->OnDrag(ToScreenUp(e.position));
}

void MiniMapTouchControl::OnEndDrag(engine::ui::PointerEventData& e) {
  if (MiniMapCamera* cam = miniMapCameraScript.Get()) cam->OnEndDrag(ToScreenUp(e.position));
}

}  // namespace game
