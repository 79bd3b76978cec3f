// Platform services: links, the wall clock and file times, the device
// language, rewarded videos, review flows and haptics.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "TestHarness.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"

using namespace engine;

namespace {

// Collects trace lines from its construction onwards, so tests create it after installing the
// services. The listener holds this pointer, so the recorder must not be moved or copied.
struct TraceRecorder {
  explicit TraceRecorder(Engine& e) {
    e.trace().SetListener([this](const nlohmann::ordered_json& l) { lines.push_back(l); });
  }
  std::vector<nlohmann::ordered_json> Events(const char* ev) const {
    std::vector<nlohmann::ordered_json> out;
    // The lines are const here, and operator[] on a const JSON object must not be given a missing
    // key, so each line needs an "ev".
    for (auto& l : lines)
      if (l["ev"] == ev) out.push_back(l);
    return out;
  }
  std::vector<nlohmann::ordered_json> lines;
};

// Runs the body with the process's time zone set to `tz`, then restores it.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // The value is copied into a string because the setenv below may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again. The zone belongs to the whole process, so it also applies
    // to code outside the test.
    tzset();
  }
  ~ScopedTimeZone() {
    // An unset TZ and an empty one are different things, so an absent value is removed again
    // instead of being set to "".
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

Platform::Options Headless() {
  Platform::Options o;
  o.headless = true;
  return o;
}

}  // namespace

// ---- links --------------------------------------------------------------------------

TEST(PlatformLinks, OnlyWellFormedHttpAndHttpsLinksAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme may be in any case, but "//" and a host must follow, without spaces or backslashes.
  // A port must be a number up to 65535: that value passes and 65536 is refused.
  const Case cases[] = {
      {"https://example.com/app?id=1#top", true},
      {"HTTPS://x", true},
      {"Http://store.example.org:8080/p", true},
      {"http:/x", false},
      {"http//x", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://x:port", false},
      {"https://a.com\\@b.com", false},
      {"https://a.com\\.b.com/", false},
      {"https://x:65535/", true},
      {"https://x:65536/", false},
      {"https://x:99999", false},
      {"file:///etc/passwd", false},
      {"FILE:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript://x/%0aalert(1)", false},
      {"ftp://example.com", false},
      {"", false},
  };
  test::Harness h;
  auto backends = Platform::InstallForTest(h.engine);
  TraceRecorder trace(h.engine);
  std::vector<std::string> expectedOpened;
  for (const Case& c : cases) {
    // A new capture for each link, so the count below belongs to this link alone: one line for a
    // refusal, none for a link that is opened.
    test::LogCapture log;
    EXPECT_EQ(Platform::Links().OpenUrl(c.url), c.opened) << c.url;
    EXPECT_EQ(log.lines.size(), c.opened ? 0u : 1u) << c.url;
    if (c.opened) expectedOpened.push_back(c.url);
  }
  EXPECT_EQ(backends.links->opened, expectedOpened);
  auto urls = trace.Events("url");
  // Refused links are traced as well, one event per call, so the events line up with the cases by
  // index.
  ASSERT_EQ(urls.size(), std::size(cases));
  for (size_t i = 0; i < urls.size(); ++i) {
    EXPECT_EQ(urls[i]["url"], cases[i].url);
    EXPECT_EQ(urls[i]["opened"], cases[i].opened);
  }
}

TEST(PlatformLinks, HeadlessDesktopRecordsInsteadOfOpening) {
  // Made directly, without an engine or an installed platform.
  DesktopLinks links(/*headless=*/true);
  test::LogCapture log;
  EXPECT_TRUE(links.OpenUrl("https://example.com"));
  // The link check still applies in headless mode, and a refused link is not recorded.
  EXPECT_FALSE(links.OpenUrl("javascript:void(0)"));
  EXPECT_EQ(links.recorded(), std::vector<std::string>{"https://example.com"});
}

// ---- date, time and the clock ----------------------------------------------------------

TEST(PlatformClock, FileTimeOfKnownInstants) {
  // File times count steps of 100 ns from the start of 1601 in UTC, so this instant is zero.
  EXPECT_EQ(DateTime::FromUtc({1601, 1, 1, 0, 0, 0, 0}).ToFileTime(), 0);
  EXPECT_EQ(DateTime::FromUtc({1970, 1, 1, 0, 0, 0, 0}).ToFileTime(), DateTime::kUnixEpochFileTime);
  // The first number is the whole second; the 250 ms add 2,500,000 steps of 100 ns.
  EXPECT_EQ(DateTime::FromUtc({2024, 3, 5, 5, 30, 15, 250}).ToFileTime(), 133540902150000000 + 2500000);
}

TEST(PlatformClock, FileTimeRoundTripsALocalTime) {
  const CivilTime local{2024, 3, 5, 14, 30, 15, 250};
  struct Zone {
    const char* tz;
    int64_t utcOffsetHours;
  };
  // In TZ strings the sign is the reverse of the usual one: "KST-9" is nine hours ahead of UTC. In
  // the second zone summer time starts on the second Sunday of March, so 5 March 2024 still has
  // the winter offset of -5.
  const Zone zones[] = {{"KST-9", 9}, {"EST5EDT,M3.2.0,M11.1.0", -5}, {"UTC0", 0}, {"Asia/Tokyo", 9}};
  for (const Zone& z : zones) {
    // Must be in place before FromLocal, which reads the civil time in the zone of the process.
    ScopedTimeZone tz(z.tz);
    DateTime t = DateTime::FromLocal(local);
    EXPECT_EQ(t.kind(), DateTime::Kind::Local);
    int64_t fileTime = t.ToFileTime();
    // Stored as UTC: the local reading minus the zone's offset.
    EXPECT_EQ(fileTime, DateTime::FromUtc(local).ToFileTime() - z.utcOffsetHours * 3600 * DateTime::kTicksPerSecond)
        << z.tz;
    DateTime back = DateTime::FromFileTime(fileTime);
    EXPECT_EQ(back.kind(), DateTime::Kind::Local);
    EXPECT_EQ(back.Civil(), local) << z.tz;
    // Reading 14 at offset 9 is 5 in UTC, and at offset -5 it is 19.
    EXPECT_EQ(back.ToUniversalTime().Civil().hour, (14 - z.utcOffsetHours + 24) % 24) << z.tz;
  }
}

TEST(PlatformClock, SummerTimeIsPartOfTheLocalReading) {
  ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");
  const CivilTime july{2024, 7, 1, 12, 0, 0, 0};
  DateTime t = DateTime::FromLocal(july);
  // Noon plus 4 hours. With the winter offset of 5 it would be 17.
  EXPECT_EQ(t.ToUniversalTime().Civil().hour, 16);  // UTC-4 in summer
  EXPECT_EQ(DateTime::FromFileTime(t.ToFileTime()).Civil(), july);
  // The text carries the offset valid on that date, not the zone's standard one.
  EXPECT_EQ(t.ToIso8601(), "2024-07-01T12:00:00.000-04:00");
}

TEST(PlatformClock, ParsesIso8601) {
  // Texts without an offset are read in this zone. The bare date "2026-01-01" is midnight there,
  // which is 15:00 UTC on the day before.
  ScopedTimeZone tz("KST-9");
  struct Case {
    const char* text;
    // Empty means that the text must be refused, such as 29 February in 2023, hour 24 or a time
    // without minutes.
    std::optional<CivilTime> utc;
  };
  const Case cases[] = {
      {"2026-01-01T12:00:00Z", CivilTime{2026, 1, 1, 12, 0, 0, 0}},
      {"2026-01-01T12:00Z", CivilTime{2026, 1, 1, 12, 0, 0, 0}},
      {"2026-01-01T12:00:00.5+09:00", CivilTime{2026, 1, 1, 3, 0, 0, 500}},
      {"2026-01-01T12:00:00-0130", CivilTime{2026, 1, 1, 13, 30, 0, 0}},
      {"2026-01-01T09:00:00", CivilTime{2026, 1, 1, 0, 0, 0, 0}},  // local (KST)
      {"2026-01-01", CivilTime{2025, 12, 31, 15, 0, 0, 0}},
      {"2024-02-29T00:00:00Z", CivilTime{2024, 2, 29, 0, 0, 0, 0}},
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"2026-13-01T00:00:00Z", std::nullopt},
      {"2026-01-01T24:00:00Z", std::nullopt},
      {"2026-01-01T12:00:00Q", std::nullopt},
      {"2026-01-01T12", std::nullopt},
      {"tomorrow", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    auto t = DateTime::ParseIso8601(c.text);
    // Stops the test on a mismatch, so that both optionals hold a value where they are read below.
    ASSERT_EQ(t.has_value(), c.utc.has_value()) << c.text;
    if (t) {
      EXPECT_EQ(t->ToUniversalTime().Civil(), *c.utc) << c.text;
    }
  }
}

TEST(PlatformClock, ClockStartAdvancesWithEngineTime) {
  test::Harness h;
  // Half a second of engine time has passed by then. A clock counting from the engine's start
  // instead of from Install would be 0.5 s ahead.
  h.Step(30);  // the engine has run a while before the services come up
  Platform::Options o = Headless();
  o.clock = "2026-03-01T09:00:00Z";
  Platform::Install(h.engine, o);
  DateTime start = *DateTime::ParseIso8601(o.clock);
  EXPECT_NEAR(Platform::Clock().UtcNow().SecondsSince(start), 0, 1e-6);
  EXPECT_EQ(Platform::Clock().Now().kind(), DateTime::Kind::Local);
  h.Step(120);
  // Now is a local time and start was given in UTC. SecondsSince compares the instants, so the
  // zone makes no difference; 120 steps of 1/60 s make 2 s.
  EXPECT_NEAR(Platform::Clock().Now().SecondsSince(start), 2.0, 1e-3);
  // With the scale at 0 the next 60 steps still add a second, so the clock has to follow unscaled
  // time.
  h.engine.time().timeScale = 0;  // a paused game: the wall clock goes on
  h.Step(60);
  EXPECT_NEAR(Platform::Clock().UtcNow().SecondsSince(start), 3.0, 1e-3);
}

TEST(PlatformClock, SystemClockWithoutTheOption) {
  test::Harness h;
  Platform::Install(h.engine, Headless());
  double now = double(std::time(nullptr));
  // std::time gives whole seconds and is read separately, so up to 2 s of difference is allowed.
  EXPECT_NEAR(Platform::Clock().UtcNow().ToUnixSeconds(), now, 2.0);
}

// ---- screen awake -------------------------------------------------------------------------

TEST(PlatformScreenAwake, TheDesktopHoldsOffTheScreenSaverAndTellsTheTrace) {
  test::Harness h;
  Platform::Install(h.engine, Headless());
  TraceRecorder trace(h.engine);
  EXPECT_FALSE(Platform::ScreenAwake().IsKeptAwake());
  Platform::ScreenAwake().KeepAwake(true);
  EXPECT_TRUE(Platform::ScreenAwake().IsKeptAwake());
  Platform::ScreenAwake().KeepAwake(false);
  EXPECT_FALSE(Platform::ScreenAwake().IsKeptAwake());
  auto asked = trace.Events("screen.awake");
  // One event per KeepAwake call; asking IsKeptAwake leaves none.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0]["on"], true);
  EXPECT_EQ(asked[1]["on"], false);
}

TEST(PlatformScreenAwake, TheTestBackendRecordsTheRequests) {
  test::Harness h;
  auto backends = Platform::InstallForTest(h.engine);
  ASSERT_NE(backends.screenAwake, nullptr);
  Platform::ScreenAwake().KeepAwake(true);
  // The backend keeps each request in order and also answers IsKeptAwake from what was asked.
  EXPECT_EQ(backends.screenAwake->requests, std::vector<bool>{true});
  EXPECT_TRUE(Platform::ScreenAwake().IsKeptAwake());
}

// ---- language ---------------------------------------------------------------------------

TEST(PlatformLanguage, LanguageFromACode) {
  struct Case {
    const char* code;
    Language language;
  };
  // Only the part before "-" or "_" decides, in any case. It must match as a whole: "jav" begins
  // with "ja" but is not Japanese.
  const Case cases[] = {{"ja", Language::Japanese}, {"ja-JP", Language::Japanese},     {"JA", Language::Japanese},
                        {"ko", Language::Korean},   {"ko_KR.UTF-8", Language::Korean}, {"en-US", Language::English},
                        {"en", Language::English},  {"fr", Language::Other},           {"jav", Language::Other},
                        {"", Language::Other}};
  for (const Case& c : cases) EXPECT_EQ(LanguageFromCode(c.code), c.language) << c.code;
}

TEST(PlatformLanguage, LangOptionOverridesTheSystem) {
  test::Harness h;
  Platform::Options o = Headless();
  o.lang = "ja";
  Platform::Install(h.engine, o);
  LanguageInfo info = Platform::Language().Get();
  EXPECT_EQ(info.language, Language::Japanese);
  // The code is passed on as it was given in the option, next to the language derived from it.
  EXPECT_EQ(info.code, "ja");
}

// ---- rewarded videos --------------------------------------------------------------------

TEST(PlatformAds, HeadlessShowResolvesTheForcedResultAfterTheStandInTime) {
  struct Case {
    const char* mode;
    AdsResult result;
  };
  // An empty mode acts like "finished" when headless, as nobody is there to watch or skip.
  const Case cases[] = {{"", AdsResult::Finished},
                        {"finished", AdsResult::Finished},
                        {"skipped", AdsResult::Skipped},
                        {"failed", AdsResult::Failed}};
  for (const Case& c : cases) {
    test::Harness h;
    Platform::Options o = Headless();
    o.ads = c.mode;
    Platform::Install(h.engine, o);
    TraceRecorder trace(h.engine);
    AdsService& ads = Platform::Ads();
    // Readiness needs Initialize first, even though the platform is installed.
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));  // not initialised yet
    ads.Initialize("test-game");
    ASSERT_TRUE(ads.IsReady("rewardedVideo")) << c.mode;
    std::vector<AdsResult> results;
    ads.Show("rewardedVideo", [&](AdsResult r) { results.push_back(r); });
    EXPECT_TRUE(Platform::IsOverlayShowing());
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));  // one video at a time
    h.Step(1);
    // The result doesn't come at once: the overlay stays up for a short time, which the 40 further
    // steps cover.
    EXPECT_TRUE(results.empty());
    h.Step(40);
    ASSERT_EQ(results.size(), 1u) << c.mode;
    EXPECT_EQ(results[0], c.result) << c.mode;
    EXPECT_FALSE(Platform::IsOverlayShowing());
    auto events = trace.Events("ads");
    // A single event for the whole show, written with the result.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["placement"], "rewardedVideo");
    EXPECT_EQ(events[0]["result"], ToString(c.result));
  }
}

TEST(PlatformAds, UnavailableHasNoPlacementReadyAndShowFailsOnALaterFrame) {
  test::Harness h;
  Platform::Options o = Headless();
  o.ads = "unavailable";
  Platform::Install(h.engine, o);
  Platform::Ads().Initialize("test-game");
  EXPECT_FALSE(Platform::Ads().IsReady("rewardedVideo"));
  std::vector<AdsResult> results;
  // Has to exist before Show, as the message naming the placement is looked for afterwards.
  test::LogCapture log;
  Platform::Ads().Show("rewardedVideo", [&](AdsResult r) { results.push_back(r); });
  // The callback doesn't run inside Show, not even on failure, so a caller can finish its own work
  // before the answer comes.
  EXPECT_TRUE(results.empty());
  h.Step(1);
  EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Failed});
  EXPECT_TRUE(log.Contains("rewardedVideo"));
}

TEST(PlatformAds, SkipButtonSkipsTheVideo) {
  test::Harness h;
  Platform::Install(h.engine, Platform::Options{});  // windowed, the player decides
  // The cast gives access to the button's rectangle and the remaining time, which the AdsService
  // reference doesn't offer here. It holds because Install sets up the desktop services.
  auto& ads = static_cast<DesktopAds&>(Platform::Ads());
  ads.Initialize("test-game");
  std::vector<AdsResult> results;
  ads.Show("rewardedVideo", [&](AdsResult r) { results.push_back(r); });
  h.Step(30);
  // The video lasts 5 s and 30 steps take half a second of it.
  EXPECT_NEAR(ads.secondsLeft(), 4.5f, 0.05f);
  Rect skip = ads.SkipButtonRect();
  // The middle of the button, far from its edges, for the touches below.
  Vec2 centre{skip.x + skip.w / 2, skip.y + skip.h / 2};
  // A press that starts outside the button and ends on it is not a tap.
  h.engine.input().BeginFrame();
  // The press goes down far from the button and is released on it in the next step.
  h.engine.input().FeedDown({10, 10});
  h.Step(1);
  h.engine.input().BeginFrame();
  h.engine.input().FeedUp(centre);
  h.Step(1);
  EXPECT_TRUE(results.empty());
  h.engine.input().BeginFrame();
  // This time both press and release are on the button. They are fed in separate frames, and the
  // result is there after the step with the release.
  h.engine.input().FeedDown(centre);
  h.Step(1);
  h.engine.input().BeginFrame();
  h.engine.input().FeedUp(centre);
  h.Step(1);
  EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Skipped});
}

TEST(PlatformAds, WatchedToTheEndIsFinished) {
  test::Harness h;
  Platform::Install(h.engine, Platform::Options{});
  Platform::Ads().Initialize("test-game");
  std::vector<AdsResult> results;
  Platform::Ads().Show("rewardedVideo", [&](AdsResult r) { results.push_back(r); });
  // 295 steps are about 4.92 s, just short of the end. The 10 below bring it to about 5.08 s.
  h.Step(60 * 5 - 5);
  EXPECT_TRUE(results.empty());
  h.Step(10);
  EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Finished});
}

TEST(PlatformAds, StandInVideoCoversTheScreenWithACountDown) {
  test::Harness h;
  RenderDevice device;
  RenderDevice::Options ro;
  // The device draws offscreen, while the platform gets default options so that the video behaves
  // as it does in a window.
  ro.headless = true;
  if (!device.Open(ro)) GTEST_SKIP() << "no offscreen renderer";
  Platform::Install(h.engine, Platform::Options{});
  Platform::Ads().Initialize("test-game");
  Platform::Ads().Show("rewardedVideo", [](AdsResult) {});
  // Gives the canvas a known colour, so that a missing overlay shows as full red.
  device.Clear(Color::Red());
  h.Step(2);
  auto pixel = [&](int x, int y) {
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    // This format keeps red in the highest byte of the value, which is why the shift by 24 below
    // yields the red part.
    SDL_RenderReadPixels(device.sdl(), &r, SDL_PIXELFORMAT_RGBA8888, &p, 4);
    return p;
  };
  EXPECT_NE(pixel(5, 5) >> 24, 0xFFu);  // the red canvas is covered
  // The count-down "5": white segments in the upper middle of the screen.
  int white = 0;
  // Samples every fourth pixel, 43 rows of 30. Only pure opaque white counts, and more than 20 of
  // the 1290 samples have to be white.
  for (int y = 300; y < 470; y += 4)
    for (int x = 300; x < 420; x += 4) white += pixel(x, y) == 0xFFFFFFFFu;
  EXPECT_GT(white, 20);
}

TEST(PlatformAds, GameIdComesFromTheBuildSettings) { EXPECT_FALSE(ReadAdsGameId().empty()); }

TEST(PlatformAds, RecordingBackendAnswersOnTheNextFrame) {
  test::Harness h;
  auto backends = Platform::InstallForTest(h.engine);
  // Chosen before Show, and needing no Initialize: this backend gives back whatever result it was
  // told.
  backends.ads->result = AdsResult::Skipped;
  std::vector<AdsResult> results;
  Platform::Ads().Show("rewardedVideo", [&](AdsResult r) { results.push_back(r); });
  EXPECT_TRUE(results.empty());
  h.Step(1);
  EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Skipped});
  EXPECT_EQ(backends.ads->shown, std::vector<std::string>{"rewardedVideo"});
}

// ---- review -------------------------------------------------------------------------------

TEST(PlatformReview, RequestThenLaunchAnswerOnLaterFrames) {
  struct Case {
    const char* mode;
    // Holds for both stages: a mode that fails the request fails the launch too.
    bool ok;
  };
  for (const Case c : {Case{"ok", true}, Case{"fail", false}, Case{"", true}}) {
    test::Harness h;
    Platform::Options o = Headless();
    o.review = c.mode;
    Platform::Install(h.engine, o);
    TraceRecorder trace(h.engine);
    // Empty means that the callback hasn't run, which no error code could express.
    std::optional<int> requestError, launchError;
    ReviewInfo info;
    Platform::Review().RequestReviewFlow([&](int error, ReviewInfo i) {
      requestError = error;
      info = i;
    });
    // As with the videos, the answer must not come from inside the call but on a later step.
    EXPECT_FALSE(requestError);
    h.Step(1);
    ASSERT_TRUE(requestError);
    EXPECT_EQ(*requestError == kReviewOk, c.ok) << c.mode;
    EXPECT_EQ(info.valid, c.ok);
    // In the failing mode this info is not valid, and the launch still answers through its
    // callback instead of staying silent.
    Platform::Review().LaunchReviewFlow(info, [&](int error) { launchError = error; });
    EXPECT_FALSE(launchError);
    h.Step(1);
    ASSERT_TRUE(launchError);
    EXPECT_EQ(*launchError == kReviewOk, c.ok) << c.mode;
    auto events = trace.Events("review");
    // Both stages are traced even when the request has failed.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["stage"], "request");
    EXPECT_EQ(events[1]["stage"], "launch");
    EXPECT_EQ(events[1]["result"], c.ok ? "ok" : "fail");
  }
}

TEST(PlatformReview, LaunchWithoutAGrantedRequestFails) {
  test::Harness h;
  Platform::Install(h.engine, Headless());
  std::optional<int> error;
  // A default ReviewInfo hasn't been granted. The launch fails with an error of its own, although
  // the mode is the one that otherwise succeeds.
  Platform::Review().LaunchReviewFlow(ReviewInfo{}, [&](int e) { error = e; });
  h.Step(1);
  // An optional that is still empty would not compare equal, so this also proves that the callback
  // ran.
  EXPECT_EQ(error, kReviewErrorNoInfo);
}

// ---- haptics and options ---------------------------------------------------------------------

TEST(PlatformHaptics, DesktopReportsEachPatternToTheTrace) {
  test::Harness h;
  Platform::Install(h.engine, Headless());
  TraceRecorder trace(h.engine);
  Platform::Haptics().LightImpact();
  Platform::Haptics().Selection();
  Platform::Haptics().Success();
  Platform::Haptics().Warning();
  Platform::Haptics().RigidImpact();
  // Read without a step in between: each pattern is traced during its call, in the order of the
  // calls.
  auto events = trace.Events("haptics");
  std::vector<std::string> patterns;
  for (auto& e : events) patterns.push_back(e["pattern"]);
  EXPECT_EQ(patterns, (std::vector<std::string>{"LightImpact", "Selection", "Success", "Warning", "RigidImpact"}));
}

TEST(PlatformOptions, BadValuesAreUsageErrors) {
  struct Case {
    const char* ads;
    const char* review;
    const char* clock;
    bool valid;
  };
  // Each bad row spoils one option and leaves the others empty, so a failure points at a single
  // check. A bare date is a valid clock.
  const Case cases[] = {{"", "", "", true},
                        {"unavailable", "fail", "2026-01-01", true},
                        {"maybe", "", "", false},
                        {"", "sometimes", "", false},
                        {"", "", "yesterday", false}};
  for (const Case& c : cases) {
    Platform::Options o;
    o.ads = c.ads;
    o.review = c.review;
    o.clock = c.clock;
    std::string error;
    EXPECT_EQ(Platform::Validate(o, error), c.valid) << c.ads << c.review << c.clock;
    // The message is filled in exactly when validation fails, so it can be shown to the user as it
    // is.
    EXPECT_EQ(error.empty(), c.valid);
  }
}

TEST(PlatformOptions, ServicesEndWithTheirEngine) {
  {
    // The inner block ends the harness, and its engine with it, before the last check. Services
    // left behind would reach into the next test.
    test::Harness h;
    Platform::InstallForTest(h.engine);
    EXPECT_TRUE(Platform::IsInstalled());
  }
  EXPECT_FALSE(Platform::IsInstalled());
}
