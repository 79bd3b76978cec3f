#pragma once
// The game's 22 sound effects, in sound id order (0 jump ... 21 button click).
#include <string>
#include <vector>

namespace sfxgen {

struct Effect {
  std::string fileName;          ///< "NN_name.wav": NN is the sound id, so a folder listing is in id order
  std::vector<float> (*make)();  ///< mono samples at kSampleRate, -1..1
};

/// Every effect, index = sound id.
const std::vector<Effect>& Effects();

}  // namespace sfxgen
