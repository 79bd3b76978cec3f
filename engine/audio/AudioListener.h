#pragma once
// AudioListener: the ears, usually on the camera. Of all listeners that are
// active and enabled, the first one made is the one that hears; switch
// listeners with SetEnabled.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioListener : public Component {
 public:
  AudioListener();
  ~AudioListener() override;
  const char* TypeName() const override { return "AudioListener"; }

  /// The listener that hears, or null when none is active and enabled.
  static AudioListener* Active();
  /// Where the active listener is (world units), if there is one.
  static std::optional<Vec2> ActivePosition();
};

}  // namespace engine
