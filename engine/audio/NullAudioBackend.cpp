// The silent backend: every channel remembers what it plays and when it
// started, and a sound ends when its clip's duration has passed in the
// engine's unscaled time (frames of exactly 1/60 s when headless).
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

// Serials start at 1, so one handed out here never equals the 0 of a channel that has not played
// yet.
uint64_t AudioBackend::NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

namespace {

double Now() {
  Engine* e = Engine::TryGet();
  return e ? e->time().unscaledTime : 0.0;
}

class NullAudioBackend final : public AudioBackend {
 public:
  // One channel is added for music at index 0: with 8 effect channels the vector holds nine, and
  // effects use 1 to 8.
  explicit NullAudioBackend(int effectChannels) : channels_(size_t(effectChannels) + 1) {}
  const char* name() const override { return "null"; }

  Voice Play(const AudioClip& clip, bool loop, bool music) override {
    // Music goes straight to channel 0 and replaces what plays there. An effect starts at -1 and
    // takes the lowest channel that is not busy; if none is free, the default Voice is returned.
    int channel = music ? 0 : -1;
    for (size_t i = 1; channel < 0 && i < channels_.size(); ++i)
      if (!Busy(channels_[i])) channel = int(i);
    if (channel < 0) return {};
    Channel& c = channels_[size_t(channel)];
    // A new serial makes older handles to this channel stale: Find no longer matches them, so a
    // late Stop cannot cut off the new sound.
    c.serial = NextSerial();
    c.start = Now();
    c.duration = clip.duration;
    c.loop = loop;
    c.stopped = false;
    return {channel, c.serial};
  }
  void Stop(Voice v) override {
    if (Channel* c = Find(v)) c->stopped = true;
  }
  void StopAll() override {
    for (auto& c : channels_) c.stopped = true;
  }
  bool IsPlaying(Voice v) const override {
    const Channel* c = const_cast<NullAudioBackend*>(this)->Find(v);
    return c && Busy(*c);
  }
  void SetMix(Voice, float, float) override {}
  int effectChannels() const override { return int(channels_.size()) - 1; }

 private:
  struct Channel {
    uint64_t serial = 0;
    double start = 0, duration = 0;
    bool loop = false, stopped = true;
  };
  // No update ends a sound; its end is worked out on each query. A 2 s clip started at 10 s is
  // busy at 11.5 s and free at 12 s, while a looping one stays busy until stopped or replaced.
  static bool Busy(const Channel& c) { return !c.stopped && (c.loop || Now() - c.start < c.duration); }
  Channel* Find(Voice v) {
    if (v.channel < 0 || size_t(v.channel) >= channels_.size()) return nullptr;
    Channel& c = channels_[size_t(v.channel)];
    return c.serial == v.serial ? &c : nullptr;
  }
  std::vector<Channel> channels_;  // 0 is the music channel
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend(int effectChannels) {
  return std::make_unique<NullAudioBackend>(effectChannels);
}

}  // namespace engine
