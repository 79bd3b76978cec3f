#pragma once
// MovieClip: the frames of an animated GIF as textures, with the time each
// frame stays on screen. The game's short looping video clips (the
// other-games popup) are stored this way and played by a video player that
// swaps the frames on a RawImage.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct MovieClip {
  std::string name;
  std::vector<std::shared_ptr<Texture>> frames;
  std::vector<float> delays;  ///< seconds each frame is shown, one per frame
  int width = 0;              ///< pixels
  int height = 0;             ///< pixels

  /// Seconds of one pass through every frame.
  float Length() const;
  /// The frame shown `seconds` after the start (looping when `loop`, else
  /// holding the last frame); -1 for a clip without frames.
  int FrameAt(float seconds, bool loop) const;
};

/// Loads (or returns the cached) clip at a resource path ("OtherGameMovie/
/// kite_courier", a ".gif" file); needs the open render device. Null with a
/// log line naming the path when it is missing or unreadable.
std::shared_ptr<MovieClip> LoadMovieClip(const std::string& resourcePath);

}  // namespace engine
