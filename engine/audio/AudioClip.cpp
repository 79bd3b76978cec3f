/*
 * Measures sound files. The extension picks the WAV or the Ogg Vorbis reader, which fills in rate,
 * channels and duration and keeps no samples. A reader that fails logs its own reason and returns
 * false, which LoadAudioClip turns into null. RegisterAudioLoaders puts the same function behind
 * the resource system.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

// `ext` must be lower case, as only the file's letters are lowered: "JUMP.WAV" matches ".wav".
bool HasExtension(const std::string& file, const char* ext) {
  size_t n = std::strlen(ext);
  if (file.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(file[file.size() - n + i])) != ext[i]) return false;
  return true;
}

// Little-endian: the bytes 44 AC 00 00 (hex) give 44100. The top byte is made unsigned first,
// since shifting it as an int could run into the sign bit.
uint32_t ReadU32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t ReadU64(const unsigned char* p) { return ReadU32(p) | (uint64_t(ReadU32(p + 4)) << 32); }

bool ReadWav(const std::string& file, AudioClip& clip) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) {
    LOG_ERROR("sound '%s' is not a readable WAV file: %s", file.c_str(), SDL_GetError());
    return false;
  }
  // Only the length is needed from here on, so the samples go back before any of the returns
  // below.
  SDL_FreeWAV(buffer);
  int bytesPerFrame = int(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
  if (wav.freq <= 0 || bytesPerFrame <= 0) {
    LOG_ERROR("sound '%s' has no sample rate or channels", file.c_str());
    return false;
  }
  clip.frequency = wav.freq;
  clip.channels = wav.channels;
  // 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100 Hz last 1 second.
  clip.duration = double(length) / bytesPerFrame / wav.freq;
  return true;
}

// An Ogg Vorbis stream: the sample rate is in the identification header of
// the first page, the length in samples is the granule position of the last.
bool ReadOgg(const std::string& file, AudioClip& clip) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LOG_ERROR("sound '%s' cannot be read", file.c_str());
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const unsigned char kVorbis[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  static const unsigned char kPage[] = {'O', 'g', 'g', 'S'};
  // The minimum size also keeps the unsigned start of the backward scan below from wrapping
  // around.
  if (data.size() < 28 || !std::equal(kPage, kPage + 4, data.begin())) {
    LOG_ERROR("sound '%s' is not an Ogg file", file.c_str());
    return false;
  }
  auto id = std::search(data.begin(), data.end(), kVorbis, kVorbis + 7);
  // 16 bytes cover the 7 of the pattern and the 9 read after it, up to the last byte of the rate.
  if (id == data.end() || data.end() - id < 16) {
    LOG_ERROR("sound '%s' has no Vorbis identification header", file.c_str());
    return false;
  }
  const unsigned char* h = &*id + 7;
  int channels = h[4];
  uint32_t rate = ReadU32(h + 5);
  // Last page header: scan backwards for the capture pattern.
  uint64_t granule = 0;
  bool found = false;
  // The first offset tried is size - 27, the last with room for a whole page header, so the 8
  // bytes at i + 6 stay inside the data. Testing before the decrement lets offset 0 be tried and
  // still ends the loop.
  for (size_t i = data.size() - 27 + 1; i-- > 0;) {
    if (std::equal(kPage, kPage + 4, data.begin() + i)) {
      granule = ReadU64(&data[i + 6]);
      found = granule != ~uint64_t(0);  // -1: no packet ends on this page
      if (found) break;
    }
  }
  if (channels <= 0 || rate == 0 || !found) {
    LOG_ERROR("sound '%s' has a broken Vorbis header (channels %d, rate %u)", file.c_str(), channels, rate);
    return false;
  }
  clip.frequency = int(rate);
  clip.channels = channels;
  // The granule position counts samples per channel, so channels do not enter: 88200 at 44100 Hz
  // is 2 seconds.
  clip.duration = double(granule) / rate;
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& file, const std::string& resourcePath) {
  auto clip = std::make_shared<AudioClip>();
  clip->file = file;
  clip->resourcePath = resourcePath.empty() ? file : resourcePath;
  bool ok = false;
  if (HasExtension(file, ".wav"))
    ok = ReadWav(file, *clip);
  else if (HasExtension(file, ".ogg"))
    ok = ReadOgg(file, *clip);
  else
    LOG_ERROR("sound '%s' is neither .wav nor .ogg", file.c_str());
  if (!ok) return nullptr;
  // An empty sound is still returned; only an unreadable one gives null.
  if (clip->duration <= 0) LOG_WARN("sound '%s' holds no samples", file.c_str());
  return clip;
}

void RegisterAudioLoaders() {
  Resources::RegisterLoader<AudioClip>(
      {".wav", ".ogg"}, [](const std::string& file, const std::string& path) { return LoadAudioClip(file, path); });
}

}  // namespace engine
