/*
 * Owns the audio backend and opens the device on a worker, so construction does not wait. Ready
 * collects the result when backend() or hasDevice() is first called, blocking if need be, while
 * Render only peeks and skips the frame.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <chrono>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
AudioSystem* gCurrent = nullptr;
}

AudioSystem::AudioSystem(const Options& options) {
  RegisterAudioLoaders();
  channels_ = std::max(options.effectChannels, 1);
  if (!options.headless)
    opening_ = std::async(std::launch::async, [channels = channels_] { return OpenMixerBackend(channels); });
  else
    backend_ = MakeNullAudioBackend(channels_);
  if (gCurrent) LOG_WARN("audio: a second audio system replaces the first");
  gCurrent = this;
}

AudioSystem::~AudioSystem() {
  // Waits for a device that is still opening, so its backend is collected before it is destroyed.
  backend().StopAll();
  if (gCurrent == this) gCurrent = nullptr;
}

void AudioSystem::Ready() {
  // get() empties the future, so the code below runs once and later calls return here.
  if (!opening_.valid()) return;
  backend_ = opening_.get();
  hasDevice_ = backend_ != nullptr;
  if (!backend_) backend_ = MakeNullAudioBackend(channels_);
}

AudioSystem* AudioSystem::Current() { return gCurrent; }

void AudioSystem::Render() {
  // Nothing plays before the device is open: a frame does not wait for it.
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  for (AudioSource* source : AudioSource::All())
    if (source->isPlaying()) source->UpdateMix();
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  // The silent backend keeps time by the engine's clock, which stops too.
  if (!hasDevice()) return;
  if (paused) {
    // -1 means every effect channel; the music stream is not among them and needs its own call.
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace engine
