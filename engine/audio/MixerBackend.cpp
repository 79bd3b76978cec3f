// The SDL_mixer backend: effects are decoded once per file and kept until
// the device closes, each on one of the effect channels. Music streams from
// its file as it plays (SDL_mixer's music stream): a few minutes of music is
// neither decoded and converted to the device's rate in one frame before it
// starts, nor kept in memory whole. Channel 0 stays reserved for the music's
// voice, so voices and serials work alike for both.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMusicChannel = 0;

class MixerBackend final : public AudioBackend {
 public:
  explicit MixerBackend(int effectChannels) : serials_(size_t(effectChannels) + 1, 0) {
    Mix_AllocateChannels(effectChannels + 1);
    Mix_ReserveChannels(1);
  }
  ~MixerBackend() override {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, music] : music_)
      if (music) Mix_FreeMusic(music);
    for (auto& [file, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* name() const override { return "mixer"; }

  Voice Play(const AudioClip& clip, bool loop, bool music) override {
    if (music) {
      Mix_Music* stream = Music(clip);
      if (!stream || Mix_PlayMusic(stream, loop ? -1 : 0) != 0) return {};
      serials_[kMusicChannel] = NextSerial();
      return {kMusicChannel, serials_[kMusicChannel]};
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return {};
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return {};
    serials_[size_t(channel)] = NextSerial();
    return {channel, serials_[size_t(channel)]};
  }
  void Stop(Voice v) override {
    if (!Owns(v)) return;
    if (v.channel == kMusicChannel)
      Mix_HaltMusic();
    else
      Mix_HaltChannel(v.channel);
  }
  void StopAll() override {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
  }
  bool IsPlaying(Voice v) const override {
    if (!Owns(v)) return false;
    return v.channel == kMusicChannel ? Mix_PlayingMusic() != 0 : Mix_Playing(v.channel) != 0;
  }
  void SetMix(Voice v, float gain, float pan) override {
    if (!Owns(v)) return;
    if (v.channel == kMusicChannel) {  // music is not placed: only its gain
      Mix_VolumeMusic(int(gain * MIX_MAX_VOLUME + 0.5f));
      return;
    }
    Mix_Volume(v.channel, int(gain * MIX_MAX_VOLUME + 0.5f));
    float left = pan > 0 ? 1.f - pan : 1.f;
    float right = pan < 0 ? 1.f + pan : 1.f;
    Mix_SetPanning(v.channel, Uint8(left * 255.f + 0.5f), Uint8(right * 255.f + 0.5f));
  }
  int effectChannels() const override { return int(serials_.size()) - 1; }

 private:
  bool Owns(Voice v) const {
    return v.channel >= 0 && size_t(v.channel) < serials_.size() && serials_[size_t(v.channel)] == v.serial;
  }
  Mix_Chunk* Chunk(const AudioClip& clip) {
    return Opened(
        chunks_, clip, [](const char* file) { return Mix_LoadWAV(file); }, "sound '%s' cannot be decoded: %s");
  }
  Mix_Music* Music(const AudioClip& clip) {
    return Opened(
        music_, clip, [](const char* file) { return Mix_LoadMUS(file); }, "music '%s' cannot be played: %s");
  }
  /// The file's decoded sound or opened stream, made the first time it is
  /// asked for. A failure is remembered too: one log line per file.
  template <class T, class Open>
  static T* Opened(std::map<std::string, T*>& cache, const AudioClip& clip, Open open, const char* failure) {
    auto it = cache.find(clip.file);
    if (it != cache.end()) return it->second;
    T* opened = open(clip.file.c_str());
    if (!opened) LOG_ERROR(failure, clip.file.c_str(), Mix_GetError());
    cache[clip.file] = opened;
    return opened;
  }

  std::vector<uint64_t> serials_;  // serial of the last start on each channel (0: the music)
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;  // opened streams, by file
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(int effectChannels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LOG_WARN("audio: no sound device (%s); sounds play silently", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LOG_WARN("audio: no sound device (%s); sounds play silently", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<MixerBackend>(effectChannels);
}

}  // namespace engine
