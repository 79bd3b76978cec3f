#pragma once
// MiniMapTouchControl: the drag surface over the minimap window. It hands
// the drag's begin, moves and end to the map camera, with the pointer in
// screen pixels counted up from the bottom of the screen (so a finger
// moving up the screen is a positive move).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace game {

class MiniMapCamera;

class MiniMapTouchControl : public engine::Component,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IEndDragHandler {
 public:
  const char* TypeName() const override { return "MiniMapTouchControl"; }

  /// A window pixel (top-left origin, y down) as a screen pixel with y up from the bottom.
  static engine::Vec2 ToScreenUp(engine::Vec2 windowPixel);

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  engine::Ref<MiniMapCamera> miniMapCameraScript;  ///< the map camera it drives
};

}  // namespace game
