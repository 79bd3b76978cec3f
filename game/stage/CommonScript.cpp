#include "game/stage/CommonScript.h"

#include "engine/ui/EventSystem.h"

namespace game {

bool CommonScript::IsOverUIElement(engine::Vec2 inputPosition) {
  // The same cast the event system makes for a press at that point.
  if (auto* events = engine::ui::EventSystem::current()) return events->IsPointerOverUI(inputPosition);
  return engine::ui::IsPointerOverUI(inputPosition);
}

}  // namespace game
