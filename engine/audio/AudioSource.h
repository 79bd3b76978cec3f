#pragma once
// AudioSource: plays a clip from where its object is. The gain heard is the
// volume times the roll-off between minDistance and maxDistance from the
// enabled AudioListener, blended by spatialBlend; the pan follows the
// horizontal offset to the listener. Music is the one looping source on the
// music channel.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SpatialMix.h"
#include "engine/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;
  const char* TypeName() const override { return "AudioSource"; }

  std::shared_ptr<AudioClip> clip;  ///< what Play starts
  bool loop = false;                ///< start over at the end until stopped
  float volume = 1;                 ///< 0..1
  bool mute = false;                ///< keeps playing, heard at gain 0
  float minDistance = 1;            ///< world units: full volume at or inside
  float maxDistance = 500;          ///< world units: silent at or past
  float spatialBlend = 0;           ///< 0 flat .. 1 fully positioned
  bool playOnAwake = true;          ///< plays the clip each time it becomes enabled

  /// Starts the clip from its beginning (stopping what this source played).
  void Play();
  /// Stops at once; nothing when not playing.
  void Stop();
  /// True until a one-shot clip's duration (seconds) has passed or Stop.
  bool isPlaying() const;
  /// The gain (0..1) and pan (-1..1) applied last.
  SpatialMix mix() const { return mix_; }
  /// Recomputes gain and pan from the positions now (the audio system does
  /// this once a frame while playing).
  void UpdateMix();

  /// Every source that exists (for the audio system's frame update).
  static const std::vector<AudioSource*>& All();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool musicChannel_ = false;

 private:
  Voice voice_;
  SpatialMix mix_;
};

/// Music: one looping, unpositioned source on the dedicated music channel;
/// starting one Music stops the music that played before.
class Music : public AudioSource {
 public:
  Music();
  const char* TypeName() const override { return "Music"; }
};

}  // namespace engine
