// The command line and scripted input are contracts tools rely on.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/core/Input.h"

using namespace engine;

namespace {

// A list of arguments that must be refused, and a piece of text the error must contain: the
// option, the bad value, or a hint such as "ISO 8601".
struct BadArgs {
  std::vector<std::string> args;
  const char* mentions;
};

class CommandLineErrors : public ::testing::TestWithParam<BadArgs> {};

// The fragment is looked for anywhere in the message, so the wording may change as long as it
// still names the problem. The message must not contain a line break, even at its end.
TEST_P(CommandLineErrors, GiveOneLineNamingTheProblem) {
  CommandLine cl;
  std::string error;
  EXPECT_FALSE(ParseCommandLine(GetParam().args, cl, error));
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// The table covers missing values, numbers with junk after them, values outside a fixed set,
// options that need a partner and options that exclude each other. When a value is malformed the
// fragment is often the value itself, as with "12x", so that the user sees what was read.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(BadArgs{{"--bogus"}, "--bogus"}, BadArgs{{"--frames"}, "--frames"},
                      BadArgs{{"--frames", "-3"}, "--frames"}, BadArgs{{"--frames", "12x"}, "12x"},
                      BadArgs{{"--stage", "-1", "0"}, "dungeon"}, BadArgs{{"--stage", "0", "1x"}, "stage"},
                      BadArgs{{"--stage", "0"}, "--stage"}, BadArgs{{"--size", "720"}, "--size"},
                      BadArgs{{"--ads", "maybe"}, "maybe"}, BadArgs{{"--review", "yes"}, "yes"},
                      BadArgs{{"--clock", "yesterday"}, "ISO 8601"}, BadArgs{{"--seed", "abc"}, "abc"},
                      BadArgs{{"--map"}, "--map"}, BadArgs{{"--map", "a.tmj", "--dungeon", "two"}, "dungeon"},
                      BadArgs{{"--dungeon", "1"}, "--map"}, BadArgs{{"--map", "a.tmj", "--stage", "0", "1"}, "--stage"},
                      BadArgs{{"--verbose", "--quiet"}, "--quiet"},
                      BadArgs{{"--replay", "a.txt", "--replay", "b.txt", "--screenshot", "x.png"}, "--screenshot"}),
    [](const ::testing::TestParamInfo<BadArgs>& info) {
      // The arguments as words: "--stage -1 0" is "stage_Minus1_0".
      std::string name;
      // gtest accepts only letters, digits and underscores in these names and needs each one to be
      // unique. The arguments --map a.tmj --dungeon two become "map_a_tmj_dungeon_two". Two rows
      // with the same words would clash.
      for (const std::string& arg : info.param.args) {
        std::string word = arg.rfind("--", 0) == 0 ? arg.substr(2) : arg;
        // Done before the loop below, which would turn the minus sign into an underscore and hide
        // that the number is negative.
        if (!word.empty() && word[0] == '-') word = "Minus" + word.substr(1);
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may hold.
        for (char& ch : word)
          if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        name += (name.empty() ? "" : "_") + word;
      }
      return name;
    });

TEST(CommandLineTest, VerboseAndQuietChooseTheLogLevel) {
  CommandLine verbose, quiet, normal;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--verbose"}, verbose, error)) << error;
  ASSERT_TRUE(ParseCommandLine({"--quiet"}, quiet, error)) << error;
  // No arguments at all is a valid command line, and it leaves both flags off.
  ASSERT_TRUE(ParseCommandLine({}, normal, error)) << error;
  EXPECT_TRUE(verbose.verbose && !verbose.quiet);
  EXPECT_TRUE(quiet.quiet && !quiet.verbose);
  EXPECT_FALSE(normal.verbose || normal.quiet);
}

TEST(CommandLineTest, ParsesEveryOption) {
  CommandLine cl;
  std::string error;
  // All of these go in as one list, so each option must take exactly its own words: --stage takes
  // two, --headless none. One word too many or too few would make the parser read a value as an
  // option.
  ASSERT_TRUE(ParseCommandLine({"--headless",
                                "--frames",
                                "60",
                                "--input",
                                "in.txt",
                                "--save-dir",
                                "/tmp/s",
                                "--lang",
                                "ja",
                                "--stage",
                                "1",
                                "42",
                                "--screenshot",
                                "a.png",
                                "--dump-state",
                                "-",
                                "--trace",
                                "t.jsonl",
                                "--seed",
                                "7",
                                "--clock",
                                "2026-01-02T03:04:05Z",
                                "--ads",
                                "skipped",
                                "--review",
                                "fail",
                                "--size",
                                "360x640",
                                "--render-all"},
                               cl, error))
      << error;
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 60);
  EXPECT_EQ(cl.lang, "ja");
  EXPECT_EQ(*cl.stageDungeon, 1);
  EXPECT_EQ(*cl.stageNumber, 42);
  // A lone dash is a value here, although other words that start with a dash are options.
  EXPECT_EQ(cl.dumpState, "-");
  EXPECT_EQ(cl.seed, 7u);
  // The one word "360x640" fills both width and height.
  EXPECT_EQ(cl.width, 360);
  EXPECT_EQ(cl.height, 640);
  EXPECT_EQ(cl.ads, "skipped");
  EXPECT_TRUE(cl.renderAll);
}

TEST(CommandLineTest, RepeatedReplaysArePlayedInTheOrderGiven) {
  CommandLine cl;
  std::string error;
  // b.txt is given twice and must stay twice, so the list is not reduced to distinct files. The
  // --headless in between shows that the repeats need not stand together.
  ASSERT_TRUE(ParseCommandLine({"--replay", "b.txt", "--headless", "--replay", "a.txt", "--replay", "b.txt"}, cl, error))
      << error;
  EXPECT_EQ(cl.replayFiles, (std::vector<std::string>{"b.txt", "a.txt", "b.txt"}));
  EXPECT_EQ(cl.replayFile, "b.txt") << "the first is played first";
}

TEST(CommandLineTest, MapTakesAFileAndTheDungeonWhoseRulesApply) {
  CommandLine cl;
  std::string error;
  // The space in the path is part of the one argument and must come through unchanged.
  ASSERT_TRUE(ParseCommandLine({"--map", "/tmp/my stage.tmj", "--dungeon", "1"}, cl, error)) << error;
  EXPECT_EQ(cl.mapFile, "/tmp/my stage.tmj");
  EXPECT_EQ(cl.mapDungeon, 1);
  CommandLine plain;
  ASSERT_TRUE(ParseCommandLine({"--map", "a.tmj"}, plain, error)) << error;
  // Left empty and not set to 0, so the caller can tell "no dungeon given" from dungeon 0.
  EXPECT_FALSE(plain.mapDungeon.has_value());
}

TEST(InputScriptTest, ParsesEventsCommentsAndTheStageHeader) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(
      s.Parse("stage 0 3  # the third stage\n"
              "\n"
              "10 down 360 900\n"
              "11 move 360 1000 # drag\n"
              "13 up 360 1000\n"
              "20 click StoryPopupScene:frame/ui_group/bg/btn_popup_close\n",
              "t", error))
      << error;
  EXPECT_EQ(*s.stageDungeon, 0);
  EXPECT_EQ(*s.stageNumber, 3);
  // Four lines are events. The stage header and the blank line add none, and the trailing comments
  // are cut off.
  ASSERT_EQ(s.events().size(), 4u);
  EXPECT_EQ(s.events()[3].path, "StoryPopupScene:frame/ui_group/bg/btn_popup_close");
  // The click on frame 20 is released on frame 21, so the script is not over until then.
  EXPECT_EQ(s.LastFrame(), 21);
}

TEST(InputScriptTest, ReportsTheLineOfAMalformedEvent) {
  // Besides missing and extra words, the list tries frames just past the limits: 0, one over the
  // allowed maximum, one over the largest 32-bit int, the largest 64-bit one, where a click's
  // release a frame later would overflow, and a number too big for 64 bits. Steps must be plain
  // decimals above 0 and no more than kMaxStep, so 0.2, 1/60 and nan are refused.
  for (const char* bad : {"10 down 1\n", "x down 1 2\n", "0 down 1 2\n", "5 jump 1 2\n", "5 click\n", "5 up 1 2 3\n",
                          "stage -3 1\n", "stage 0\n", "2147483648 down 1 2\n", "100000001 down 1 2\n",
                          "9223372036854775807 click a/b\n", "99999999999999999999 up 1 2\n", "5 step\n",
                          "5 step 0\n", "5 step -0.01\n", "5 step 0.2\n", "5 step 1/60\n", "5 step 0.01 x\n",
                          "5 step nan\n"}) {
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.Parse(std::string("# header\n") + bad, "script.txt", error)) << bad;
    EXPECT_NE(error.find("script.txt:2"), std::string::npos) << error;
  }
}

// The limit itself is accepted and one more is refused, so a change to the comparison shows up
// here. The message spells the number out, so a change to kMaxFrame needs a change to the text as
// well.
TEST(InputScriptTest, TheLastFrameIsTheDocumentedLimit) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse(std::to_string(InputScript::kMaxFrame) + " down 1 2\n", "t", error)) << error;
  EXPECT_EQ(s.LastFrame(), InputScript::kMaxFrame);
  EXPECT_FALSE(s.Parse(std::to_string(InputScript::kMaxFrame + 1) + " down 1 2\n", "t", error));
  EXPECT_NE(error.find("t:1: expected a frame number from 1 to 100000000"), std::string::npos) << error;
}

TEST(InputScriptTest, JunkInAScriptIsShownEscaped) {
  InputScript s;
  std::string error;
  // Printed raw, these bytes would clear the screen of many terminals. The error has to show them
  // as text.
  EXPECT_FALSE(s.Parse(std::string("5 \x1b[2J\xff\x01 1 2\n"), "t", error));
  EXPECT_NE(error.find("unknown event '\\x1b[2J\\xff\\x01'"), std::string::npos) << error;
  // Only printable ASCII may appear in the message. Where char is signed, the byte 0xff is
  // negative and fails the first comparison; where it is unsigned it fails the second.
  for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(static_cast<unsigned char>(c));
}

TEST(InputScriptTest, AFolderIsNotAScript) {
  InputScript s;
  std::string error;
  // Opening a folder as a stream can succeed on some systems and fail only on reading, which could
  // pass for an empty script. Load has to say what is wrong.
  EXPECT_FALSE(s.Load(LEAPSTONE_TEST_DIR, error));
  EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
}

// The parser checks only that there are two whole numbers and does not ask whether dungeon 7 has a
// stage 250. It keeps the line number so that a later complaint can still point into the script.
TEST(InputScriptTest, TheStageHeaderIsTwoWholeNumbersForTheGameToCheck) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("# header\nstage 7 250\n", "t", error)) << error;
  EXPECT_EQ(*s.stageDungeon, 7);
  EXPECT_EQ(*s.stageNumber, 250);
  EXPECT_EQ(s.stageLine, 2);
}

TEST(InputScriptTest, ClickPressesThenReleasesOnTheNextFrame) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("3 click frame/btn\n", "t", error));
  Input input;
  // Plays the part of the element lookup: it gives the point through `at` and reports by its
  // result whether the path exists.
  auto locate = [](const std::string& path, Vec2& at) {
    at = {100, 200};
    return path == "frame/btn";
  };
  for (long f = 1; f <= 4; ++f) {
    // Clears the press and release of the frame before, so it must come ahead of Apply. Without it
    // the press of frame 3 could still be seen on frame 4.
    input.BeginFrame();
    ASSERT_TRUE(s.Apply(f, input, locate, error));
    EXPECT_EQ(input.GetPointerDown(), f == 3) << f;
    EXPECT_EQ(input.GetPointerUp(), f == 4) << f;
  }
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 200}));

  InputScript missing;
  ASSERT_TRUE(missing.Parse("1 click nowhere/btn\n", "t", error));
  Input in2;
  // Parsing accepts any path, because elements are looked up only when the click is due. So the
  // failure comes from Apply, on the frame of the click.
  EXPECT_FALSE(missing.Apply(1, in2, locate, error));
  EXPECT_NE(error.find("nowhere/btn"), std::string::npos);
}

}  // namespace

TEST(InputScriptTest, ParsesMouseKeyAndWindowEvents) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(
      s.Parse("5 mouse down 500 400\n"
              "6 mouse up 500 400\n"
              "7 mouse click StageSelectScene:list/stage_1\n"
              "8 key AC Back\n"
              "9 key alt+Return\n"
              "10 window resize 1000 1000\n"
              "11 window minimize\n"
              "12 finger click StageSelectScene:list/stage_1\n",
              "t", error))
      << error;
  ASSERT_EQ(s.events().size(), 8u);
  // A finger event carries the mouse mark as well, so code that tests only `mouse` will treat it
  // as a mouse event.
  EXPECT_TRUE(s.events()[7].mouse && s.events()[7].finger);
  EXPECT_TRUE(s.events()[0].mouse);
  EXPECT_EQ(s.events()[2].kind, InputEvent::Kind::Click);
  EXPECT_TRUE(s.events()[2].mouse);
  EXPECT_EQ(s.events()[3].kind, InputEvent::Kind::Key);
  // The key name is the rest of the line, so a name with a space in it needs no quotes.
  EXPECT_EQ(s.events()[3].path, "AC Back");
  EXPECT_EQ(s.events()[4].path, "alt+Return");
  EXPECT_EQ(s.events()[5].kind, InputEvent::Kind::Window);
  EXPECT_EQ(s.events()[5].width, 1000);
  // For window events the path field holds the action, here one that needs no size.
  EXPECT_EQ(s.events()[6].path, "minimize");
}

// Plain pointer events act on the Input directly. Key and mouse events are handed to the window
// callback, in script order, and must not touch the Input.
TEST(InputScriptTest, CanvasEventsGoToTheInputAndWindowEventsToTheWindow) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("1 down 360 900\n1 key Escape\n1 mouse move 10 20\n2 mouse click a/b\n", "t", error)) << error;
  Input in;
  std::vector<InputEvent> sent;
  auto window = [&sent](const InputEvent& ev) { sent.push_back(ev); };
  auto locate = [](const std::string&, Vec2& at) {
    at = {100, 200};
    return true;
  };
  ASSERT_TRUE(s.Apply(1, in, locate, error, window)) << error;
  EXPECT_TRUE(in.GetPointerDown());
  EXPECT_EQ(in.pointerPosition().x, 360);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].kind, InputEvent::Kind::Key);
  EXPECT_EQ(sent[1].kind, InputEvent::Kind::Move);
  ASSERT_TRUE(s.Apply(2, in, locate, error, window)) << error;
  // The script has no line for frame 3; the call is needed for the release that the click on frame
  // 2 left to come.
  ASSERT_TRUE(s.Apply(3, in, locate, error, window)) << error;
  ASSERT_EQ(sent.size(), 4u) << "a mouse click is a press and, a frame later, a release through the window";
  EXPECT_EQ(sent[2].kind, InputEvent::Kind::Down);
  EXPECT_FALSE(sent[2].mouse) << "at the element's canvas point, for the window to place";
  EXPECT_EQ(sent[2].position.y, 200);
  EXPECT_EQ(sent[3].kind, InputEvent::Kind::Up);
}

TEST(InputScriptTest, StepLinesGiveTheirFramesLengths) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("stage 0 1\n3 step 0.025\n4 step 0.011 # a quick one\n4 down 5 6\n9 step 0.1\n", "t", error))
      << error;
  EXPECT_FLOAT_EQ(s.StepFor(3), 0.025f);
  EXPECT_FLOAT_EQ(s.StepFor(4), 0.011f);
  // The largest step allowed, 0.1, is accepted itself.
  EXPECT_FLOAT_EQ(s.StepFor(9), InputScript::kMaxStep);
  EXPECT_EQ(s.StepFor(5), 0.f) << "a frame without a step line keeps the loop's own length";
  // Step lines count towards the end of the script, though no event happens on frame 9.
  EXPECT_EQ(s.LastFrame(), 9);
  // Steps feed no pointer.
  Input input;
  // Stops before frame 4, which has a real press. Nothing is clicked in these frames, so no lookup
  // function is needed.
  for (long f = 1; f <= 3; ++f) ASSERT_TRUE(s.Apply(f, input, nullptr, error)) << error;
  EXPECT_FALSE(input.GetPointer());
}
