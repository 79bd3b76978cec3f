// Sound: roll-off and pan, playing state on the silent backend, listeners,
// music, clip headers, and the real mixer on the dummy driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TestHarness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SpatialMix.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes the low byte first, because WAV fields are little-endian: 0x1234 goes out as 34 12. Put32
// keeps the same order by sending its low half before its high half.
void Put16(std::ofstream& o, uint16_t v) { o.put(char(v & 0xff)).put(char(v >> 8)); }
void Put32(std::ofstream& o, uint32_t v) { Put16(o, uint16_t(v & 0xffff)), Put16(o, uint16_t(v >> 16)); }

// A 16-bit mono WAV of `seconds` of a quiet square wave.
std::string WriteWav(const std::string& name, double seconds, int rate = 22050) {
  // The process id in the folder name keeps test runs going on side by side from overwriting each
  // other's files.
  fs::path dir = fs::temp_directory_path() / ("leapstone_audio_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string file = (dir / name).string();
  // The conversion cuts off any part of a sample: 0.5 seconds at 22050 Hz gives 11025 samples.
  uint32_t samples = uint32_t(seconds * rate);
  std::ofstream o(file, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size counts what follows this field: 36 more header bytes and two bytes per sample,
  // so 22086 for 11025 samples.
  Put32(o, 36 + samples * 2);
  o.write("WAVEfmt ", 8);
  // Length of the format fields that follow, 2 + 2 + 4 + 4 + 2 + 2 bytes. A field added or widened
  // below has to change it.
  Put32(o, 16);
  Put16(o, 1);  // PCM
  Put16(o, 1);  // mono
  Put32(o, uint32_t(rate));
  // Bytes per second, at two bytes for each mono sample. The next two fields repeat that width, as
  // 2 bytes per frame and 16 bits per sample.
  Put32(o, uint32_t(rate) * 2);
  Put16(o, 2);
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, samples * 2);
  // The sign flips every 50 samples, so one wave takes 100. Converting -2000 to uint16_t gives
  // 63536, the same 16 bits a signed sample would hold.
  for (uint32_t i = 0; i < samples; ++i) Put16(o, uint16_t((i / 50) % 2 ? 2000 : -2000));
  return file;
}

// Members are built in the order written, and that order matters: the harness owns the engine the
// audio system is added to. gtest builds a new fixture for each test, so no voice or listener
// carries over.
struct AudioFixture : ::testing::Test {
  test::Harness h;
  // The first option is true here and false in the AudioMixer tests, which expect the backend
  // called "mixer". The 31 is the number of effect channels, as those tests read it back.
  AudioSystem& audio = h.engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Options{true, 31}));
  std::shared_ptr<AudioClip> halfSecond = LoadAudioClip(WriteWav("half.wav", 0.5), "Sound/half");

  // The source is fully positioned, with roll-off from 3 to 10, so the gains expected below follow
  // from distance alone: 1 up to 3 units, 3/6 = 0.5 at 6 units, and 0 from 10 on. Playing is left
  // to the test.
  AudioSource& MakeSource(const char* name, Vec2 at) {
    auto& go = h.Create(name);
    go.transform().SetPosition({at.x, at.y, 0});
    auto& s = go.AddComponent<AudioSource>();
    s.clip = halfSecond;
    s.spatialBlend = 1;
    s.minDistance = 3;
    s.maxDistance = 10;
    return s;
  }
};

}  // namespace

// Between the two limits the gain is near distance over distance, so 3/4 = 0.75 and 3/7.5 = 0.4.
// At the far limit it drops straight to 0 and not to 3/10; the case at 9.99 holds that step in
// place.
TEST(AudioRollOff, FullAtNearSilentPastFarAndInverseBetween) {
  struct Case {
    float distance, expected;
  };
  const Case cases[] = {{0, 1},       {2.9f, 1},          {3, 1},  {4, 0.75f}, {6, 0.5f},
                        {7.5f, 0.4f}, {9.99f, 3 / 9.99f}, {10, 0}, {25, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(LogarithmicRollOff(c.distance, 3, 10), c.expected, 1e-5f) << "distance " << c.distance;
}

// The blend weighs the rolled-off gain against a flat 1, and the volume scales the result. For the
// last case that is 0.8 * (0.5 + 0.5 * 0.5) = 0.8 * 0.75 = 0.6.
TEST(AudioRollOff, GainAndPanFromTheListener) {
  struct Case {
    Vec2 source;
    float blend, gain, panSign;
  };
  const Vec2 listener{10, 5};
  const Case cases[] = {
      {{10, 5}, 1, 0.8f, 0},          // on the listener
      {{16, 5}, 1, 0.8f * 0.5f, 1},   // 6 to the right: half, panned right
      {{4, 5}, 1, 0.8f * 0.5f, -1},   // 6 to the left
      {{10, 11}, 1, 0.8f * 0.5f, 0},  // straight above: centred
      {{30, 5}, 1, 0, 1},             // past the far distance
      {{30, 5}, 0, 0.8f, 0},          // unpositioned: flat and centred
      {{16, 5}, 0.5f, 0.8f * 0.75f, 1},
  };
  for (const Case& c : cases) {
    SpatialMix m = ComputeSpatialMix(c.source, listener, 0.8f, c.blend, 3, 10);
    EXPECT_NEAR(m.gain, c.gain, 1e-5f) << c.source.x << "," << c.source.y << " blend " << c.blend;
    // A centred case must be centred within the tolerance. For the others the table gives only a
    // side, so the product with panSign just has to be positive.
    if (c.panSign == 0) {
      EXPECT_NEAR(m.pan, 0, 1e-5f);
    } else {
      EXPECT_GT(m.pan * c.panSign, 0.f) << c.source.x;
    }
  }
  // Fully to one side at a distance the pan is full.
  EXPECT_NEAR(ComputeSpatialMix({16, 5}, listener, 1, 1, 3, 10).pan, 1, 1e-5f);
  // Without a listener only the unpositioned part is heard.
  EXPECT_NEAR(ComputeSpatialMix({10, 5}, std::nullopt, 1, 1, 3, 10).gain, 0, 1e-6f);
  // The positioned quarter counts as silent and the flat three quarters remain: 1 - 0.25 = 0.75.
  EXPECT_NEAR(ComputeSpatialMix({10, 5}, std::nullopt, 1, 0.25f, 3, 10).gain, 0.75f, 1e-6f);
}

// Half a second is 30 frames at 60 frames a second. The checks after 29 and 31 steps leave a frame
// on either side, so the exact frame on which the sound ends is left open.
TEST_F(AudioFixture, OneShotPlaysForItsDurationAndReportsToTheTrace) {
  ASSERT_TRUE(halfSecond);
  EXPECT_NEAR(halfSecond->duration, 0.5, 1e-3);
  std::vector<nlohmann::ordered_json> lines;
  // The listener has to be in place before Play, because the event is written during that call:
  // the line is counted below before any step is made.
  h.engine.trace().SetListener([&](const nlohmann::ordered_json& l) { lines.push_back(l); });
  h.Create("ears").AddComponent<AudioListener>();
  AudioSource& s = MakeSource("boom", {6, 0});
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["ev"], "audio.play");
  EXPECT_EQ(lines[0]["clip"], "Sound/half");
  EXPECT_EQ(lines[0]["x"], 6.0);
  h.Step(29);
  EXPECT_TRUE(s.isPlaying());
  h.Step(2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, LoopPlaysUntilStoppedAndMuteKeepsItPlaying) {
  AudioSource& s = MakeSource("hum", {0, 0});
  s.loop = true;
  s.Play();
  // Far more frames than the half-second clip lasts, so only looping can keep it playing.
  h.Step(120);
  EXPECT_TRUE(s.isPlaying());
  // Muting silences the voice without giving it up. The step lets the system work out the mix
  // again before the gain is read.
  s.mute = true;
  h.Step(1);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.mix().gain, 0.f);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

// The first gain is read before any step, so Play must work out the mix itself. Later moves are
// picked up by the step: at -6 the gain is 3/6 with the pan to the left, and at 11 the source is
// past the far distance.
TEST_F(AudioFixture, GainFollowsTheSourceEveryFrame) {
  h.Create("ears").AddComponent<AudioListener>();
  AudioSource& s = MakeSource("moving", {2, 0});
  s.loop = true;
  s.Play();
  EXPECT_NEAR(s.mix().gain, 1, 1e-5f);
  s.transform().SetPosition({-6, 0, 0});
  h.Step(1);
  EXPECT_NEAR(s.mix().gain, 0.5f, 1e-5f);
  EXPECT_LT(s.mix().pan, 0.f);
  s.transform().SetPosition({11, 0, 0});
  h.Step(1);
  EXPECT_EQ(s.mix().gain, 0.f);
}

TEST_F(AudioFixture, FirstEnabledListenerHears) {
  auto& first = h.Create("first").AddComponent<AudioListener>();
  auto& second = h.Create("second").AddComponent<AudioListener>();
  // Six units away the second listener would hear half gain and the first hears full gain, so the
  // gain tells which of the two is in use.
  second.transform().SetPosition({6, 0, 0});
  AudioSource& s = MakeSource("src", {0, 0});
  s.loop = true;
  s.Play();
  EXPECT_NEAR(s.mix().gain, 1, 1e-5f);  // heard by the first, at distance 0
  first.SetEnabled(false);
  h.Step(1);
  EXPECT_EQ(AudioListener::Active(), &second);
  EXPECT_NEAR(s.mix().gain, 0.5f, 1e-5f);
  second.SetEnabled(false);
  h.Step(1);
  EXPECT_EQ(AudioListener::Active(), nullptr);
  EXPECT_EQ(s.mix().gain, 0.f);
}

// An ended source must know that its channel now carries another sound. If it went by the channel
// number alone, `a` would report the sound of `b` as its own and its Stop would silence it.
TEST_F(AudioFixture, ReusedChannelDoesNotAnswerForTheEndedSound) {
  AudioSource& a = MakeSource("a", {0, 0});
  a.Play();
  // One frame more than the clip needs, so its channel is free again before `b` asks for one.
  h.Step(31);
  ASSERT_FALSE(a.isPlaying());
  AudioSource& b = MakeSource("b", {0, 0});
  b.loop = true;
  b.Play();  // takes the first free channel: the one `a` had
  EXPECT_TRUE(b.isPlaying());
  EXPECT_FALSE(a.isPlaying());
  a.Stop();  // must not stop `b`
  EXPECT_TRUE(b.isPlaying());
}

// Music loops without being told to, unlike the sources above that set loop themselves. Only one
// piece plays at a time, so starting m2 ends m1 with no call to m1.Stop.
TEST_F(AudioFixture, StartingMusicStopsTheMusicBefore) {
  auto& m1 = h.Create("bgm1").AddComponent<Music>();
  auto& m2 = h.Create("bgm2").AddComponent<Music>();
  m1.clip = m2.clip = halfSecond;
  EXPECT_TRUE(m1.loop);
  m1.Play();
  h.Step(60);  // longer than the clip: it loops
  EXPECT_TRUE(m1.isPlaying());
  m2.Play();
  EXPECT_TRUE(m2.isPlaying());
  EXPECT_FALSE(m1.isPlaying());
}

TEST_F(AudioFixture, DisablingASourceStopsItAndPlayOnAwakeStartsItAgain) {
  AudioSource& s = MakeSource("src", {0, 0});
  s.loop = true;
  s.Play();
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  // Nothing calls Play again, and the test sets no flag for it, so starting on activation is what
  // a source does by default.
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
}

// The log must name the game object, since with no clip there is no other name to find the culprit
// by.
TEST_F(AudioFixture, MissingClipIsALogLineNotASound) {
  test::LogCapture log;
  AudioSource& s = MakeSource("nothing", {0, 0});
  s.clip = nullptr;
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.Contains("nothing"));
}

TEST(AudioClipHeader, OggLengthFromTheLastGranule) {
  // Two pages: the identification header (48 kHz stereo) and a last page
  // whose granule position is 96000 samples: two seconds.
  std::vector<unsigned char> bytes;
  // Appends one page: a 6-byte start, the granule position, 12 zero bytes, then a table of one
  // segment with its length. That length is a single byte and 255 would mean the packet goes on,
  // so a body must stay below 255 bytes. The checksum is left at zero, so the loader cannot be one
  // that insists on it.
  auto page = [&](uint64_t granule, std::vector<unsigned char> body) {
    const unsigned char head[] = {'O', 'g', 'g', 'S', 0, 0};
    bytes.insert(bytes.end(), head, head + 6);
    for (int i = 0; i < 8; ++i) bytes.push_back((unsigned char)(granule >> (8 * i)));
    for (int i = 0; i < 12; ++i) bytes.push_back(0);  // serial, sequence, checksum
    bytes.push_back(1);
    bytes.push_back((unsigned char)body.size());
    bytes.insert(bytes.end(), body.begin(), body.end());
  };
  page(0, {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x80, 0xBB, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  // The body holds no real sound, so the length can come only from the granule position and the
  // rate: 96000 / 48000 = 2 seconds.
  page(96000, {0, 0, 0, 0});
  fs::path file = fs::temp_directory_path() / ("leapstone_audio_" + std::to_string(::getpid())) / "two.ogg";
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before LoadAudioClip opens it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  auto clip = LoadAudioClip(file.string(), "BGM/two");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frequency, 48000);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_NEAR(clip->duration, 2.0, 1e-9);
}

TEST(AudioClipHeader, BrokenFileIsALogLineNamingIt) {
  test::LogCapture log;
  fs::path file = fs::temp_directory_path() / ("leapstone_audio_" + std::to_string(::getpid())) / "broken.wav";
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "not a sound";
  EXPECT_EQ(LoadAudioClip(file.string(), "Sound/broken"), nullptr);
  // The extension shows that the log gives the file, as the clip's own name "Sound/broken" does
  // not contain it.
  EXPECT_TRUE(log.Contains("broken.wav"));
}

TEST(AudioMixer, PlaysAndStopsOnTheDummyDevice) {
  test::Harness h;  // sets SDL_AUDIODRIVER=dummy
  auto& audio = h.engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Options{false, 31}));
  if (!audio.hasDevice()) GTEST_SKIP() << "no audio device, not even the dummy one";
  EXPECT_STREQ(audio.backend().name(), "mixer");
  EXPECT_EQ(audio.backend().effectChannels(), 31);
  // Two seconds of sound cannot run out during the single step below, so the voice is still there
  // for Stop to end.
  auto clip = LoadAudioClip(WriteWav("mixer.wav", 2.0), "Sound/mixer");
  ASSERT_TRUE(clip);
  auto& go = h.Create("src");
  auto& s = go.AddComponent<AudioSource>();
  s.clip = clip;
  s.spatialBlend = 1;
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  h.Step(1);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

// Music streams from its file as it plays: it starts when asked, the music
// started after it takes its place, and a file that cannot be played gives
// one log line and no voice.
TEST(AudioMixer, MusicStreamsAndTheNextMusicTakesItsPlace) {
  test::Harness h;  // sets SDL_AUDIODRIVER=dummy
  auto& audio = h.engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Options{false, 31}));
  if (!audio.hasDevice()) GTEST_SKIP() << "no audio device, not even the dummy one";
  // The clips are long enough that the voices which do not loop cannot end by themselves before
  // the checks on them.
  auto first = LoadAudioClip(WriteWav("music_first.wav", 6.0), "BGM/first");
  auto second = LoadAudioClip(WriteWav("music_second.wav", 6.0), "BGM/second");
  ASSERT_TRUE(first && second);
  AudioBackend& mixer = audio.backend();
  // The two flags after the clip are looping and music. Below, the second music passes false and
  // true, and the effect passes false for both.
  const Voice a = mixer.Play(*first, true, true);
  ASSERT_TRUE(a.valid());
  EXPECT_TRUE(mixer.IsPlaying(a));
  mixer.SetMix(a, 0.25f, 0.5f);
  h.Step(1);
  EXPECT_TRUE(mixer.IsPlaying(a)) << "it loops";
  const Voice b = mixer.Play(*second, false, true);
  ASSERT_TRUE(b.valid());
  EXPECT_FALSE(mixer.IsPlaying(a)) << "the first music gave its place";
  EXPECT_TRUE(mixer.IsPlaying(b));
  const Voice effect = mixer.Play(*first, false, false);
  EXPECT_TRUE(effect.valid() && effect.channel != b.channel) << "effects play beside the music";
  // Stopping the music must end that voice alone; the effect made from the first clip plays on.
  mixer.Stop(b);
  EXPECT_FALSE(mixer.IsPlaying(b));
  EXPECT_TRUE(mixer.IsPlaying(effect));

  test::LogCapture log;
  // The copy keeps the valid length and format of a loaded clip and changes only the path, so the
  // failure comes when the stream is opened and not when the header is read.
  AudioClip broken = *first;
  broken.file = (fs::temp_directory_path() / "leapstone_no_such_music.wav").string();
  EXPECT_FALSE(mixer.Play(broken, true, true).valid());
  // The second try fails like the first but adds no log line, so a game that keeps asking for a
  // missing file does not flood the log.
  EXPECT_FALSE(mixer.Play(broken, true, true).valid());
  EXPECT_EQ(log.lines.size(), 1u) << "one line for the file";
  EXPECT_TRUE(log.Contains("leapstone_no_such_music.wav"));
}
