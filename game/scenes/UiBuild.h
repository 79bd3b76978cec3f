#pragma once
// Small helpers the scene builders use to lay out their canvases in code.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::uibuild {

/// Canvas width in canvas units (the scaler's reference width).
inline constexpr float kCanvasWidth = engine::ui::kReferenceWidth;

/// A root object with a screen canvas drawn at `sortingOrder`.
engine::GameObject& CanvasRoot(engine::Scene& scene, const std::string& name, int sortingOrder);
/// A child element placed by anchors, pivot, position and size (canvas units).
engine::GameObject& Element(const std::string& name, engine::GameObject& parent, engine::Vec2 anchorMin,
                            engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);
/// An element stretched over its whole parent.
engine::GameObject& Stretched(const std::string& name, engine::GameObject& parent);
/// A plain coloured rectangle.
engine::ui::Image& Fill(engine::GameObject& go, engine::Color color, bool raycastTarget = false);
/// A label.
engine::ui::Text& Label(engine::GameObject& go, const std::string& text, int fontSize, engine::Color color,
                        engine::ui::TextAnchor alignment);

}  // namespace game::uibuild
