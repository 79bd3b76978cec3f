/*
 * Plays music on one looping source and effects on a fixed pool, both created as children of the
 * manager. Set-up runs on first use, since the public calls that need sources trigger it
 * themselves. Both kinds of sound check the game's sound setting before playing; music chosen
 * while sound is off is remembered and starts when the setting is switched on. Effects share a
 * search position, so each search begins at the source used last.
 */
#include "game/services/SoundManager.h"

#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
const std::vector<std::string> kClipExtensions = {".wav", ".ogg"};

// A clip's id is its position in the folder listing, so adding or renaming files can shift the
// ids.
std::vector<std::shared_ptr<engine::AudioClip>> LoadFolder(const char* folder) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  // The result is stored unchecked to keep positions in step with the listing; the play methods
  // test for null before using a clip.
  for (const std::string& path : engine::Resources::List(folder, kClipExtensions))
    clips.push_back(engine::Resources::Load<engine::AudioClip>(path));
  if (clips.empty()) LOG_WARN("sound: the folder '%s' holds no clips", folder);
  return clips;
}

void Trace(const char* ev, nlohmann::ordered_json fields) {
  if (auto* e = engine::Engine::TryGet()) e->trace().Emit(ev, std::move(fields));
}
}  // namespace

void SoundManager::SoundManagerInit() {
  // The flag makes repeated calls cheap and keeps the sources from being created twice.
  if (isSoundInit) return;
  isSoundInit = true;
  if (!audioListener) audioListener = &gameObject().AddComponent<engine::AudioListener>();
  // The loaders must be registered before the first clip is loaded below.
  engine::RegisterAudioLoaders();
  bgmClips = LoadFolder("BGM");
  soundClips = LoadFolder("Sound");

  engine::GameObject& bgm = engine::GameObject::Create("bgm_source", &transform());
  engine::Music& music = bgm.AddComponent<engine::Music>();
  music.playOnAwake = false;
  music.loop = true;
  music.volume = kBgmVolume;
  bgmSource = &music;

  soundSources.clear();
  for (int i = 0; i < Const::SOUND_SOURCE_MAX_COUNT; ++i) {
    engine::GameObject& go = engine::GameObject::Create("sound_source_" + std::to_string(i), &transform());
    auto& source = go.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = false;
    source.minDistance = Const::SOUND_SOURCE_MIN_DISTANCE;
    source.maxDistance = Const::SOUND_SOURCE_MAX_DISTANCE;
    // Only a starting value: PlayEffect sets the blend and both distances again for each effect.
    source.spatialBlend = 1;
    soundSources.emplace_back(&source);
  }
}

void SoundManager::SetBGMPlay(int index) {
  SoundManagerInit();
  // The bounds are tested before the element is read, so a bad id leaves the current music and its
  // index untouched.
  if (index < 0 || index >= int(bgmClips.size()) || !bgmClips[size_t(index)]) {
    LOG_WARN("sound: music %d is not in the folder 'BGM' (%d clips); the music is left as it is", index,
             int(bgmClips.size()));
    return;
  }
  engine::AudioSource* source = bgmSource.Get();
  if (!source) return;
  if (GameManager::Instance().GetGameSound()) {
    if (source->isPlaying()) {
      // Asking again for the playing music, as when a screen reopens, must not restart it. The
      // index alone is not enough: a stopped source with the same index does play again.
      if (index == currentBGMIndex) return;  // the music goes on
      source->Stop();
    }
    currentBGMIndex = index;
    currentBgm = bgmClips[size_t(index)];
    source->clip = currentBgm;
    source->Play();
    Trace("music", {{"id", index}});
  } else {
    // With sound off the choice is only stored; SetSoundSetting starts it from currentBgm later.
    currentBGMIndex = index;
    currentBgm = bgmClips[size_t(index)];
    source->clip = currentBgm;
  }
}

void SoundManager::SetSoundSetting(bool isOn) {
  SoundManagerInit();
  engine::AudioSource* music = bgmSource.Get();
  if (isOn) {
    // Only a switch from off starts the music over; a settings change that
    // leaves sound on (the vibration switch) lets it go on.
    if (music && currentBgm && !music->isPlaying()) {
      music->clip = currentBgm;
      music->Play();
      Trace("music", {{"id", currentBGMIndex}});
    }
    return;
  }
  // Stopping keeps currentBgm and its index, so switching sound on again can start the same music.
  if (music) music->Stop();
  for (auto& s : soundSources)
    if (engine::AudioSource* source = s.Get()) source->Stop();
}

// The search starts at lastIndex itself, not after it, so a source that has finished is reused at
// once. With sources 0, 2 and 3 busy and lastIndex 2, the first loop finds nothing and the second
// returns 1.
int SoundManager::FindFreeSource(const std::vector<bool>& busy, int lastIndex) {
  const int count = int(busy.size());
  if (lastIndex < 0 || lastIndex >= count) lastIndex = 0;
  for (int i = lastIndex; i < count; ++i)
    if (!busy[size_t(i)]) return i;
  for (int i = 0; i < count; ++i)
    if (!busy[size_t(i)]) return i;
  return -1;
}

void SoundManager::SetSoundPlay(int index, float posX, float posY, float minDistance, float maxDistance) {
  PlayEffect(index, engine::Vec2{posX, posY}, minDistance, maxDistance);
}

void SoundManager::SetUISoundPlay(int index) {
  PlayEffect(index, std::nullopt, Const::SOUND_SOURCE_MIN_DISTANCE, Const::SOUND_SOURCE_MAX_DISTANCE);
}

void SoundManager::PlayEffect(int index, std::optional<engine::Vec2> at, float minDistance, float maxDistance) {
  // Tested before the set-up, so an effect requested with sound off loads no clips.
  if (!GameManager::Instance().GetGameSound()) return;
  SoundManagerInit();
  if (index < 0 || index >= int(soundClips.size()) || !soundClips[size_t(index)]) {
    LOG_WARN("sound: effect %d is not in the folder 'Sound' (%d clips); not played", index, int(soundClips.size()));
    return;
  }
  // Entries start as busy, so a source that no longer exists is never chosen. This is what allows
  // the chosen reference to be dereferenced below without a null test.
  std::vector<bool> busy(soundSources.size(), true);
  for (size_t i = 0; i < soundSources.size(); ++i)
    if (engine::AudioSource* s = soundSources[i].Get()) busy[i] = s->isPlaying();
  if (lastSoundIndex >= int(soundSources.size())) lastSoundIndex = 0;
  int free = FindFreeSource(busy, lastSoundIndex);
  if (free < 0) {
    // Every source is busy: the new effect is dropped rather than waiting.
    lastSoundIndex = 0;
    return;
  }
  engine::AudioSource& source = *soundSources[size_t(free)].Get();
  source.clip = soundClips[size_t(index)];
  // A stage sound is heard from where it happens; an interface sound is
  // heard flat and in full wherever the listener is.
  source.spatialBlend = at ? 1.f : 0.f;
  // An unpositioned effect leaves the source where its last use put it, which does not matter at
  // blend 0.
  if (at) source.transform().SetPosition({at->x, at->y, 0});
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  source.Play();
  lastSoundIndex = free;
  nlohmann::ordered_json fields{{"id", index}};
  if (at) {
    fields["x"] = at->x;
    fields["y"] = at->y;
  } else {
    fields["ui"] = true;
  }
  // Read after the blend, position and distances are set, so the trace describes this effect and
  // not the source's previous one.
  fields["gain"] = source.mix().gain;
  Trace("sound", std::move(fields));
}

void SoundManager::SetAudioListenerEnable(bool isEnable) {
  SoundManagerInit();
  if (engine::AudioListener* listener = audioListener.Get()) listener->SetEnabled(isEnable);
}

}  // namespace game
