// The SDL_mixer backend: channel 0 is reserved for music, the others take
// effects. Decoded samples are kept per file until the device closes. A
// long clip (music) is decoded on a worker as soon as it is loaded: decoding
// and converting a few minutes of music to the device's rate takes a few
// hundred milliseconds, which its first Play would otherwise spend in one
// frame.
#include <SDL.h>
#include <SDL_mixer.h>

#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMusicChannel = 0;
// Clips at least this long (seconds) are decoded ahead on a worker.
constexpr double kDecodeAheadSeconds = 5.0;

class MixerBackend final : public AudioBackend {
 public:
  explicit MixerBackend(int effectChannels) : serials_(size_t(effectChannels) + 1, 0) {
    Mix_AllocateChannels(effectChannels + 1);
    Mix_ReserveChannels(1);
  }
  ~MixerBackend() override {
    for (auto& [file, decoding] : decoding_) chunks_[file] = decoding.get().chunk;
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* name() const override { return "mixer"; }

  Voice Play(const AudioClip& clip, bool loop, bool music) override {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return {};
    int channel = Mix_PlayChannel(music ? kMusicChannel : -1, chunk, loop ? -1 : 0);
    if (channel < 0) return {};
    serials_[size_t(channel)] = NextSerial();
    return {channel, serials_[size_t(channel)]};
  }
  void Stop(Voice v) override {
    if (Owns(v)) Mix_HaltChannel(v.channel);
  }
  void StopAll() override { Mix_HaltChannel(-1); }
  bool IsPlaying(Voice v) const override { return Owns(v) && Mix_Playing(v.channel) != 0; }
  void SetMix(Voice v, float gain, float pan) override {
    if (!Owns(v)) return;
    Mix_Volume(v.channel, int(gain * MIX_MAX_VOLUME + 0.5f));
    float left = pan > 0 ? 1.f - pan : 1.f;
    float right = pan < 0 ? 1.f + pan : 1.f;
    Mix_SetPanning(v.channel, Uint8(left * 255.f + 0.5f), Uint8(right * 255.f + 0.5f));
  }
  int effectChannels() const override { return int(serials_.size()) - 1; }
  void Prepare(const AudioClip& clip) override {
    if (clip.duration < kDecodeAheadSeconds || chunks_.count(clip.file) || decoding_.count(clip.file)) return;
    const std::string file = clip.file;
    decoding_[file] = std::async(std::launch::async, [file] {
      Decoded d;
      d.chunk = Mix_LoadWAV(file.c_str());
      if (!d.chunk) d.error = Mix_GetError();  // the worker's own error
      return d;
    });
  }

 private:
  bool Owns(Voice v) const {
    return v.channel >= 0 && size_t(v.channel) < serials_.size() && serials_[size_t(v.channel)] == v.serial;
  }
  Mix_Chunk* Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    Decoded d;
    if (auto ahead = decoding_.find(clip.file); ahead != decoding_.end()) {
      d = ahead->second.get();  // decoded ahead: waits only for what is left
      decoding_.erase(ahead);
    } else {
      d.chunk = Mix_LoadWAV(clip.file.c_str());
      if (!d.chunk) d.error = Mix_GetError();
    }
    Mix_Chunk* chunk = d.chunk;
    if (!chunk) LOG_ERROR("sound '%s' cannot be decoded: %s", clip.file.c_str(), d.error.c_str());
    chunks_[clip.file] = chunk;  // a failure is remembered too: one log line per file
    return chunk;
  }

  std::vector<uint64_t> serials_;  // serial of the last start on each channel
  std::map<std::string, Mix_Chunk*> chunks_;
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  std::map<std::string, std::future<Decoded>> decoding_;  // long clips decoding on workers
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
