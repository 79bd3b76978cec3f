/*
 * Keeps a list of the living listeners and finds the one that hears by walking it on each call.
 * Nothing is cached, so a switch shows at once.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> listeners;  // in order of creation
  return listeners;
}
}  // namespace

AudioListener::AudioListener() { Listeners().push_back(this); }

AudioListener::~AudioListener() {
  auto& all = Listeners();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

AudioListener* AudioListener::Active() {
  // A listener stays listed until its destructor runs, so destroyed ones are skipped here.
  for (AudioListener* l : Listeners())
    if (!l->IsDestroyed() && l->IsActiveAndEnabled()) return l;
  return nullptr;
}

std::optional<Vec2> AudioListener::ActivePosition() {
  if (AudioListener* l = Active()) return l->transform().position().xy();
  return std::nullopt;
}

}  // namespace engine
