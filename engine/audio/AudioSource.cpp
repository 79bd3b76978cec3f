/*
 * Ties a component to at most one voice of the audio backend. Play takes a voice and UpdateMix
 * sets its gain and pan, at the start and again each frame from the audio system, which finds the
 * sources through All(). Stop, also run on disabling and destruction, gives the voice up.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> sources;
  return sources;
}
}  // namespace

AudioSource::AudioSource() { Sources().push_back(this); }

AudioSource::~AudioSource() {
  Stop();
  auto& all = Sources();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<AudioSource*>& AudioSource::All() { return Sources(); }

void AudioSource::Play() {
  AudioSystem* system = AudioSystem::Current();
  if (!system) {
    // Shared by all sources, so a run without audio logs this once and not at each sound.
    static bool warned = false;
    if (!warned) LOG_WARN("audio: no audio system was added; '%s' is not played", gameObject().Path().c_str());
    warned = true;
    return;
  }
  if (!clip) {
    LOG_WARN("audio: '%s' has no clip to play", gameObject().Path().c_str());
    return;
  }
  if (!IsActiveAndEnabled()) {
    LOG_WARN("audio: '%s' is disabled or inactive and cannot play '%s'", gameObject().Path().c_str(),
             clip->resourcePath.c_str());
    return;
  }
  // Without this the old voice would be overwritten below, and a looping sound could no longer be
  // stopped through this source.
  Stop();
  voice_ = system->backend().Play(*clip, loop, musicChannel_);
  if (!voice_.valid()) {
    LOG_WARN("audio: no free channel for '%s' on '%s'", clip->resourcePath.c_str(), gameObject().Path().c_str());
    return;
  }
  // Done at once because a mixer channel keeps the volume of its previous sound; the trace below
  // also reports this gain.
  UpdateMix();
  Vec2 p = transform().position().xy();
  if (Engine* e = Engine::TryGet())
    e->trace().Emit("audio.play",
                    {{"clip", clip->resourcePath}, {"x", p.x}, {"y", p.y}, {"loop", loop}, {"gain", mix_.gain}});
}

void AudioSource::Stop() {
  if (!voice_.valid()) return;
  if (AudioSystem* system = AudioSystem::Current()) system->backend().Stop(voice_);
  // Forgotten even when the audio system is already gone.
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = AudioSystem::Current();
  return system && voice_.valid() && system->backend().IsPlaying(voice_);
}

void AudioSource::UpdateMix() {
  mix_ = ComputeSpatialMix(transform().position().xy(), AudioListener::ActivePosition(), volume, spatialBlend,
                           minDistance, maxDistance);
  // Applied after the computation, so the voice runs on and unmuting is heard from the next
  // update, mid-clip.
  if (mute) mix_.gain = 0;
  if (AudioSystem* system = AudioSystem::Current(); system && voice_.valid())
    system->backend().SetMix(voice_, mix_.gain, mix_.pan);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

Music::Music() {
  musicChannel_ = true;
  loop = true;
  spatialBlend = 0;
}

}  // namespace engine
