#pragma once
// The short looping clips of the other-games popup, one per game of the
// studio (this game's own included), drawn frame by frame in code.
#include <string>
#include <vector>

#include "Canvas.h"

namespace clipgen {

struct Clip {
  std::string fileName;                   ///< written below OtherGameMovie/
  void (*draw)(Canvas& canvas, float t);  ///< draws the frame at loop phase t in 0..1
};

/// Every clip; each loops seamlessly (the frame at t = 1 equals t = 0).
const std::vector<Clip>& Clips();

constexpr int kClipWidth = 360;   ///< GIF pixels
constexpr int kClipHeight = 240;  ///< GIF pixels
constexpr int kClipFrames = 48;
constexpr int kClipFrameDelay = 8;  ///< centiseconds per frame

}  // namespace clipgen
