// The game as a desktop window on the real binary: the back key does each
// screen's back action, the canvas keeps its place and its pointer mapping
// in a window of any size and shape, replays play the same at every size,
// and a minimised window stops the game. The last tests open a real window
// on an X server of their own (Xvfb) and are skipped where none can start.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

#include "scenarios/RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using scenario::GameRun;
using scenario::RunGame;
using scenario::TempDir;

// A fixed time given to the runs made by Play, so that nothing they show or save depends on the
// day the tests run.
const std::string kClock = "2025-01-02T03:04:05Z";
// Click targets are written as the scene's name, a colon and the object's path inside that scene,
// so the scripts do not depend on pixel positions.
const std::string kStoryClose = "StoryPopupScene:frame/ui_group/bg/btn_popup_close";
const std::string kCard0 = "MainScene:MainUICanvas/frame/ui_group/dungeon_group/scroll_view/scroll_panel/dungeon_0";
const std::string kStage1 =
    "StageSelectScene:StageSelectUICanvas/frame/ui_group/stage_group/panel/scroll_panel/stage_1/btn_stage";
const std::string kQuitCancel = "DoubleButtonPopupScene:frame/ui_group/bg/btn_popup_close";
const std::string kQuitConfirm = "DoubleButtonPopupScene:frame/ui_group/bg/btn_popup_confirm";

/// A run from an empty save folder of its own (the prologue shows first).
GameRun Play(const fs::path& work, int frames, const std::string& input, std::vector<std::string> extra = {}) {
  // Counts across all tests of the process, giving save_1, save_2 and so on. Two runs in one test
  // therefore do not share progress, and remove_all clears what an earlier execution may have left
  // under the same name.
  static int runs = 0;
  // The script is overwritten by the next call. That is fine because RunGame returns only with the
  // finished run's exit code.
  std::ofstream(work / "input.txt") << input;
  const fs::path save = work / ("save_" + std::to_string(++runs));
  fs::remove_all(save);
  std::vector<std::string> args = {"--save-dir", save.string(),          "--clock", kClock,
                                   "--frames",   std::to_string(frames), "--input", (work / "input.txt").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(args, work);
}

// Keeps the order of the dump, in which the topmost scene is last; the tests rely on this when
// they look at back().
std::vector<std::string> Scenes(const GameRun& run) {
  std::vector<std::string> names;
  for (auto& s : run.state["scenes"]) names.push_back(s);
  return names;
}

bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// ---- the back key ------------------------------------------------------------------

TEST(DesktopBackKey, EscInAStageGoesBackToTheStageList) {
  auto work = TempDir("back_stage");
  // --stage starts directly in the stage. Escape comes at frame 60, and the 90 frames after it
  // leave time for the list to load.
  auto run = Play(work, 150, "60 key Escape\n", {"--stage", "0", "0"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(Scenes(run).back(), "StageSelectScene") << run.state["scenes"];
  EXPECT_FALSE(Has(Scenes(run), "StageScene"));
}

TEST(DesktopBackKey, AcBackInTheStageListGoesHomeAndEscClosesTheTopPopup) {
  auto work = TempDir("back_list");
  // Esc closes the prologue (the top popup), the card opens the list, the
  // phone's back key goes home.
  auto run = Play(work, 200, "80 key Escape\n120 click " + kCard0 + "\n160 key AC Back\n");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  auto loads = run.Events("scene.load");
  // Also protects the index below: size() is unsigned, so with fewer than two loads size() - 2
  // would wrap to a huge number.
  ASSERT_GE(loads.size(), 2u) << run.out;
  // The last two loads tell the route, list first and then home. The final scene list alone could
  // not show that the card had opened the list.
  EXPECT_EQ(loads[loads.size() - 2]["name"], "StageSelectScene");
  EXPECT_EQ(loads.back()["name"], "MainScene");
  EXPECT_FALSE(Has(Scenes(run), "StoryPopupScene"));
  EXPECT_EQ(run.state["records"]["UserDungeonSaveData"]["isSeePrologue"], true) << "closed as its own button closes it";
}

TEST(DesktopBackKey, EscOnTheHomeScreenAsksToQuitAndCancelKeepsTheGameRunning) {
  auto work = TempDir("back_home");
  // Three runs repeat the same opening and differ in what follows Escape: nothing, cancel, or
  // confirm. This one ends 20 frames after the key, with the question still open above the home
  // screen.
  auto asked =
      Play(work, 140, "80 click " + kStoryClose + "\n120 key Escape\n", {"--screenshot", (work / "quit.png").string()});
  ASSERT_EQ(asked.exitCode, 0) << asked.out;
  EXPECT_EQ(Scenes(asked).back(), "DoubleButtonPopupScene");
  EXPECT_TRUE(Has(Scenes(asked), "MainScene"));

  auto cancelled = Play(work, 200, "80 click " + kStoryClose + "\n120 key Escape\n150 click " + kQuitCancel + "\n");
  ASSERT_EQ(cancelled.exitCode, 0) << cancelled.out;
  EXPECT_EQ(cancelled.state["frame"], 200) << "the game ran to its last frame";
  EXPECT_FALSE(Has(Scenes(cancelled), "DoubleButtonPopupScene"));
  EXPECT_TRUE(Has(Scenes(cancelled), "MainScene"));

  auto quit = Play(work, 400, "80 click " + kStoryClose + "\n120 key Escape\n150 click " + kQuitConfirm + "\n");
  ASSERT_EQ(quit.exitCode, 0) << quit.out;
  // The confirm is clicked at frame 150 of a possible 400, so stopping before 160 shows that the
  // click ended the run and not the frame limit.
  EXPECT_LT(quit.state["frame"].get<int>(), 160) << "the confirm ends the run at once";
}

// ---- a window of any size ----------------------------------------------------------------

struct WindowShape {
  // Becomes part of the work folder's name and of the test's name, so it must be unique and hold
  // only letters, digits and underscores, as gtest requires.
  const char* name;
  int width, height;
  const char* device;  ///< "mouse", or "finger" for a touch screen
};

class DesktopWindowShape : public ::testing::TestWithParam<WindowShape> {};

// Outside the picture, or without one, the result is black with alpha 0. ColourDistance ignores
// alpha, so such a pixel counts as black there.
SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Color c{0, 0, 0, 0};
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
  Uint32 p = 0;
  // Rows are pitch bytes apart, which can be more than width times pixel size. Copying just
  // BytesPerPixel bytes works for 24-bit pictures as well as 32-bit ones and needs no alignment.
  std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
              s->format->BytesPerPixel);
  SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// The largest difference in a single channel, without alpha. For (10, 200, 30) and (40, 190, 30)
// the differences are 30, 10 and 0, so the result is 30.
int ColourDistance(SDL_Color a, SDL_Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST_P(DesktopWindowShape, ResizedWindowStillMapsAPressOnAStageButton) {
  const WindowShape shape = GetParam();
  auto work = TempDir(std::string("window_") + shape.name);
  const std::string toList = "80 click " + kStoryClose + "\n120 click " + kCard0 + "\n";
  const std::string resize =
      "150 window resize " + std::to_string(shape.width) + " " + std::to_string(shape.height) + "\n";
  // The list as the 720x1280 window shows it, and as the resized one does.
  auto reference = Play(work, 175, toList, {"--screenshot", (work / "reference.png").string()});
  auto resized = Play(work, 175, toList + resize, {"--screenshot", (work / "resized.png").string()});
  ASSERT_EQ(reference.exitCode, 0) << reference.out;
  ASSERT_EQ(resized.exitCode, 0) << resized.out;
  EXPECT_EQ(resized.state["window"]["width"], shape.width);
  EXPECT_EQ(resized.state["window"]["height"], shape.height);

  // A press where the resized window shows the first stage's button.
  auto pressed = Play(work, 260, toList + resize + "170 " + shape.device + " click " + kStage1 + "\n");
  ASSERT_EQ(pressed.exitCode, 0) << pressed.out;
  EXPECT_EQ(Scenes(pressed).back(), "StageScene") << "the press reached the stage button";
  auto mouse = pressed.Events(shape.device);
  auto pointer = pressed.Events("pointer");
  // Only the press at frame 170 goes through the window's device. The two plain clicks that lead
  // to the list log neither kind of event, hence exactly one of each.
  ASSERT_EQ(mouse.size(), 1u);
  ASSERT_EQ(pointer.size(), 1u);
  // One press seen twice: wx and wy in window pixels as the device sent it, cx and cy in canvas
  // units as the game got it.
  const int wx = mouse[0]["x"], wy = mouse[0]["y"];
  const int cx = pointer[0]["x"], cy = pointer[0]["y"];

  // The canvas keeps its 9:16 shape, letterboxed in the middle of the window.
  const json canvas = resized.state["window"]["canvas"];
  // The tighter side decides. At 1000x1000 the ratios are 1.389 and 0.781, so the canvas becomes
  // 562.5 by 1000 with 218.75 left on either side. At 600x1400 they are 0.833 and 1.094, giving
  // 600 by 1066.7 with 166.7 above and below. The 2 pixels of tolerance cover rounding to whole
  // pixels.
  const float scale = std::min(shape.width / 720.f, shape.height / 1280.f);
  EXPECT_NEAR(canvas[2].get<float>(), 720.f * scale, 2.f);
  EXPECT_NEAR(canvas[3].get<float>(), 1280.f * scale, 2.f);
  EXPECT_NEAR(canvas[0].get<float>(), (shape.width - 720.f * scale) / 2, 2.f);
  EXPECT_NEAR(canvas[1].get<float>(), (shape.height - 1280.f * scale) / 2, 2.f);
  // The window pixel pressed is the canvas point the game received.
  EXPECT_NEAR(canvas[0].get<float>() + cx * scale, wx, 2.f);
  EXPECT_NEAR(canvas[1].get<float>() + cy * scale, wy, 2.f);

  SDL_Surface* ref = IMG_Load((work / "reference.png").c_str());
  SDL_Surface* shot = IMG_Load((work / "resized.png").c_str());
  ASSERT_NE(ref, nullptr) << IMG_GetError();
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, shape.width);
  EXPECT_EQ(shot->h, shape.height);
  // Under the press the resized window shows what the canvas shows there.
  EXPECT_LE(ColourDistance(PixelAt(shot, wx, wy), PixelAt(ref, cx, cy)), 40)
      << "window (" << wx << ", " << wy << ") against canvas (" << cx << ", " << cy << ")";
  // Black bars outside the canvas, none inside it.
  const int barX = int(canvas[0].get<float>()) / 2, barY = int(canvas[1].get<float>()) / 2;
  const SDL_Color black{0, 0, 0, 255};
  if (canvas[0].get<float>() >= 4) {
    EXPECT_EQ(ColourDistance(PixelAt(shot, barX, shape.height / 2), black), 0);
  }
  if (canvas[1].get<float>() >= 4) {
    EXPECT_EQ(ColourDistance(PixelAt(shot, shape.width / 2, barY), black), 0);
  }
  // Without this an entirely black screenshot would pass the bar checks.
  EXPECT_GT(ColourDistance(PixelAt(shot, shape.width / 2, shape.height / 2), black), 0);
  SDL_FreeSurface(ref);
  SDL_FreeSurface(shot);
}

// The square window puts the bars at the sides, the tall one above and below. The third case
// repeats the square with a finger, so that touch goes through the same mapping.
INSTANTIATE_TEST_SUITE_P(Shapes, DesktopWindowShape,
                         ::testing::Values(WindowShape{"Square1000", 1000, 1000, "mouse"},
                                           WindowShape{"Tall600x1400", 600, 1400, "mouse"},
                                           WindowShape{"TouchSquare1000", 1000, 1000, "finger"}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                           return std::string(info.param.name);
                         });

TEST(DesktopReplay, AReplayPlaysTheSameAtEveryWindowSize) {
  auto work = TempDir("replay_sizes");
  const std::string replay = (fs::path(LEAPSTONE_ASSET_DIR) / "Replays" / "D_0_S_0.txt").string();
  // The frame and the stone count are part of the match, so comparing the matched text compares
  // the whole outcome and not just the fact that the stage was cleared.
  const std::regex cleared("replay: cleared at frame [0-9]+ with [0-9]+ stones");
  std::string expected;
  // The canvas size, half of it in the same shape, a wider shape and a taller one. The save folder
  // is named after the size, so no run starts from another's progress.
  for (const char* size : {"720x1280", "360x640", "1000x1000", "600x1400"}) {
    auto run = RunGame({"--replay", replay, "--size", size, "--save-dir", (work / size).string()}, work, false);
    EXPECT_EQ(run.exitCode, 0) << size << ": " << run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, cleared)) << size << ": " << run.out;
    // The first size sets the outcome that the later ones have to repeat.
    if (expected.empty()) expected = m.str();
    EXPECT_EQ(m.str(), expected) << size;
  }
}

// ---- leaving the foreground ----------------------------------------------------------------

TEST(DesktopBackground, AMinimisedWindowsGameTimeDoesNotAdvance) {
  auto work = TempDir("minimise");
  // Minimised for run frames 60 to 239: 180 frames in which nothing moves.
  auto paused = Play(work, 300, "60 window minimize\n240 window restore\n", {"--stage", "0", "0"});
  // The yardstick: 300 run frames less the 180 spent minimised leave 120 frames of play, so this
  // run plays 120 without a break.
  auto straight = Play(work, 120, "", {"--stage", "0", "0"});
  ASSERT_EQ(paused.exitCode, 0) << paused.out;
  ASSERT_EQ(straight.exitCode, 0) << straight.out;
  EXPECT_EQ(paused.state["frame"], 120);
  // Compares the player's whole dumped state exactly, so even a small step taken while minimised
  // would show.
  EXPECT_EQ(paused.state["player"], straight.state["player"]) << "the hero is where 120 frames of play put it";
  auto window = paused.Events("window");
  ASSERT_EQ(window.size(), 2u);
  EXPECT_EQ(window[0]["state"], "background");
  EXPECT_EQ(window[0]["f"], 59) << "the last game frame before";
  EXPECT_EQ(window[1]["state"], "foreground");
  EXPECT_EQ(paused.state["window"]["soundPaused"], false);

  auto stillMinimised = Play(work, 200, "60 window minimize\n", {"--stage", "0", "0"});
  ASSERT_EQ(stillMinimised.exitCode, 0) << stillMinimised.out;
  // --frames counts the waiting frames too. That is why this run ends after 200 although its game
  // frame stays at 59.
  EXPECT_EQ(stillMinimised.state["frame"], 59);
  EXPECT_EQ(stillMinimised.state["window"]["background"], true);
  EXPECT_EQ(stillMinimised.state["window"]["soundPaused"], true) << "the music waits too";
}

// ---- a real window on an X server --------------------------------------------------------------

using scenario::HaveXvfb;
using scenario::RunWindowed;

TEST(DesktopRealWindow, HiddenWindowWaitsAndTheWindowComesBackAsItWasLeft) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  auto work = TempDir("xwindow");
  const std::string save = (work / "save").string();
  std::ofstream(work / "first.txt") << "10 window resize 600 1400\n30 window hide\n60 window show\n";
  // The three runs share one save folder and must stay in this order, since the second and third
  // start from the window.json left by the one before.
  auto first = RunWindowed(
      {"--stage", "0", "0", "--frames", "90", "--save-dir", save, "--input", (work / "first.txt").string()}, work);
  // RunWindowed reports a server that would not start as -2, which is grounds for skipping and is
  // kept apart from a failure of the game.
  if (first.exitCode == -2) GTEST_SKIP() << "no X server could start: " << first.out;
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const int frames = first.state["frame"];
  // Of 90 run frames about 30 are spent hidden, leaving about 60. The range is wide because a real
  // window's events do not arrive on an exact frame.
  EXPECT_LT(frames, 70) << "the hidden window's frames did not advance the game";
  EXPECT_GT(frames, 50);
  std::ifstream saved(fs::path(save) / "window.json");
  ASSERT_TRUE(saved) << "window.json beside prefs.json";
  json state = json::parse(saved, nullptr, false);
  EXPECT_EQ(state["width"], 600);
  EXPECT_EQ(state["height"], 1400);
  EXPECT_EQ(state["fullscreen"], false);

  // The next start opens at the size it was left at, then F11 goes full screen.
  std::ofstream(work / "second.txt") << "5 key F11\n";
  auto second = RunWindowed({"--frames", "20", "--save-dir", save, "--input", (work / "second.txt").string()}, work);
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_EQ(second.state["window"]["fullscreen"], true);
  std::ifstream saved2(fs::path(save) / "window.json");
  // Full screen is saved as a flag beside the windowed size, so 600 must survive here; the third
  // run needs it to get back.
  json state2 = json::parse(saved2, nullptr, false);
  EXPECT_EQ(state2["fullscreen"], true);
  EXPECT_EQ(state2["width"], 600) << "the size out of full screen is kept";

  // The third run opens in full screen because the second was left that way, so the same kind of
  // toggle now leads out of it, back to 600x1400.
  std::ofstream(work / "third.txt") << "5 key alt+Return\n";
  auto third = RunWindowed({"--frames", "20", "--save-dir", save, "--input", (work / "third.txt").string()}, work);
  ASSERT_EQ(third.exitCode, 0) << third.out;
  EXPECT_EQ(third.state["window"]["fullscreen"], false) << "Alt+Enter leaves full screen";
  EXPECT_EQ(third.state["window"]["width"], 600);
  EXPECT_EQ(third.state["window"]["height"], 1400);
}

}  // namespace
