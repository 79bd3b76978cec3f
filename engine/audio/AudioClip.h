#pragma once
// AudioClip: a sound file by resource path ("Sound/S_00_jump"), with its
// length. The samples themselves are decoded by the audio backend on first
// play, so clips can be listed and measured without a sound device.
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
  std::string file;          ///< file on disk
  std::string resourcePath;  ///< path it was loaded by (shown in traces)
  double duration = 0;       ///< seconds
  int frequency = 0;         ///< samples per second
  int channels = 0;          ///< 1 mono, 2 stereo
};

/// Reads a .wav or .ogg file's header; null with a log line naming the file
/// when it is missing or not a sound this game can play.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& file, const std::string& resourcePath);

/// Lets Resources::Load<AudioClip> read ".wav" and ".ogg" files.
void RegisterAudioLoaders();

}  // namespace engine
