#pragma once
// The walk over the canvases shared by drawing and pointer raycasts, so both
// agree on order, clipping, group alpha and what is active.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;
class Graphic;

/// One graphic met by the walk.
struct GraphicVisit {
  Graphic& graphic;
  const UiLayout& layout;
  float alpha;          ///< product of the CanvasGroup alphas above, 0..1
  const Rect* clip;     ///< canvas units, y up, origin bottom left; null: none
  bool visible;         ///< false for the hidden graphic of a Mask
  bool blocksRaycasts;  ///< false below a CanvasGroup that lets events through
};

/// Root canvases of every loaded scene in drawing order (bottom first).
std::vector<Canvas*> CanvasesInDrawOrder();
/// Visits every enabled graphic of an active canvas in drawing order.
void WalkCanvas(Canvas& canvas, const std::function<void(const GraphicVisit&)>& visit);

}  // namespace engine::ui
