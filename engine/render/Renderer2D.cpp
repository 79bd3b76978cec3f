/*
 * Resolves a sorting layer's name to its index once, when it is set, so sorting compares a stored
 * number.
 */
#include "engine/render/Renderer2D.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

void Renderer2D::SetSortingLayerName(const std::string& name) {
  const auto& layers = Layers::sortingLayers();
  if (std::find(layers.begin(), layers.end(), name) == layers.end()) {
    LOG_WARN("sorting layer '%s' is not defined in the project settings; drawn in 'Default'", name.c_str());
    // The stored name changes too, so name and index keep naming the same layer.
    sortingLayerName_ = "Default";
    sortingLayerIndex_ = Layers::SortingLayerIndex("Default");
    return;
  }
  sortingLayerName_ = name;
  sortingLayerIndex_ = Layers::SortingLayerIndex(name);
}

}  // namespace engine
