#pragma once
// Renderer2D: base of everything a world camera draws. Cameras draw the
// renderers on their culling layers ordered by sorting layer, then sorting
// order, then distance (higher z first: farther away).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderContext;

class Renderer2D : public Component {
 public:
  const char* TypeName() const override { return "Renderer2D"; }
  /// Sorting layer by name (project settings); unknown names draw in "Default".
  void SetSortingLayerName(const std::string& name);
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  int sortingLayerIndex() const { return sortingLayerIndex_; }
  int sortingOrder = 0;
  /// Draws with the camera's world-to-canvas map held by `ctx`.
  virtual void Draw(RenderContext& ctx) = 0;
  /// World-space bounds for culling; an empty rect means "always draw".
  virtual Rect WorldBounds() const { return {}; }

 private:
  std::string sortingLayerName_ = "Default";
  int sortingLayerIndex_ = 0;
};

}  // namespace engine
