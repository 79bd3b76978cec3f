#pragma once
// Writes 16-bit PCM WAV files from float samples in -1..1.
#include <string>
#include <vector>

namespace sfxgen {

/// Writes interleaved samples (one channel or two) at `sampleRate` Hz; false
/// (with a line on stderr) when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate);

}  // namespace sfxgen
