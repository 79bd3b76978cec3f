#pragma once
// The game's four music tracks, composed here as notes and rendered as
// seamless loops: every note's tail that runs past the end of the loop is
// mixed back in at the start, so the last sample leads into the first.
#include <string>
#include <vector>

namespace sfxgen {

struct Track {
  std::string fileName;          ///< "NN_name.wav": NN is the music id
  std::vector<float> (*make)();  ///< interleaved stereo at kSampleRate, -1..1, one whole loop
};

/// Every track, index = music id (0 menu, 1 catacombs, 2 monsters' forest, 3 prologue).
const std::vector<Track>& Tracks();

}  // namespace sfxgen
