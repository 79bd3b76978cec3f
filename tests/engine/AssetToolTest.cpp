// The shipped assets and the ones the asset tools generate at build time:
// sound files in id order that decode and loop cleanly, text databases whose
// every line parses, other-games clips that load as animations, and sprites
// the game's SVG rasteriser can draw.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = LEAPSTONE_ASSET_DIR;
const fs::path kGenerated = LEAPSTONE_GEN_ASSET_DIR;

// Binary mode keeps the bytes unchanged, so ReadWav's offsets hold. A file that cannot be opened
// gives an empty string rather than an error; the callers' own checks have to catch it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Keeps empty pieces, so the result is always one longer than the number of separators: "a||b"
// gives "a", "", "b", and empty text gives one empty string. The field counts in the tests rely on
// this.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Trailing newlines and spaces go first, or a final newline would add an empty last entry. Blank
// lines further up stay and fail the callers' field counts.
std::vector<std::string> Lines(const fs::path& path) {
  std::string text = ReadFile(path);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return Split(text, '\n');
}

// Directory iteration has no defined order, hence the sort. It compares text, so numeric prefixes
// need equal width: "02" sorts before "10", but "2" would not.
std::vector<std::string> SortedNames(const fs::path& dir, const std::string& ext) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ext) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved
  // Samples count every channel, so 44100 of them in stereo at 22050 Hz last one second. An unread
  // header gives 0 instead of dividing by zero.
  double Seconds() const { return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
};

// Each byte goes through unsigned char first; a plain char of 0x80 or above could sign-extend and
// fill the higher bits. The caller must ensure that four bytes exist at the offset.
uint32_t Le32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
uint16_t Le16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

// Walks the RIFF chunks in file order and skips unknown ones. A file with the wrong header comes
// back as a default Wav, which callers notice by its zero bits or channels.
Wav ReadWav(const fs::path& path) {
  const std::string d = ReadFile(path);
  Wav w;
  // 44 bytes is the smallest plain PCM layout: 12 for the RIFF header, 24 for the format chunk and
  // 8 for the data chunk's header.
  if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return w;
  size_t at = 12;
  while (at + 8 <= d.size()) {
    const std::string id = d.substr(at, 4);
    const uint32_t len = Le32(d, at + 4);
    if (id == "fmt ") {
      // Offsets count from the chunk's start: 8 bytes of id and length, then a 2-byte format tag,
      // which puts the channel count at 10.
      w.channels = Le16(d, at + 10);
      w.rate = static_cast<int>(Le32(d, at + 12));
      w.bits = Le16(d, at + 22);
    } else if (id == "data") {
      // Stops at the declared length or the end of the file, whichever comes first, and drops an
      // odd last byte: a length of 5 gives two samples. Bytes are paired as 16-bit whatever the
      // header's bits say.
      for (size_t i = 0; i + 1 < len && at + 8 + i + 1 < d.size(); i += 2)
        w.samples.push_back(static_cast<int16_t>(Le16(d, at + 8 + i)));
    }
    // RIFF pads chunks to an even size without counting the pad byte in the length, so a length of
    // 5 advances by 14.
    at += 8 + len + (len & 1);
  }
  return w;
}

TEST(AssetToolTest, SoundFoldersListInIdOrder) {
  const std::vector<std::string> sounds = SortedNames(kGenerated / "Sound", ".wav");
  const std::vector<std::string> music = SortedNames(kGenerated / "BGM", ".wav");
  // The prefix loops below cannot notice a file missing from the end of the list; only the fixed
  // counts can.
  ASSERT_EQ(sounds.size(), 22u);
  ASSERT_EQ(music.size(), 4u);
  for (size_t i = 0; i < sounds.size(); ++i)
    EXPECT_EQ(std::stoi(sounds[i].substr(0, 2)), static_cast<int>(i)) << sounds[i];
  for (size_t i = 0; i < music.size(); ++i)
    EXPECT_EQ(std::stoi(music[i].substr(0, 2)), static_cast<int>(i)) << music[i];
}

TEST(AssetToolTest, EffectsAreShortAudibleAndStartAndEndSilent) {
  for (const std::string& name : SortedNames(kGenerated / "Sound", ".wav")) {
    const Wav w = ReadWav(kGenerated / "Sound" / name);
    // A file ReadWav rejected has zero bits and ends the test here, before its samples are
    // touched.
    ASSERT_EQ(w.bits, 16) << name;
    EXPECT_EQ(w.rate, 22050) << name;
    EXPECT_GT(w.Seconds(), 0.03) << name;
    EXPECT_LT(w.Seconds(), 3.0) << name;
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 16000) << name << " is too quiet";
    // A one-shot that starts or stops away from zero clicks.
    EXPECT_LT(std::abs(static_cast<int>(w.samples.front())), 300) << name;
    EXPECT_LT(std::abs(static_cast<int>(w.samples.back())), 300) << name;
  }
}

TEST(AssetToolTest, MusicLoopsJoinWithoutAClick) {
  for (const std::string& name : SortedNames(kGenerated / "BGM", ".wav")) {
    const Wav w = ReadWav(kGenerated / "BGM" / name);
    // The channel count divides the sample total below, so zero must stop the test.
    ASSERT_GT(w.channels, 0) << name;
    EXPECT_GE(w.Seconds(), 20.0) << name;
    EXPECT_LE(w.Seconds(), 40.0) << name;
    const size_t frames = w.samples.size() / static_cast<size_t>(w.channels);
    for (int ch = 0; ch < w.channels; ++ch) {
      // Maps a frame to its place in the interleaved samples: in stereo, frame 3 of channel 1 is
      // sample 7.
      auto at = [&](size_t f) {
        return static_cast<int>(w.samples[f * static_cast<size_t>(w.channels) + static_cast<size_t>(ch)]);
      };
      // The step from the last sample back to the first must look like any
      // ordinary step inside the piece.
      std::vector<int> steps;
      for (size_t f = 1; f < frames; ++f) steps.push_back(std::abs(at(f) - at(f - 1)));
      std::sort(steps.begin(), steps.end());
      // The 99.9th percentile, not the maximum, so a few sharp attacks cannot loosen the limit.
      // With 441000 steps it picks index 440559, leaving 440 steps above it.
      const int typicalLarge = steps[steps.size() * 999 / 1000];
      EXPECT_LE(std::abs(at(0) - at(frames - 1)), typicalLarge) << name << " channel " << ch;
    }
  }
}

TEST(AssetToolTest, LocalizedTextDatabaseHasEveryIdTheScreensAskFor) {
  const std::vector<std::string> lines = Lines(kAssets / "Datas/Localized/LocalizedTextDB.txt");
  std::vector<std::vector<std::string>> entries;
  for (const std::string& line : lines) {
    const auto fields = Split(line, '|');
    ASSERT_GE(fields.size(), 3u) << "line " << entries.size() << " ends the database early: '" << line << "'";
    entries.push_back(fields);
  }
  // An id is the line's zero-based position, so inserting or removing a line shifts all later ids.
  for (int id : {0, 1, 7, 8, 10, 14, 15, 16, 17, 19}) {
    ASSERT_LT(static_cast<size_t>(id), entries.size());
    for (int lang = 0; lang < 3; ++lang)
      EXPECT_FALSE(entries[static_cast<size_t>(id)][static_cast<size_t>(lang)].empty()) << "id " << id;
  }
  // These ids are filled in with values at run time, so each language must keep its placeholders.
  // The loop above has already proved that the entries exist.
  for (int lang = 0; lang < 3; ++lang) {
    EXPECT_NE(entries[8][static_cast<size_t>(lang)].find("{0}"), std::string::npos);
    EXPECT_NE(entries[10][static_cast<size_t>(lang)].find("{0}"), std::string::npos);
    EXPECT_NE(entries[10][static_cast<size_t>(lang)].find("{1}"), std::string::npos);
  }
  EXPECT_EQ(entries[0][1], "Catacombs");
  EXPECT_EQ(entries[1][1], "Monsters' Forest");
}

TEST(AssetToolTest, TutorialDatabaseHoldsTipsZeroToTwentyTwo) {
  std::map<int, std::vector<std::string>> byId;
  for (const std::string& line : Lines(kAssets / "Datas/Tutorial/TutorialTextDB.txt")) {
    const auto fields = Split(line, '|');
    ASSERT_EQ(fields.size(), 4u) << line;
    const int id = std::stoi(fields[0]);
    EXPECT_EQ(byId.count(id), 0u) << "id " << id << " appears twice";
    byId[id] = fields;
  }
  for (int id = 0; id <= 22; ++id) {
    // Must stop the test before byId[id] is used: operator[] would insert an empty list for a
    // missing id, and indexing its fields would run past the end.
    ASSERT_EQ(byId.count(id), 1u) << "missing tutorial " << id;
    for (size_t f = 1; f < 4; ++f) EXPECT_FALSE(byId[id][f].empty()) << "tutorial " << id;
  }
}

TEST(AssetToolTest, OtherGamesListHasThisGameOnceAndClipsThatPlay) {
  int own = 0, others = 0;
  for (const std::string& line : Lines(kAssets / "OtherGameMovie/OtherGameData.txt")) {
    const auto f = Split(line, '|');
    ASSERT_EQ(f.size(), 12u) << line;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(f[4].rfind("https://", 0), 0u) << f[4];
    EXPECT_EQ(f[5].rfind("https://", 0), 0u) << f[5];
    // This game's own entry is only counted; it needs no generated clip.
    if (f[0] == "ostrevanecairnwhistle20210104") {
      ++own;
      continue;
    }
    ++others;
    const fs::path clip = kGenerated / "OtherGameMovie" / f[1];
    IMG_Animation* anim = IMG_LoadAnimation(clip.string().c_str());
    ASSERT_NE(anim, nullptr) << clip << ": " << IMG_GetError();
    // A still picture would load with a single frame, so more than one is required.
    EXPECT_GT(anim->count, 1) << clip;
    EXPECT_EQ(anim->w, std::stoi(f[2]));
    EXPECT_EQ(anim->h, std::stoi(f[3]));
    IMG_FreeAnimation(anim);
  }
  EXPECT_EQ(own, 1);
  EXPECT_GE(others, 2);
}

TEST(AssetToolTest, EverySpriteRastersAndUsesOnlyWhatTheRasteriserDraws) {
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "Sprites")) {
    if (e.path().extension() != ".svg") continue;
    ++count;
    const std::string text = ReadFile(e.path());
    // Text, embedded pictures and bounding-box gradients come out blank or flat.
    EXPECT_EQ(text.find("<text"), std::string::npos) << e.path();
    EXPECT_EQ(text.find("<image"), std::string::npos) << e.path();
    size_t at = 0;
    // Matches linear and radial gradients alike, but only while id is the first attribute. The
    // search for userSpaceOnUse ends at the tag's closing bracket, so a later element cannot
    // satisfy it.
    while ((at = text.find("Gradient id=", at)) != std::string::npos) {
      const size_t end = text.find('>', at);
      EXPECT_NE(text.substr(at, end - at).find("userSpaceOnUse"), std::string::npos) << e.path();
      at = end;
    }
    SDL_Surface* s = IMG_Load(e.path().string().c_str());
    ASSERT_NE(s, nullptr) << e.path() << ": " << IMG_GetError();
    EXPECT_GT(s->w, 0);
    SDL_FreeSurface(s);
    // The settings file adds its suffix to the full name, as in a.svg.meta.json. Its own extension
    // is .json, so the loop skips it.
    const fs::path meta = e.path().string() + ".meta.json";
    if (fs::exists(meta)) {
      // With exceptions turned off, bad JSON comes back as a discarded value, and the assertion
      // can name the file.
      const auto j = nlohmann::json::parse(ReadFile(meta), nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << meta;
      // The 0.0 default makes a missing key fail just like a zero value; border, by contrast, may
      // be absent.
      EXPECT_GT(j.value("pixelsPerUnit", 0.0), 0.0) << meta;
      if (j.contains("border")) {
        EXPECT_EQ(j["border"].size(), 4u) << meta;
      }
    }
  }
  // Without a minimum, an empty folder would pass, since the loop would check nothing.
  EXPECT_GT(count, 100);
}

}  // namespace

namespace {

// Descends through objects and arrays at any depth and keeps duplicates. Scalars end the
// recursion, and a layer name that is not a string is ignored.
void CollectSortingLayers(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "sortingLayerName" && it.value().is_string()) out.push_back(it.value().get<std::string>());
      CollectSortingLayers(it.value(), out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectSortingLayers(e, out);
  }
}

}  // namespace

// A stage puts its background picture on the sorting layer "Character" (at
// the back of it): a stage object drawn on an earlier layer would be hidden
// behind the background.
TEST(AssetToolTest, StageObjectTemplatesDrawInFrontOfTheStageBackground) {
  const std::set<std::string> behind = {"Background", "Default", "Flat"};
  for (const auto& entry : fs::directory_iterator(kAssets / "Prefabs" / "Templates")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << entry.path();
    std::vector<std::string> layers;
    CollectSortingLayers(j, layers);
    // A template that names no sorting layer passes, as there is nothing to compare.
    for (const std::string& layer : layers)
      EXPECT_EQ(behind.count(layer), 0u) << entry.path().filename() << " draws on \"" << layer << "\"";
  }
}
