/*
 * Wraps the creation of canvas objects so that builders place and style them in one call.
 * Stretched goes through Element, while Fill and Label add a graphic to an object that already
 * exists and return it for further changes.
 */
#include "game/scenes/UiBuild.h"

namespace game::uibuild {

using engine::Vec2;

engine::GameObject& CanvasRoot(engine::Scene& scene, const std::string& name, int sortingOrder) {
  engine::GameObject& root = engine::GameObject::CreateIn(scene, name);
  root.AddComponent<engine::ui::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  root.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
  return root;
}

// Where the two anchors differ on an axis, size is added to the span between them: -80 on a
// full-width element makes it 80 units narrower than its parent.
engine::GameObject& Element(const std::string& name, engine::GameObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                            Vec2 pivot, Vec2 position, Vec2 size) {
  engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
  go.AddComponent<engine::ui::RectTransform>().Set(anchorMin, anchorMax, pivot, position, size);
  return go;
}

engine::GameObject& Stretched(const std::string& name, engine::GameObject& parent) {
  return Element(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::ui::Image& Fill(engine::GameObject& go, engine::Color color, bool raycastTarget) {
  auto& image = go.AddComponent<engine::ui::Image>();
  image.color = color;
  image.raycastTarget = raycastTarget;
  return image;
}

engine::ui::Text& Label(engine::GameObject& go, const std::string& text, int fontSize, engine::Color color,
                        engine::ui::TextAnchor alignment) {
  auto& label = go.AddComponent<engine::ui::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
  // Keeps a label from catching presses meant for the button it lies on.
  label.raycastTarget = false;
  return label;
}

}  // namespace game::uibuild
