#include "Effects.h"

#include <cmath>

#include "Synth.h"

namespace sfxgen {

namespace {

using Kind = Biquad::Kind;

std::vector<float> Buffer(double seconds) { return std::vector<float>(static_cast<size_t>(Samples(seconds)), 0.0f); }
double T(size_t i) { return static_cast<double>(i) / kSampleRate; }

std::vector<float> Finish(std::vector<float> s, float peak = 0.89f, double fade = 0.02) {
  RemoveDc(s);
  FadeIn(s, 0.001);
  FadeTail(s, fade);
  Normalize(s, peak);
  return s;
}

// A springy take-off: a square-ish blip that bends up, with a puff of air.
std::vector<float> Jump() {
  auto s = Buffer(0.26);
  Osc o, o2;
  Noise n(11);
  Biquad air;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double hz = 240.0 + 520.0 * (1.0 - std::exp(-t / 0.06));
    const float env = Pluck(t, 0.004, 0.07);
    air.Set(Kind::BandPass, 1500 + 3000 * t, 1.2);
    s[i] = env * (0.55f * o.Square(hz, 0.35) * 0.5f + 0.5f * o2.Triangle(hz * 0.5)) +
           Pluck(t, 0.002, 0.03) * 0.3f * air.Process(n.White());
  }
  return Finish(s);
}

// Two glassy bell tones, a fifth apart, with inharmonic partials.
std::vector<float> StoneChime() {
  auto s = Buffer(1.2);
  const double notes[2] = {MidiHz(88), MidiHz(95)};  // E6, B6
  const double starts[2] = {0.0, 0.07};
  const double partials[4] = {1.0, 2.76, 5.40, 8.93};
  const double gains[4] = {1.0, 0.45, 0.22, 0.08};
  for (int k = 0; k < 2; ++k) {
    Osc osc[4];
    for (size_t i = 0; i < s.size(); ++i) {
      const double t = T(i) - starts[k];
      if (t < 0) continue;
      float v = 0;
      for (int p = 0; p < 4; ++p) {
        const double hz = notes[k] * partials[p];
        if (hz > 10500) continue;
        v += static_cast<float>(gains[p]) * osc[p].Sine(hz) * Pluck(t, 0.002, 0.35 / (1 + p));
      }
      s[i] += v * (k == 0 ? 0.8f : 1.0f);
    }
  }
  return Finish(s, 0.85f, 0.1);
}

// A bright rising arpeggio ending on a held major chord with sparkles.
std::vector<float> StageClear() {
  auto s = Buffer(2.3);
  const int arp[4] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int k = 0; k < 4; ++k) {
    Osc a, b;
    Biquad lp;
    const double start = 0.11 * k;
    const double hold = k == 3 ? 1.1 : 0.10;
    for (size_t i = 0; i < s.size(); ++i) {
      const double t = T(i) - start;
      if (t < 0) continue;
      const float env = Adsr(t, 0.01, 0.2, 0.6, 0.5, hold);
      if (env <= 0 && t > hold) continue;
      const double hz = MidiHz(arp[k]) * (1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t));
      lp.Set(Kind::LowPass, 1800 + 2500 * env, 0.9);
      s[i] += 0.3f * env * lp.Process(0.6f * a.Saw(hz) + 0.4f * b.Saw(hz * 1.004));
    }
  }
  // The held chord under the last note.
  const int chord[3] = {60, 67, 76};
  for (int k = 0; k < 3; ++k) {
    Osc o;
    for (size_t i = 0; i < s.size(); ++i) {
      const double t = T(i) - 0.33;
      if (t < 0) continue;
      s[i] += 0.16f * Adsr(t, 0.05, 0.4, 0.7, 0.7, 1.1) * o.Triangle(MidiHz(chord[k]));
    }
  }
  // Sparkles: short high bell pings scattered over the chord.
  Noise n(7);
  for (int k = 0; k < 7; ++k) {
    Osc o;
    const double start = 0.4 + 0.13 * k;
    const double hz = MidiHz(96 + (k * 5) % 12);
    for (size_t i = 0; i < s.size(); ++i) {
      const double t = T(i) - start;
      if (t < 0) continue;
      s[i] += 0.08f * o.Sine(hz) * Pluck(t, 0.002, 0.12);
    }
  }
  return Finish(s, 0.89f, 0.3);
}

// A soft boot on stone: a low pitch drop with a dull scuff.
std::vector<float> FootThud() {
  auto s = Buffer(0.22);
  Osc o;
  Noise n(3);
  OnePole lp;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double hz = 55 + 70 * std::exp(-t / 0.03);
    s[i] = 0.9f * o.Sine(hz) * Pluck(t, 0.002, 0.05) + 0.5f * lp.LowPass(n.White(), 900) * Pluck(t, 0.001, 0.025);
  }
  return Finish(s, 0.85f);
}

// A falling "ah!": bright vowel, pitch dropping, breath at the end.
std::vector<float> DieOne() {
  auto s = Buffer(0.7);
  Voice v;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double hz = 420 * std::exp(-t * 1.3) + 40 * std::sin(kTwoPi * 7 * t) * t;
    const double breath = std::fmin(0.9, 0.1 + t * 1.2);
    const float env = Adsr(t, 0.015, 0.2, 0.7, 0.25, 0.42);
    s[i] = env * v.Sample(hz, 820 - 120 * t, 1250 - 200 * t, 2800, breath);
  }
  return Finish(s, 0.85f, 0.05);
}

// A winded "oof... ugh": a low rounded vowel that sags, with a rough edge.
std::vector<float> DieTwo() {
  auto s = Buffer(0.75);
  Voice v;
  Osc rough;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double wobble = 1.0 + 0.05 * rough.Sine(31);
    const double hz = (250 - 130 * std::fmin(1.0, t / 0.6)) * wobble;
    const double f1 = 450 - 100 * t, f2 = 800 - 150 * t;
    const double breath = t < 0.05 ? 0.6 : std::fmin(0.85, 0.15 + t);
    const float env = Adsr(t, 0.03, 0.25, 0.6, 0.25, 0.48);
    s[i] = env * v.Sample(hz, f1, f2, 2500, breath);
  }
  return Finish(s, 0.85f, 0.05);
}

// A quick blade swish through the air: band-passed noise sweeping up and down.
std::vector<float> AttackSwish() {
  auto s = Buffer(0.24);
  Noise n(21);
  Biquad bp, bp2;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double x = t / 0.22;
    const double hz = 700 + 4200 * std::sin(kPi * std::fmin(1.0, x)) * (1 - 0.4 * x);
    bp.Set(Kind::BandPass, hz, 2.5);
    bp2.Set(Kind::BandPass, hz * 1.6, 3.0);
    const float w = n.White();
    s[i] = Bump(t, 0.22) * (bp.Process(w) + 0.5f * bp2.Process(w));
  }
  return Finish(s, 0.8f);
}

// A heavy club swing: a lower whoosh with a growl under it.
std::vector<float> EnemyAttack() {
  auto s = Buffer(0.34);
  Noise n(23);
  Biquad bp;
  Osc g;
  OnePole lp;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    bp.Set(Kind::BandPass, 350 + 1400 * std::sin(kPi * std::fmin(1.0, t / 0.3)), 1.8);
    const float growl = lp.LowPass(g.Saw(85 + 25 * std::sin(kTwoPi * 13 * t)), 600);
    s[i] = Bump(t, 0.3) * (bp.Process(n.White()) + 0.35f * growl);
  }
  return Finish(s, 0.85f);
}

// Steel on steel: a bright inharmonic ring with a hard transient.
std::vector<float> SwordClash() {
  auto s = Buffer(0.65);
  const double partials[6] = {1180, 1763, 2690, 3910, 5120, 6570};
  const double taus[6] = {0.22, 0.18, 0.14, 0.1, 0.07, 0.05};
  Osc o[6];
  Noise n(5);
  Biquad hp;
  hp.Set(Kind::HighPass, 2500, 0.7);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    float v = 0;
    for (int p = 0; p < 6; ++p)
      v += o[p].Sine(partials[p] * (1 + 0.002 * std::sin(kTwoPi * 9 * t))) * Pluck(t, 0.0008, taus[p]);
    s[i] = 0.3f * v + 0.8f * hp.Process(n.White()) * Pluck(t, 0.0005, 0.012);
  }
  return Finish(s, 0.85f, 0.08);
}

// The hero's short "hup!": a breathy onset, a rounded vowel, a clipped end.
std::vector<float> AttackVoice() {
  auto s = Buffer(0.2);
  Voice v;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double hz = 300 + 60 * std::fmin(1.0, t / 0.08);
    const double breath = t < 0.03 ? 0.95 : 0.2;
    const double f1 = t < 0.03 ? 600 : 380, f2 = t < 0.03 ? 1400 : 950;
    const float env = Adsr(t, 0.01, 0.1, 0.85, 0.03, 0.15);
    s[i] = env * v.Sample(hz, f1, f2, 2400, breath);
  }
  return Finish(s, 0.8f, 0.015);
}

// An arrow biting into wood or a shield: a knock with a short quiver.
std::vector<float> ArrowHit() {
  auto s = Buffer(0.3);
  Noise n(31);
  Biquad knock, quiver;
  knock.Set(Kind::BandPass, 260, 5);
  Osc q;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const float hit = n.White() * Pluck(t, 0.0005, 0.02);
    s[i] = 2.5f * knock.Process(hit) +
           0.25f * q.Triangle(190 * (1 + 0.03 * std::sin(kTwoPi * 38 * t))) * Pluck(t, 0.003, 0.08);
    quiver.Set(Kind::HighPass, 3000, 0.7);
    s[i] += 0.3f * quiver.Process(hit);
  }
  return Finish(s, 0.85f);
}

// A bowstring let go: a plucked low string and an airy flight.
std::vector<float> BowFire() {
  auto s = Buffer(0.42);
  // Karplus-Strong string, a little detuned as the string relaxes.
  const int period = kSampleRate / 130;
  std::vector<float> line(static_cast<size_t>(period));
  Noise n(41);
  for (float& v : line) v = n.White();
  size_t k = 0;
  float prev = 0;
  Biquad air;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const float cur = line[k];
    const float next = 0.5f * (cur + prev) * 0.993f;
    prev = cur;
    line[k] = next;
    k = (k + 1) % line.size();
    air.Set(Kind::BandPass, 2500 - 1500 * t, 1.5);
    s[i] = 0.9f * cur * Pluck(t, 0.001, 0.12) + 0.35f * air.Process(n.White()) * Bump(t - 0.02, 0.3);
  }
  return Finish(s, 0.85f, 0.05);
}

// A burning arrow strikes: the knock, a flare of flame and crackles.
std::vector<float> FireArrowHit() {
  auto s = Buffer(0.85);
  Noise n(51), c(52);
  Biquad knock, roar;
  knock.Set(Kind::BandPass, 240, 5);
  OnePole crackle;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const float hit = n.White() * Pluck(t, 0.0005, 0.02);
    roar.Set(Kind::LowPass, 500 + 1800 * std::exp(-t / 0.2), 0.8);
    const float flame = roar.Process(n.White()) * Adsr(t, 0.03, 0.3, 0.4, 0.4, 0.35);
    const float pop = c.Unit() > 0.9975f ? c.White() * 3.0f : 0.0f;
    s[i] = 2.2f * knock.Process(hit) + 0.9f * flame + crackle.HighPass(pop, 1500) * std::exp(-t / 0.4f);
  }
  return Finish(s, 0.85f, 0.1);
}

// Needles shooting out: a metallic "shing" that rises quickly.
std::vector<float> GrowNeedle() {
  auto s = Buffer(0.35);
  Osc a, b;
  Noise n(61);
  Biquad hp;
  hp.Set(Kind::HighPass, 4000, 0.7);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double hz = 700 + 1500 * (1 - std::exp(-t / 0.04));
    const float ring = a.Sine(hz + 300 * b.Sine(hz * 1.41)) * Pluck(t, 0.003, 0.09);
    s[i] = 0.6f * ring + 0.45f * hp.Process(n.White()) * Pluck(t, 0.002, 0.05);
  }
  return Finish(s, 0.8f, 0.05);
}

// A short resonant click with a given pitch, used by switches and buttons.
void AddClick(std::vector<float>& s, double start, double hz, double tau, float gain, uint32_t seed) {
  Noise n(seed);
  Biquad bp;
  bp.Set(Kind::BandPass, hz, 8);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i) - start;
    if (t < 0) continue;
    if (t > tau * 12) break;
    s[i] += gain * bp.Process(n.White() * Pluck(t, 0.0003, tau));
  }
}

// A stone pressure plate stepped on: clack, then a low settle.
std::vector<float> SwitchPush() {
  auto s = Buffer(0.25);
  AddClick(s, 0.0, 1800, 0.004, 3.0f, 71);
  AddClick(s, 0.035, 900, 0.008, 2.5f, 72);
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) s[i] += 0.5f * o.Sine(95 - 30 * T(i)) * Pluck(T(i) - 0.035, 0.003, 0.05);
  return Finish(s, 0.8f);
}

// A heavy plate sinking while it is stood on: a grinding downward slide.
std::vector<float> StaySwitchPush() {
  auto s = Buffer(0.45);
  Noise n(81);
  Biquad grind;
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    grind.Set(Kind::BandPass, 420 - 250 * t, 2.0);
    const float rough = 0.6f + 0.4f * std::sin(static_cast<float>(kTwoPi * 43 * t));
    s[i] = Bump(t, 0.4) * (1.6f * grind.Process(n.White()) * rough + 0.35f * o.Triangle(140 - 60 * t));
  }
  AddClick(s, 0.38, 600, 0.01, 2.0f, 82);
  return Finish(s, 0.8f);
}

// The plate rising back when stepped off: the same grind, upward, and a click.
std::vector<float> StaySwitchPull() {
  auto s = Buffer(0.45);
  Noise n(91);
  Biquad grind;
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    grind.Set(Kind::BandPass, 220 + 280 * t, 2.0);
    const float rough = 0.6f + 0.4f * std::sin(static_cast<float>(kTwoPi * 37 * t));
    s[i] = Bump(t, 0.4) * (1.6f * grind.Process(n.White()) * rough + 0.35f * o.Triangle(90 + 60 * t));
  }
  AddClick(s, 0.36, 1400, 0.005, 2.5f, 92);
  return Finish(s, 0.8f);
}

// Iron jaws snapping shut: a hard clang and a rattling ring.
std::vector<float> TrapHit() {
  auto s = Buffer(0.5);
  const double partials[4] = {520, 1370, 2210, 3480};
  Osc o[4];
  Noise n(101);
  OnePole lp;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    float ring = 0;
    for (int p = 0; p < 4; ++p) ring += o[p].Sine(partials[p]) * Pluck(t, 0.0005, 0.12 / (1 + 0.5 * p));
    const float rattle = 0.6f + 0.4f * static_cast<float>(std::sin(kTwoPi * 28 * t));
    s[i] = 0.35f * ring * rattle + 1.2f * lp.LowPass(n.White(), 3000) * Pluck(t, 0.0005, 0.015);
  }
  return Finish(s, 0.85f, 0.06);
}

// A wooden trap springing: a creak, then two hollow knocks.
std::vector<float> WoodTrap() {
  auto s = Buffer(0.45);
  Osc creak;
  Biquad body;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    if (t > 0.12) break;
    // A creak is a train of tiny ticks whose rate bends.
    const float tick = creak.Square(70 + 220 * t, 0.08) > 0.5f ? 1.0f : 0.0f;
    body.Set(Kind::BandPass, 900, 4);
    s[i] += 0.5f * body.Process(tick) * Bump(t, 0.12);
  }
  AddClick(s, 0.13, 320, 0.02, 3.0f, 111);
  AddClick(s, 0.13, 650, 0.012, 1.6f, 112);
  AddClick(s, 0.24, 280, 0.025, 2.2f, 113);
  return Finish(s, 0.85f, 0.05);
}

// A stone gate sliding in its groove: a long low rumble with scraping.
std::vector<float> GateRumble() {
  auto s = Buffer(1.3);
  Noise n(121), m(122);
  Biquad rumble, scrape;
  rumble.Set(Kind::LowPass, 140, 1.2);
  Osc wob;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    scrape.Set(Kind::BandPass, 700 + 200 * std::sin(kTwoPi * 0.9 * t), 3);
    const float env = Adsr(t, 0.15, 0.5, 0.8, 0.35, 0.95);
    const float w = 0.75f + 0.25f * wob.Sine(7.5);
    s[i] = env * (2.2f * rumble.Process(n.White()) * w + 0.35f * scrape.Process(m.White()) * (1.0f - w + 0.3f));
  }
  return Finish(s, 0.85f, 0.05);
}

// A monster's hop: a rubbery low "boing".
std::vector<float> EnemyJump() {
  auto s = Buffer(0.28);
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double hz = (140 + 180 * (1 - std::exp(-t / 0.05))) * (1 + 0.06 * std::sin(kTwoPi * 18 * t));
    s[i] = o.Sine(hz) * Pluck(t, 0.004, 0.08) + 0.2f * o.Sine(hz * 2) * Pluck(t, 0.004, 0.04);
  }
  return Finish(s, 0.8f);
}

// A crisp, friendly menu tick.
std::vector<float> ButtonClick() {
  auto s = Buffer(0.08);
  Osc a, b;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    s[i] = 0.7f * a.Sine(1760) * Pluck(t, 0.001, 0.018) + 0.3f * b.Sine(2640) * Pluck(t, 0.001, 0.01);
  }
  AddClick(s, 0.0, 4000, 0.0015, 1.0f, 131);
  return Finish(s, 0.7f, 0.01);
}

}  // namespace

const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"00_jump.wav", Jump},
      {"01_stone_chime.wav", StoneChime},
      {"02_stage_clear.wav", StageClear},
      {"03_foot_thud.wav", FootThud},
      {"04_die_cry_a.wav", DieOne},
      {"05_die_cry_b.wav", DieTwo},
      {"06_attack_swish.wav", AttackSwish},
      {"07_enemy_attack.wav", EnemyAttack},
      {"08_sword_clash.wav", SwordClash},
      {"09_attack_voice.wav", AttackVoice},
      {"10_arrow_hit.wav", ArrowHit},
      {"11_bow_fire.wav", BowFire},
      {"12_fire_arrow_hit.wav", FireArrowHit},
      {"13_needle_grow.wav", GrowNeedle},
      {"14_switch_push.wav", SwitchPush},
      {"15_switch_stay_push.wav", StaySwitchPush},
      {"16_switch_stay_pull.wav", StaySwitchPull},
      {"17_trap_hit.wav", TrapHit},
      {"18_wood_trap.wav", WoodTrap},
      {"19_gate_rumble.wav", GateRumble},
      {"20_enemy_jump.wav", EnemyJump},
      {"21_button_click.wav", ButtonClick},
  };
  return effects;
}

}  // namespace sfxgen
