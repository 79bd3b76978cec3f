#pragma once
// BoxSizeFit: a sliced sprite on a child of a platform (its visible body
// below a facing part, its minimap marker) takes the size and offset of the
// platform's box, so a platform drawn at any size in a map shows at that size.
#include "engine/core/Component.h"

namespace game {

class BoxSizeFit : public engine::Component {
 public:
  const char* TypeName() const override { return "BoxSizeFit"; }

  /// Fits the sprite to the nearest box collider at or above its parent.
  void Start() override;
};

}  // namespace game
