#pragma once
// AudioSystem: the sound device (SDL_mixer) or, headless and on machines
// without one, a silent backend that keeps the same state. Once a frame,
// after LateUpdate, it moves every playing AudioSource's gain and pan to
// where the source and the enabled AudioListener are now.
//
// The device opens on a worker while the first frames are drawn (it can take
// a tenth of a second); the first sound played waits for it.
#include <future>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem : public EngineSystem {
 public:
  struct Options {
    bool headless = false;    ///< no device: the silent backend
    int effectChannels = 31;  ///< channels for effects; one more plays music
  };
  /// Opens the device unless headless; without one it falls back to the
  /// silent backend with one log line. Also registers the clip loaders.
  explicit AudioSystem(const Options& options);
  AudioSystem() : AudioSystem(Options{}) {}
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The system of the running engine, or null when none was added.
  static AudioSystem* Current();

  /// The backend, once the device has opened (waits for it the first time).
  AudioBackend& backend() {
    Ready();
    return *backend_;
  }
  /// True when sound reaches a device (the mixer backend).
  bool hasDevice() {
    Ready();
    return hasDevice_;
  }
  /// Stops every sound at once.
  void StopAll() { backend().StopAll(); }
  /// Holds every playing sound and the music where they are (the window is
  /// minimised), or lets them go on.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  void Render() override;

 private:
  /// Takes the device from the worker once it has opened (or the silent backend).
  void Ready();

  std::future<std::unique_ptr<AudioBackend>> opening_;  // the device opening on a worker
  std::unique_ptr<AudioBackend> backend_;
  int channels_ = 1;
  bool hasDevice_ = false;
  bool paused_ = false;
};

}  // namespace engine
