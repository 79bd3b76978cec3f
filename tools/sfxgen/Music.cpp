#include "Music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "Synth.h"

namespace sfxgen {

namespace {

using Kind = Biquad::Kind;

enum class Inst { Pluck, Lead, Flute, Bass, Pad, Bell, Harp, Kick, Snare, Hat, Shaker, Tom, Drip };

struct Note {
  double beat;   ///< start, in beats from the loop start
  double beats;  ///< held length in beats
  double midi;   ///< pitch (ignored by drums)
  float vel;     ///< 0..1
  Inst inst;
  float pan;  ///< -1 left .. 1 right
};

/// One piece: tempo, length in whole bars, and its notes.
struct Song {
  double bpm = 100;
  int bars = 16;
  int beatsPerBar = 4;
  std::vector<Note> notes;
  float reverb = 0.2f;

  double SecondsPerBeat() const { return 60.0 / bpm; }
  size_t LoopSamples() const {
    return static_cast<size_t>(std::lround(bars * beatsPerBar * SecondsPerBeat() * kSampleRate));
  }
};

// ---- note names -------------------------------------------------------------

/// "C4" = 60, "F#5", "Bb3"; "r" is a rest (-1).
int NoteNumber(const std::string& name) {
  if (name == "r") return -1;
  static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  int n = base.at(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
  size_t i = 1;
  if (i < name.size() && name[i] == '#') {
    ++n;
    ++i;
  } else if (i < name.size() && name[i] == 'b') {
    --n;
    ++i;
  }
  const int octave = std::stoi(name.substr(i));
  return 12 * (octave + 1) + n;
}

/// A melody line "E5:1 G5:.5 r:.5 ..." (note:beats) laid from `startBeat`.
void AddLine(Song& song, const std::string& line, double startBeat, Inst inst, float vel, float pan, int transpose = 0,
             double legato = 0.95) {
  std::istringstream in(line);
  std::string token;
  double beat = startBeat;
  while (in >> token) {
    const size_t colon = token.find(':');
    const int n = NoteNumber(token.substr(0, colon));
    const double len = std::stod(token.substr(colon + 1));
    if (n >= 0) song.notes.push_back({beat, len * legato, static_cast<double>(n + transpose), vel, inst, pan});
    beat += len;
  }
}

/// Chord tones (root, third, fifth) of "C", "Am", "F#", "Bb", "B" ... with the root at `octave`.
std::vector<int> ChordTones(const std::string& name, int octave) {
  const bool minor = name.size() > 1 && name.back() == 'm';
  const std::string rootName = minor ? name.substr(0, name.size() - 1) : name;
  const int root = NoteNumber(rootName + std::to_string(octave));
  return {root, root + (minor ? 3 : 4), root + 7};
}

/// A drum row over one bar of sixteenths: 'x' loud, 'o' soft, '.' nothing.
void AddDrumRow(Song& song, const std::string& row, int bar, Inst inst, float vel, float pan) {
  const double stepBeats = static_cast<double>(song.beatsPerBar) / static_cast<double>(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    if (row[i] == '.') continue;
    const float v = row[i] == 'x' ? vel : vel * 0.55f;
    song.notes.push_back({bar * song.beatsPerBar + static_cast<double>(i) * stepBeats, stepBeats, 0, v, inst, pan});
  }
}

// ---- instruments ------------------------------------------------------------

/// Renders one note of an instrument; state lives only for the note.
class NoteVoice {
 public:
  NoteVoice(const Note& n, double spb, uint32_t seed)
      : note_(n), hold_(n.beats * spb), hz_(MidiHz(n.midi)), noise_(seed) {
    switch (n.inst) {
      case Inst::Hat:
        filter_.Set(Kind::HighPass, 7000, 0.7);
        break;
      case Inst::Shaker:
        filter_.Set(Kind::BandPass, 5200, 1.5);
        break;
      case Inst::Snare:
        filter_.Set(Kind::HighPass, 1800, 0.7);
        break;
      default:
        break;
    }
  }

  /// Seconds the note sounds, tail included.
  double Length() const {
    switch (note_.inst) {
      case Inst::Pluck:
        return hold_ + 0.6;
      case Inst::Lead:
        return hold_ + 0.25;
      case Inst::Flute:
        return hold_ + 0.2;
      case Inst::Bass:
        return hold_ + 0.12;
      case Inst::Pad:
        return hold_ + 1.2;
      case Inst::Bell:
        return 2.2;
      case Inst::Harp:
        return 2.0;
      case Inst::Kick:
        return 0.45;
      case Inst::Snare:
        return 0.3;
      case Inst::Hat:
        return 0.12;
      case Inst::Shaker:
        return 0.1;
      case Inst::Tom:
        return 0.9;
      case Inst::Drip:
        return 0.5;
    }
    return hold_;
  }

  /// The sample at `t` seconds after the note starts (called in order).
  float At(double t) {
    const double hz = hz_;
    switch (note_.inst) {
      case Inst::Pluck: {
        const float env =
            Pluck(t, 0.004, 0.28) * (t < hold_ ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>((t - hold_) / 0.6)));
        filter_.Set(Kind::LowPass, 600 + 3400 * std::exp(-t / 0.12), 1.1);
        return env * filter_.Process(0.6f * a_.Saw(hz) + 0.4f * b_.Square(hz * 1.003, 0.3));
      }
      case Inst::Lead: {
        const double vib = 1.0 + 0.006 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, t / 0.4);
        const float env = Adsr(t, 0.02, 0.3, 0.75, 0.25, hold_);
        filter_.Set(Kind::LowPass, 2600, 0.8);
        return env * filter_.Process(0.7f * a_.Triangle(hz * vib) + 0.3f * b_.Square(hz * vib, 0.25));
      }
      case Inst::Flute: {
        const double vib = 1.0 + 0.008 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.3);
        const float env = Adsr(t, 0.05, 0.2, 0.8, 0.2, hold_);
        filter_.Set(Kind::BandPass, hz * 2, 4);
        const float breath = filter_.Process(noise_.White()) * 0.5f;
        return env *
               (a_.Sine(hz * vib) + 0.18f * b_.Sine(hz * 2 * vib) + breath * (0.4f + 0.6f * Pluck(t, 0.01, 0.08)));
      }
      case Inst::Bass: {
        const float env = Adsr(t, 0.006, 0.25, 0.6, 0.12, hold_);
        filter_.Set(Kind::LowPass, 380 + 600 * std::exp(-t / 0.08), 0.9);
        return env * (0.8f * a_.Sine(hz) + 0.5f * filter_.Process(b_.Saw(hz)));
      }
      case Inst::Pad: {
        const float env = Adsr(t, 0.45, 0.8, 0.8, 1.2, hold_);
        filter_.Set(Kind::LowPass, 900 + 300 * std::sin(kTwoPi * 0.15 * t), 0.7);
        return env *
               filter_.Process(0.35f * a_.Saw(hz * 0.997) + 0.35f * b_.Saw(hz * 1.004) + 0.3f * c_.Triangle(hz * 0.5));
      }
      case Inst::Bell: {
        return Pluck(t, 0.002, 0.7) * a_.Sine(hz) + 0.35f * Pluck(t, 0.002, 0.3) * b_.Sine(hz * 2.0) +
               0.2f * Pluck(t, 0.001, 0.12) * c_.Sine(hz * 3.01);
      }
      case Inst::Harp: {
        const float body = a_.Triangle(hz) * 0.6f + b_.Sine(hz) * 0.4f;
        return Pluck(t, 0.003, 0.55) * body + 0.25f * Pluck(t, 0.001, 0.1) * c_.Sine(hz * 2);
      }
      case Inst::Kick: {
        const double f = 45 + 85 * std::exp(-t / 0.035);
        return Pluck(t, 0.001, 0.12) * a_.Sine(f) + 0.2f * Pluck(t, 0.0005, 0.004) * noise_.White();
      }
      case Inst::Snare: {
        return 0.55f * Pluck(t, 0.001, 0.09) * filter_.Process(noise_.White()) +
               0.4f * Pluck(t, 0.001, 0.05) * a_.Sine(190);
      }
      case Inst::Hat:
        return Pluck(t, 0.0008, 0.025) * filter_.Process(noise_.White());
      case Inst::Shaker:
        return Bump(t, 0.07) * filter_.Process(noise_.White());
      case Inst::Tom: {
        const double f = 62 + 40 * std::exp(-t / 0.06);
        return Pluck(t, 0.002, 0.28) * a_.Sine(f) + 0.15f * Pluck(t, 0.001, 0.02) * noise_.White();
      }
      case Inst::Drip: {
        const double f = hz * (1.0 + 0.6 * std::exp(-t / 0.01));
        return Pluck(t, 0.001, 0.07) * a_.Sine(f);
      }
    }
    return 0;
  }

 private:
  Note note_;
  double hold_, hz_;
  Osc a_, b_, c_;
  Noise noise_;
  Biquad filter_;
};

// ---- rendering --------------------------------------------------------------

/// A stereo Schroeder reverb (four combs and two all-passes per side).
class Reverb {
 public:
  Reverb() {
    const int combs[2][4] = {{1116, 1188, 1277, 1356}, {1139, 1211, 1300, 1379}};
    const int passes[2][2] = {{556, 341}, {579, 364}};
    for (int ch = 0; ch < 2; ++ch) {
      for (int i = 0; i < 4; ++i) comb_[ch][i].assign(static_cast<size_t>(combs[ch][i] / 2), 0.0f);
      for (int i = 0; i < 2; ++i) pass_[ch][i].assign(static_cast<size_t>(passes[ch][i] / 2), 0.0f);
    }
  }
  /// Wet output of channel `ch` for input `x`.
  float Process(int ch, float x) {
    float out = 0;
    for (int i = 0; i < 4; ++i) {
      auto& line = comb_[ch][i];
      size_t& pos = combPos_[ch][i];
      const float y = line[pos];
      damp_[ch][i] = y * 0.75f + damp_[ch][i] * 0.25f;
      line[pos] = x + damp_[ch][i] * 0.80f;
      pos = (pos + 1) % line.size();
      out += y;
    }
    for (int i = 0; i < 2; ++i) {
      auto& line = pass_[ch][i];
      size_t& pos = passPos_[ch][i];
      const float b = line[pos];
      line[pos] = out + b * 0.5f;
      out = b - out * 0.5f;
      pos = (pos + 1) % line.size();
    }
    return out * 0.25f;
  }

 private:
  std::vector<float> comb_[2][4], pass_[2][2];
  size_t combPos_[2][4] = {}, passPos_[2][2] = {};
  float damp_[2][4] = {};
};

std::vector<float> Render(const Song& song) {
  const size_t n = song.LoopSamples();
  std::vector<float> left(n, 0.0f), right(n, 0.0f);
  uint32_t seed = 1;
  for (const Note& note : song.notes) {
    NoteVoice voice(note, song.SecondsPerBeat(), seed++ * 2654435761u);
    const size_t start = static_cast<size_t>(std::lround(note.beat * song.SecondsPerBeat() * kSampleRate)) % n;
    const size_t len = std::min(n, static_cast<size_t>(Samples(voice.Length())));
    // Equal-power pan.
    const double angle = (note.pan + 1.0) * kPi / 4.0;
    const float gl = static_cast<float>(std::cos(angle)) * note.vel,
                gr = static_cast<float>(std::sin(angle)) * note.vel;
    for (size_t i = 0; i < len; ++i) {
      const float v = voice.At(static_cast<double>(i) / kSampleRate);
      const size_t at = (start + i) % n;  // tails past the end wrap to the start
      left[at] += v * gl;
      right[at] += v * gr;
    }
  }
  // The reverb runs over the loop twice; the second pass starts with the
  // first pass's tail in its lines, exactly as when the loop repeats.
  Reverb reverb;
  std::vector<float> out(2 * n);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const float wl = reverb.Process(0, left[i]);
      const float wr = reverb.Process(1, right[i]);
      if (pass == 1) {
        out[2 * i] = left[i] + song.reverb * wl;
        out[2 * i + 1] = right[i] + song.reverb * wr;
      }
    }
  }
  RemoveDc(out);
  Normalize(out, 0.9f);
  // Start the file at the quietest sample of the first few milliseconds, so
  // the very first play starts from near silence; turning the loop by a few
  // samples keeps it seamless and the beat where it was.
  size_t best = 0;
  float quietest = 1e9f;
  for (size_t i = 0; i < std::min<size_t>(n, Samples(0.012)); ++i) {
    const float level = std::fabs(out[2 * i]) + std::fabs(out[2 * i + 1]);
    if (level < quietest) {
      quietest = level;
      best = i;
    }
  }
  std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(2 * best), out.end());
  return out;
}

// ---- accompaniment helpers --------------------------------------------------

/// Bass, pad and an arpeggio from one chord per bar.
void AddHarmony(Song& song, const std::vector<std::string>& chords, Inst arpInst, const std::string& arpPattern,
                float arpVel, const std::string& bassRhythm, float bassVel, float padVel) {
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double b0 = static_cast<double>(bar) * song.beatsPerBar;
    const auto low = ChordTones(chords[bar], 2);
    const auto mid = ChordTones(chords[bar], 4);
    // Pad: the triad, held for the bar.
    for (int k = 0; k < 3; ++k)
      song.notes.push_back({b0, song.beatsPerBar * 0.98,
                            static_cast<double>(mid[static_cast<size_t>(k)] - 12 + (k == 0 ? 12 : 0)), padVel,
                            Inst::Pad, k == 1 ? -0.4f : 0.4f});
    // Bass: the rhythm row names where the root (R) or the fifth (F) falls, in eighths.
    const double bassStep = static_cast<double>(song.beatsPerBar) / static_cast<double>(bassRhythm.size());
    for (size_t i = 0; i < bassRhythm.size(); ++i) {
      if (bassRhythm[i] == '.' || bassRhythm[i] == '-') continue;
      size_t held = 1;
      while (i + held < bassRhythm.size() && bassRhythm[i + held] == '-') ++held;
      const int pitch = bassRhythm[i] == 'F' ? low[2] : (bassRhythm[i] == 'O' ? low[0] + 12 : low[0]);
      song.notes.push_back({b0 + static_cast<double>(i) * bassStep, bassStep * static_cast<double>(held) * 0.9,
                            static_cast<double>(pitch), bassVel, Inst::Bass, 0.0f});
    }
    // Arpeggio: digits pick chord tones (0 root, 1 third, 2 fifth, 3 octave, 4 tenth).
    const double arpStep = static_cast<double>(song.beatsPerBar) / static_cast<double>(arpPattern.size());
    for (size_t i = 0; i < arpPattern.size(); ++i) {
      if (arpPattern[i] == '.') continue;
      const int d = arpPattern[i] - '0';
      const int pitch = d < 3 ? mid[static_cast<size_t>(d)] : (d == 3 ? mid[0] + 12 : mid[1] + 12);
      const float pan = (i % 2 == 0) ? -0.3f : 0.3f;
      song.notes.push_back(
          {b0 + static_cast<double>(i) * arpStep, arpStep * 0.9, static_cast<double>(pitch), arpVel, arpInst, pan});
    }
  }
}

// ---- the four pieces --------------------------------------------------------

// Menu theme: bright, hopeful, a hero setting out. C major, 104 BPM, 16 bars.
std::vector<float> MainTheme() {
  Song s;
  s.bpm = 104;
  s.bars = 16;
  const std::vector<std::string> chords = {"C",  "G",  "Am", "F", "C",  "G", "F", "G",
                                           "Am", "Em", "F",  "C", "Dm", "G", "C", "G"};
  AddHarmony(s, chords, Inst::Pluck, "02312032", 0.16f, "R--FR-F-", 0.5f, 0.09f);
  const std::string melody =
      "E5:1 G5:1 C6:1.5 B5:.5 "
      "D6:1 B5:1 G5:2 "
      "A5:1 C6:1 E6:1 D6:.5 C6:.5 "
      "C6:1.5 A5:.5 F5:2 "
      "E5:1 G5:1 C6:1 E6:1 "
      "D6:1.5 C6:.5 B5:1 G5:1 "
      "A5:1 C6:1 F6:1 E6:.5 D6:.5 "
      "D6:3 r:1 "
      "C6:1 B5:.5 A5:.5 E5:2 "
      "G5:1.5 B5:.5 E6:2 "
      "F6:1 E6:1 D6:1 C6:1 "
      "E6:1.5 D6:.5 C6:2 "
      "D6:1 F6:1 A5:1 D6:1 "
      "B5:1 D6:1 G6:1.5 F6:.5 "
      "E6:2 C6:1 G5:1 "
      "B5:1 D6:1 r:2";
  AddLine(s, melody, 0, Inst::Lead, 0.34f, 0.1f, -12);
  // Bells double the melody an octave up in the second half.
  std::vector<Note> bells;
  for (const Note& n : s.notes)
    if (n.inst == Inst::Lead && n.beat >= 32) bells.push_back({n.beat, n.beats, n.midi + 24, 0.07f, Inst::Bell, -0.2f});
  s.notes.insert(s.notes.end(), bells.begin(), bells.end());
  for (int bar = 0; bar < s.bars; ++bar) {
    AddDrumRow(s, "x.......x.......", bar, Inst::Kick, 0.5f, 0.0f);
    AddDrumRow(s, "....o.......o...", bar, Inst::Snare, 0.3f, 0.1f);
    AddDrumRow(s, "x.o.x.o.x.o.x.oo", bar, Inst::Hat, 0.1f, 0.35f);
  }
  return Render(s);
}

// Catacombs: slow, hollow and cold, bells echoing in stone halls. D minor, 76 BPM, 12 bars.
std::vector<float> Catacombs() {
  Song s;
  s.bpm = 76;
  s.bars = 12;
  s.reverb = 0.45f;
  const std::vector<std::string> chords = {"Dm", "Dm", "Bb", "A", "Dm", "Gm", "Bb", "A", "Gm", "Dm", "Bb", "A"};
  AddHarmony(s, chords, Inst::Harp, "0.2.3.2.", 0.13f, "R-------", 0.55f, 0.13f);
  const std::string melody =
      "r:2 A5:1 D6:1 "
      "F6:2 E6:1 D6:1 "
      "D6:3 r:1 "
      "C#6:2 E6:1 A5:1 "
      "r:1 D6:1 F6:1 A6:1 "
      "G6:2 F6:1 D6:1 "
      "D6:1.5 C6:.5 Bb5:2 "
      "A5:3 r:1 "
      "G5:1 Bb5:1 D6:2 "
      "F6:1.5 E6:.5 D6:2 "
      "D6:2 Bb5:2 "
      "C#6:1 E6:1 A5:2";
  AddLine(s, melody, 0, Inst::Bell, 0.22f, 0.15f, -12);
  AddLine(s, melody, 0.75, Inst::Bell, 0.06f, -0.5f, -12);  // a faint echo off the far wall
  for (int bar = 0; bar < s.bars; ++bar) {
    AddDrumRow(s, "x.........o.....", bar, Inst::Tom, 0.6f, 0.0f);
    AddDrumRow(s, "........o.......", bar, Inst::Snare, 0.12f, -0.2f);
  }
  // Water dripping somewhere in the dark, on fixed off-beats so every loop drips alike.
  const double drips[] = {2.75, 7.5, 13.25, 18.5, 22.75, 29.5, 35.25, 41.5, 45.75};
  const int pitches[] = {96, 91, 98, 93, 96, 89, 98, 94, 91};
  for (size_t i = 0; i < std::size(drips); ++i)
    s.notes.push_back({drips[i], 0.2, static_cast<double>(pitches[i]), 0.12f, Inst::Drip, (i % 2) ? 0.6f : -0.6f});
  return Render(s);
}

// Monsters' forest: lively and a little wild, flute over hand drums. E minor, 112 BPM, 16 bars.
std::vector<float> MonstersForest() {
  Song s;
  s.bpm = 112;
  s.bars = 16;
  s.reverb = 0.25f;
  const std::vector<std::string> chords = {"Em", "C", "D", "Em", "Am", "C", "D",  "B",
                                           "Em", "C", "D", "Em", "Am", "D", "Em", "B"};
  AddHarmony(s, chords, Inst::Pluck, "0212", 0.12f, "R..R..F.R..R.OF.", 0.5f, 0.08f);
  const std::string melody =
      "E5:.5 G5:.5 B5:1 A5:.5 G5:.5 E5:1 "
      "G5:.5 A5:.5 C6:1 B5:.5 A5:.5 G5:1 "
      "F#5:.5 A5:.5 D6:1 C6:.5 B5:.5 A5:1 "
      "B5:2 G5:1 r:1 "
      "A5:.5 C6:.5 E6:1 D6:.5 C6:.5 A5:1 "
      "G5:.5 E5:.5 G5:1 C6:1.5 B5:.5 "
      "A5:1 F#5:1 D5:1 F#5:1 "
      "F#5:1.5 D#5:.5 B4:2 "
      "E5:.5 G5:.5 B5:1 E6:1 D6:.5 B5:.5 "
      "C6:1 G5:1 E5:1 G5:1 "
      "A5:.5 B5:.5 C6:.5 D6:.5 A5:2 "
      "B5:1.5 A5:.5 G5:1 E5:1 "
      "C6:1 B5:.5 A5:.5 E6:2 "
      "D6:1 C6:.5 B5:.5 A5:2 "
      "G5:1 B5:1 E6:1 D6:1 "
      "D#6:2 B5:1 F#5:1";
  AddLine(s, melody, 0, Inst::Flute, 0.3f, 0.15f, 0, 0.9);
  for (int bar = 0; bar < s.bars; ++bar) {
    AddDrumRow(s, "x.....x...x.....", bar, Inst::Tom, 0.55f, -0.15f);
    AddDrumRow(s, "x.......x.......", bar, Inst::Kick, 0.35f, 0.0f);
    AddDrumRow(s, "xoooxoooxoooxooo", bar, Inst::Shaker, 0.09f, 0.4f);
    if (bar % 4 == 3) AddDrumRow(s, "............o.o.", bar, Inst::Snare, 0.2f, 0.2f);
  }
  return Render(s);
}

// Prologue: a quiet storyteller's tune over a harp. F major, 60 BPM, 8 bars.
std::vector<float> Prologue() {
  Song s;
  s.bpm = 60;
  s.bars = 8;
  s.reverb = 0.4f;
  const std::vector<std::string> chords = {"F", "C", "Dm", "Bb", "F", "Am", "Bb", "C"};
  AddHarmony(s, chords, Inst::Harp, "02340243", 0.12f, "R---F---", 0.35f, 0.11f);
  const std::string melody =
      "A5:2 C6:1 A5:1 "
      "G5:3 E5:1 "
      "F5:1 A5:1 D6:2 "
      "D6:1.5 C6:.5 Bb5:2 "
      "A5:1 F5:1 C6:2 "
      "E6:2 D6:1 C6:1 "
      "D6:1 Bb5:1 F5:1 G5:1 "
      "E5:2 G5:1 r:1";
  AddLine(s, melody, 0, Inst::Flute, 0.28f, 0.0f, 0, 0.92);
  // A bell marks the start of every second bar.
  for (int bar = 0; bar < s.bars; bar += 2)
    s.notes.push_back({bar * 4.0, 1, static_cast<double>(ChordTones(chords[static_cast<size_t>(bar)], 6)[0]), 0.08f,
                       Inst::Bell, -0.3f});
  return Render(s);
}

}  // namespace

const std::vector<Track>& Tracks() {
  static const std::vector<Track> tracks = {
      {"00_main_theme.wav", MainTheme},
      {"01_catacombs.wav", Catacombs},
      {"02_monsters_forest.wav", MonstersForest},
      {"03_prologue.wav", Prologue},
  };
  return tracks;
}

}  // namespace sfxgen
