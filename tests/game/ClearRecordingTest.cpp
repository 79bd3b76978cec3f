// A recorded clear on the disk: what is written is read back to the last bit
// (frame lengths, pointer places, the random state), and a text that is not a
// whole recording is refused with the line at fault.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "game/replay/ClearRecording.h"

using game::ClearRecording;

namespace {

// Builds the one recording both the round trip and the refusal table start from, so changing a
// number here can break a row below that searches for its text. The parts agree with each other:
// the four steps add up to about 0.1546667 s, which `seconds` holds, and `clearFrame` is 5, one
// past the four recorded frames.
ClearRecording Sample() {
  ClearRecording r;
  r.dungeonID = 1;
  r.stageID = 42;
  engine::Random rng;
  rng.Seed(9);
  r.rngState = rng.State();
  r.accumulator = 0.0123456789012345;
  // Values with no short decimal form, so a writer that rounds would fail the exact comparison.
  // 0.1f sits on the upper limit a frame may have and is written as 0.100000001, the text the
  // LongFrame and ZeroFrame rows replace.
  const float steps[] = {1.f / 60, 0.0109999999f, 0.1f, 0.0270000007f};
  for (int i = 0; i < 4; ++i) {
    ClearRecording::Frame f;
    f.step = steps[i];
    // Frame 0 stays without a pointer, so the absent case goes through the text as well.
    if (i > 0) {
      game::PlayerPointer p;
      p.down = i == 1;
      p.held = i < 3;
      p.up = i == 3;
      p.overUI = i == 2;
      // Thirds and sevenths again force full precision. For frame 1 the x is 225.94 + 1/3, written
      // as 226.273331 after the flags "dh" (down and held), which the PlaceMissing and FarPlace
      // rows look for.
      p.position = {225.94f + float(i) / 3, 1092.49f - float(i) / 7};
      f.pointer = p;
    }
    r.frames.push_back(f);
  }
  r.clearFrame = 5;
  r.seconds = 0.1546666;
  r.heroPosition = {4.19592476f, -13.0078058f};
  r.stones = 2;
  return r;
}

// Compares with EXPECT_EQ instead of a tolerance throughout, since a replay that starts from a
// slightly different number could drift away from the recorded run.
TEST(ClearRecordingTest, WhatIsWrittenIsReadBackExactly) {
  const ClearRecording r = Sample();
  ClearRecording back;
  std::string error;
  ASSERT_TRUE(ClearRecording::Parse(r.ToText(), "rec", back, error)) << error << "\n" << r.ToText();
  EXPECT_EQ(back.dungeonID, 1);
  EXPECT_EQ(back.stageID, 42);
  EXPECT_EQ(back.rngState, r.rngState);
  EXPECT_EQ(back.accumulator, r.accumulator);
  // Has to stop the test on a mismatch, because the loop indexes both lists by the size of the
  // original.
  ASSERT_EQ(back.frames.size(), r.frames.size());
  for (size_t i = 0; i < r.frames.size(); ++i) {
    EXPECT_EQ(back.frames[i].step, r.frames[i].step) << i;
    // Both sides must agree on having a pointer before either is dereferenced below; a frame where
    // both lack one is skipped.
    ASSERT_EQ(bool(back.frames[i].pointer), bool(r.frames[i].pointer)) << i;
    if (!r.frames[i].pointer) continue;
    const game::PlayerPointer &a = *back.frames[i].pointer, &b = *r.frames[i].pointer;
    EXPECT_EQ(a.down, b.down) << i;
    EXPECT_EQ(a.held, b.held) << i;
    EXPECT_EQ(a.up, b.up) << i;
    EXPECT_EQ(a.overUI, b.overUI) << i;
    EXPECT_EQ(a.position.x, b.position.x) << i;
    EXPECT_EQ(a.position.y, b.position.y) << i;
  }
  EXPECT_EQ(back.clearFrame, 5);
  EXPECT_EQ(back.seconds, r.seconds);
  EXPECT_EQ(back.heroPosition.x, r.heroPosition.x);
  EXPECT_EQ(back.heroPosition.y, r.heroPosition.y);
  EXPECT_EQ(back.stones, 2);
}

// One way to damage the sample: a single replacement in its text and the words the refusal must
// contain.
struct BadText {
  const char* name;
  std::string from, to;  // the sample's text with `from` replaced by `to`
  std::string says;      // part of the error
};

class ClearRecordingRefuses : public ::testing::TestWithParam<BadText> {};

// Replaces the first occurrence of `from`, parses the result and checks both the file name prefix
// and the reason. The ASSERT on `at` guards the table itself: if the written format changes and
// `from` is no longer there, the row fails instead of parsing undamaged text.
TEST_P(ClearRecordingRefuses, NamingTheLine) {
  std::string text = Sample().ToText();
  const BadText& bad = GetParam();
  const size_t at = text.find(bad.from);
  ASSERT_NE(at, std::string::npos) << bad.from;
  text.replace(at, bad.from.size(), bad.to);
  ClearRecording out;
  std::string error;
  EXPECT_FALSE(ClearRecording::Parse(text, "rec.txt", out, error)) << text;
  EXPECT_NE(error.find("rec.txt:"), std::string::npos) << error;
  EXPECT_NE(error.find(bad.says), std::string::npos) << error;
}

// StageOutOfRange changes the first number after "stage" (1 to 2) and StageOf100 the second (42 to
// 100), so each has its own limit tested. CutShort puts a # before the clear line, so it no longer
// counts as one. FramesMissing moves the clear to frame 6 while four frames remain, where the
// sample's 5 fits.
INSTANTIATE_TEST_SUITE_P(
    Broken, ClearRecordingRefuses,
    ::testing::Values(BadText{"NewerFormat", "recording 1", "recording 2", "format 2 is not known"},
                      BadText{"NoFormat", "recording 1\n", "", "not a recorded clear"},
                      BadText{"StageOutOfRange", "stage 1 42", "stage 2 42", "'stage' takes"},
                      BadText{"StageOf100", "stage 1 42", "stage 1 100", "'stage' takes"},
                      BadText{"NotAState", "rng ", "rng x ", "random generator's state"},
                      BadText{"Accumulator", "acc 0.0123", "acc 5.0123", "'acc'"},
                      BadText{"LongFrame", "0.100000001", "0.5", "at most 0.1 seconds"},
                      BadText{"ZeroFrame", "0.100000001", "0", "above 0"},
                      BadText{"Flags", " dh ", " dx ", "pointer flags"},
                      BadText{"PlaceMissing", " dh 226.273331", " dh", "a frame line"},
                      BadText{"FarPlace", " dh 226.273331", " dh 1e9", "canvas units"},
                      BadText{"Stones", " 2\n", " 4\n", "'clear' takes"},
                      BadText{"CutShort", "\nclear ", "\n# clear ", "no 'clear' line"},
                      BadText{"FramesMissing", "\nclear 5", "\nclear 6", "the clear is at frame 6 but 4 frames"},
                      BadText{"AfterTheClear", " 2\n", " 2\n0.01\n", "nothing may follow"}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

}  // namespace
