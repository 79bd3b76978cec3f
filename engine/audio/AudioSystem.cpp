#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
AudioSystem* gCurrent = nullptr;
}

AudioSystem::AudioSystem(const Options& options) {
  RegisterAudioLoaders();
  int channels = std::max(options.effectChannels, 1);
  if (!options.headless) backend_ = OpenMixerBackend(channels);
  hasDevice_ = backend_ != nullptr;
  if (!backend_) backend_ = MakeNullAudioBackend(channels);
  if (gCurrent) LOG_WARN("audio: a second audio system replaces the first");
  gCurrent = this;
}

AudioSystem::~AudioSystem() {
  backend_->StopAll();
  if (gCurrent == this) gCurrent = nullptr;
}

AudioSystem* AudioSystem::Current() { return gCurrent; }

void AudioSystem::Render() {
  for (AudioSource* source : AudioSource::All())
    if (source->isPlaying()) source->UpdateMix();
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  // The silent backend keeps time by the engine's clock, which stops too.
  if (!hasDevice_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace engine
