#pragma once
// SoundManager: the background music on one looping source and the short
// effects on a fixed pool of twenty positioned sources, so an effect is heard
// from where it happens. Clips are addressed by the ids of Const; both obey
// the sound setting.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Const.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class AudioSource;
class AudioListener;
struct AudioClip;
}  // namespace engine

namespace game {

class SoundManager : public MonoSingleton<SoundManager> {
 public:
  const char* TypeName() const override { return "SoundManager"; }

  /// Volume of the music source, 0..1.
  static constexpr float kBgmVolume = 0.25f;

  /// Sets up once (listener, clips, sources); later calls do nothing.
  void SoundManagerInit();
  /// Makes music `index` current and plays it when sound is on; the music
  /// already playing is not restarted.
  void SetBGMPlay(int index);
  /// Plays effect `index` at (posX, posY) world units, heard fully within
  /// minDistance and not past maxDistance (world units).
  void SetSoundPlay(int index, float posX, float posY, float minDistance, float maxDistance);
  /// Plays interface effect `index` (a button click, a popup sound) without a
  /// position: at full gain wherever the listener is.
  void SetUISoundPlay(int index);
  /// Sound switched on (the current music starts over unless it already
  /// plays) or off (all stops).
  void SetSoundSetting(bool isOn);
  /// Switches the manager's own listener (off while a stage scene hears).
  void SetAudioListenerEnable(bool isEnable);

  /// The effect pool's search: the first source not busy from `lastIndex` to
  /// the end, else from 0 again; -1 when all are busy. `lastIndex` past the
  /// end counts as 0.
  static int FindFreeSource(const std::vector<bool>& busy, int lastIndex);

  int GetCurrentBGMIndex() const { return currentBGMIndex; }
  int GetLastSoundIndex() const { return lastSoundIndex; }
  engine::AudioSource* GetBgmSource() const { return bgmSource.Get(); }
  const std::vector<engine::Ref<engine::AudioSource>>& GetSoundSources() const { return soundSources; }

 private:
  /// Plays effect `index` on a free pool source: positioned at `at` (world
  /// units) or, without it, flat.
  void PlayEffect(int index, std::optional<engine::Vec2> at, float minDistance, float maxDistance);

  bool isSoundInit = false;
  std::shared_ptr<engine::AudioClip> currentBgm;
  engine::Ref<engine::AudioSource> bgmSource;
  std::vector<engine::Ref<engine::AudioSource>> soundSources;
  std::vector<std::shared_ptr<engine::AudioClip>> soundClips;
  std::vector<std::shared_ptr<engine::AudioClip>> bgmClips;
  int lastSoundIndex = 0;
  int currentBGMIndex = -1;
  engine::Ref<engine::AudioListener> audioListener;
};

}  // namespace game
