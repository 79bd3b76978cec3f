// sfxgen: synthesizes the game's sound effects and music into a resource
// folder: <out>/Sound/NN_name.wav (sound ids 0..21) and <out>/BGM/NN_name.wav
// (music ids 0..3). Usage: sfxgen OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "Effects.h"
#include "Music.h"
#include "Synth.h"
#include "Wav.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen OUT_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path out = argv[1];
  std::error_code ec;
  fs::create_directories(out / "Sound", ec);
  fs::create_directories(out / "BGM", ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create folders below %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = true;
  for (const auto& effect : sfxgen::Effects())
    ok = sfxgen::WriteWav((out / "Sound" / effect.fileName).string(), effect.make(), 1, sfxgen::kSampleRate) && ok;
  for (const auto& track : sfxgen::Tracks())
    ok = sfxgen::WriteWav((out / "BGM" / track.fileName).string(), track.make(), 2, sfxgen::kSampleRate) && ok;
  return ok ? 0 : 1;
}
