#pragma once
// The two places sound can go: the SDL_mixer device, or nowhere (headless
// runs and machines without a sound device). Both keep the same state, so
// the game behaves the same with and without a speaker.
#include <cstdint>
#include <memory>

namespace engine {

struct AudioClip;

/// One started sound: a channel and the serial of the start that took it,
/// so a channel reused by a later sound does not answer for this one.
struct Voice {
  int channel = -1;
  uint64_t serial = 0;
  bool valid() const { return channel >= 0; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// "mixer" or "null".
  virtual const char* name() const = 0;
  /// Starts `clip` from its beginning on a free effect channel, or on the one
  /// music channel (which stops the music playing there). An invalid voice
  /// when every effect channel is busy or the clip cannot be decoded.
  virtual Voice Play(const AudioClip& clip, bool loop, bool music) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void StopAll() = 0;
  /// True while the sound plays: a looping one until stopped, another one
  /// for its clip's duration in seconds.
  virtual bool IsPlaying(Voice voice) const = 0;
  /// Gain 0..1 and pan -1 (left) .. 1 (right) of a playing sound.
  virtual void SetMix(Voice voice, float gain, float pan) = 0;
  /// Channels for effects (the music channel not counted).
  virtual int effectChannels() const = 0;

 protected:
  static uint64_t NextSerial();
};

/// Opens SDL_mixer with `effectChannels` effect channels and one music
/// channel; null (after one log line) when no device can be opened.
std::unique_ptr<AudioBackend> OpenMixerBackend(int effectChannels);
/// A backend without a device; time is the engine's unscaled time.
std::unique_ptr<AudioBackend> MakeNullAudioBackend(int effectChannels);

}  // namespace engine
