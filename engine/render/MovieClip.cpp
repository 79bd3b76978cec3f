/*
 * Turns an animated GIF into textures with matching display times, and picks the frame due at a
 * given moment. LoadMovieClip hands the GIF loader to Resources on its first call, then asks
 * Resources for the clip. FrameAt walks the delays in step with the frames, so the two lists must
 * stay the same length.
 */
#include "engine/render/MovieClip.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

// GIF frames without a usable delay are shown for a tenth of a second, as
// browsers do.
constexpr float kDefaultFrameDelay = 0.1f;

std::shared_ptr<MovieClip> LoadGif(const std::string& file, const std::string& path) {
  IMG_Animation* anim = IMG_LoadAnimation(file.c_str());
  if (!anim) {
    LOG_ERROR("clip '%s' is not a readable animation: %s", file.c_str(), IMG_GetError());
    return nullptr;
  }
  auto clip = std::make_shared<MovieClip>();
  clip->name = path;
  clip->width = anim->w;
  clip->height = anim->h;
  for (int i = 0; i < anim->count; ++i) {
    auto texture = Texture::FromSurface(anim->frames[i], path + "#" + std::to_string(i));
    // Skipping before either push keeps frames and delays paired; later textures still carry their
    // index in the GIF in their name.
    if (!texture) continue;
    clip->frames.push_back(std::move(texture));
    int ms = anim->delays ? anim->delays[i] : 0;
    // A delay of 10 ms becomes 0.1 s, while 20 ms stays 0.02 s.
    clip->delays.push_back(ms > 10 ? float(ms) / 1000.f : kDefaultFrameDelay);
  }
  IMG_FreeAnimation(anim);
  if (clip->frames.empty()) {
    LOG_ERROR("clip '%s' has no frames that could be uploaded", file.c_str());
    return nullptr;
  }
  return clip;
}

}  // namespace

float MovieClip::Length() const {
  float total = 0;
  for (float d : delays) total += d;
  return total;
}

int MovieClip::FrameAt(float seconds, bool loop) const {
  if (frames.empty()) return -1;
  float length = Length();
  if (length <= 0) return 0;
  if (seconds < 0) seconds = 0;
  if (loop) {
    seconds = std::fmod(seconds, length);
  } else if (seconds >= length) {
    return int(frames.size()) - 1;
  }
  // With delays 0.1 and 0.2, a time of 0.25 leaves 0.15 after frame 0, which is below 0.2, so
  // frame 1 is returned.
  for (size_t i = 0; i < delays.size(); ++i) {
    if (seconds < delays[i]) return int(i);
    seconds -= delays[i];
  }
  // Rounding in the subtractions can carry the time past the last delay; the last frame then
  // holds.
  return int(frames.size()) - 1;
}

std::shared_ptr<MovieClip> LoadMovieClip(const std::string& resourcePath) {
  static bool registered = false;
  if (!registered) {
    Resources::RegisterLoader<MovieClip>({".gif"}, &LoadGif);
    registered = true;
  }
  return Resources::Load<MovieClip>(resourcePath);
}

}  // namespace engine
