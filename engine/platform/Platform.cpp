/*
 * Keeps the device services of an engine together in one engine system and hands them out through
 * static accessors. Both installers build a system, fill in its services and then give it to the
 * engine, which ticks it each frame. The accessors find it through gSystem, or use a lazily built
 * headless set when there is none. The setters need an installed system and otherwise only log an
 * error.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The services of one engine, ticked by its frame loop: answers are
// delivered before Update, a showing video is drawn after every system's
// Render so it covers the world and the user interface.
class PlatformSystem final : public EngineSystem {
 public:
  PlatformSystem();
  ~PlatformSystem() override;
  void PreUpdate() override {
    // Without a running engine the ads get a step of 0, while due review answers are still
    // delivered.
    Engine* e = Engine::TryGet();
    ads->Tick(e ? e->time().unscaledDeltaTime : 0.f);
    review->Tick();
  }
  void EndFrame() override { ads->DrawOverlay(); }

  Platform::Options options;
  std::unique_ptr<AdsService> ads;
  std::unique_ptr<ReviewService> review;
  std::unique_ptr<engine::Haptics> haptics;
  std::unique_ptr<LinkService> links;
  std::unique_ptr<DeviceLanguage> language;
  std::unique_ptr<engine::Clock> clock;
  std::unique_ptr<engine::ScreenAwake> screenAwake;
};

// The system the accessors use, not owned here: the constructor sets it and the destructor clears
// it.
PlatformSystem* gSystem = nullptr;

// Registers the system while its service pointers are still null, so the installers have to fill
// them before anything calls an accessor.
PlatformSystem::PlatformSystem() {
  if (gSystem) LOG_WARN("platform: installed twice; the later services are used");
  gSystem = this;
}

PlatformSystem::~PlatformSystem() {
  // After a second install the pointer belongs to the later system, and destroying the earlier one
  // must not clear it.
  if (gSystem == this) gSystem = nullptr;
}

// Desktop backends from the options (bad values fall back with a log line).
void FillDesktop(PlatformSystem& s, const Platform::Options& o) {
  s.options = o;
  DesktopAds::Options ads;
  ads.headless = o.headless;
  if (!ParseAdsMode(o.ads, ads.mode)) {
    LOG_ERROR("platform: --ads '%s' is not finished, skipped, failed or unavailable; the player decides",
              o.ads.c_str());
    // Set explicitly, so the fallback does not depend on what a failed parse left in the mode.
    ads.mode = AdsMode::Interactive;
  }
  if (!o.review.empty() && o.review != "ok" && o.review != "fail")
    LOG_ERROR("platform: --review '%s' is not ok or fail; reviews go through", o.review.c_str());
  s.ads = std::make_unique<DesktopAds>(ads);
  // Only the exact word "fail" makes reviews fail; an unknown word was logged above and acts like
  // "ok".
  s.review = std::make_unique<DesktopReview>(o.review == "fail");
  s.haptics = std::make_unique<DesktopHaptics>();
  s.links = std::make_unique<DesktopLinks>(o.headless);
  s.language = std::make_unique<SystemLanguage>(o.lang);
  s.screenAwake = std::make_unique<DesktopScreenAwake>();
  // The empty case comes first because it is a valid choice and must not end in the error branch.
  if (o.clock.empty()) {
    s.clock = std::make_unique<SystemClock>();
  } else if (auto start = DateTime::ParseIso8601(o.clock)) {
    s.clock = std::make_unique<EngineTimeClock>(*start);
    // Printed in local time, so the hour can differ from the one on the command line.
    LOG_INFO("platform: the wall clock starts at %s", start->ToLocalTime().ToIso8601().c_str());
  } else {
    LOG_ERROR("platform: --clock '%s' is not an ISO 8601 time; the system clock is used", o.clock.c_str());
    s.clock = std::make_unique<SystemClock>();
  }
}

PlatformSystem& Active() {
  if (gSystem) return *gSystem;
  // Used before Install: headless stand-ins that live for the process.
  static PlatformSystem* fallback = [] {
    LOG_WARN("platform: services used before Platform::Install; headless stand-ins answer");
    auto* s = new PlatformSystem();
    gSystem = nullptr;  // not the installed system
    Platform::Options o;
    o.headless = true;
    FillDesktop(*s, o);
    return s;
  }();
  return *fallback;
}

PlatformSystem* Installed(const char* what) {
  if (!gSystem) LOG_ERROR("platform: %s replaced before Platform::Install; ignored", what);
  return gSystem;
}

}  // namespace

// Stops at the first bad value, in the order ads, review, clock, so `error` describes only one.
// The language is not checked, since an unknown code simply becomes Language::Other.
bool Platform::Validate(const Options& o, std::string& error) {
  AdsMode mode;
  if (!ParseAdsMode(o.ads, mode)) {
    error = "--ads takes finished, skipped, failed or unavailable, got '" + o.ads + "'";
    return false;
  }
  if (!o.review.empty() && o.review != "ok" && o.review != "fail") {
    error = "--review takes ok or fail, got '" + o.review + "'";
    return false;
  }
  if (!o.clock.empty() && !DateTime::ParseIso8601(o.clock)) {
    error = "--clock takes an ISO 8601 time such as 2026-01-01T12:00:00Z, got '" + o.clock + "'";
    return false;
  }
  return true;
}

void Platform::Install(Engine& engine, const Options& options) {
  auto system = std::make_unique<PlatformSystem>();
  // Filled before the engine takes ownership, so the system's first tick finds its services in
  // place.
  FillDesktop(*system, options);
  engine.AddSystem(std::move(system));
}

Platform::TestBackends Platform::InstallForTest(Engine& engine) {
  auto system = std::make_unique<PlatformSystem>();
  // The other options keep their defaults, and options() reports them so.
  system->options.headless = true;
  auto ads = std::make_unique<RecordingAds>();
  auto review = std::make_unique<RecordingReview>();
  auto haptics = std::make_unique<RecordingHaptics>();
  auto links = std::make_unique<RecordingLinks>();
  auto language = std::make_unique<FixedLanguage>("en");
  auto clock = std::make_unique<ManualClock>(DateTime::FromUtc({2026, 1, 1, 12, 0, 0, 0}));
  auto screenAwake = std::make_unique<RecordingScreenAwake>();
  // The raw pointers are taken before the moves below, which leave the local unique_ptrs null.
  // Each stays valid only while the system lives and its service has not been replaced by a
  // setter.
  TestBackends out{ads.get(), review.get(), haptics.get(), links.get(), language.get(), clock.get(), screenAwake.get()};
  system->ads = std::move(ads);
  system->review = std::move(review);
  system->haptics = std::move(haptics);
  system->links = std::move(links);
  system->language = std::move(language);
  system->clock = std::move(clock);
  system->screenAwake = std::move(screenAwake);
  engine.AddSystem(std::move(system));
  return out;
}

bool Platform::IsInstalled() { return gSystem != nullptr; }
const Platform::Options& Platform::options() { return Active().options; }

// The accessors return references into the active system. Replacing a service or destroying the
// system ends them, so fetch a service anew for each use.
AdsService& Platform::Ads() { return *Active().ads; }
ReviewService& Platform::Review() { return *Active().review; }
engine::Haptics& Platform::Haptics() { return *Active().haptics; }
LinkService& Platform::Links() { return *Active().links; }
DeviceLanguage& Platform::Language() { return *Active().language; }
engine::Clock& Platform::Clock() { return *Active().clock; }
engine::ScreenAwake& Platform::ScreenAwake() { return *Active().screenAwake; }

// The old service is destroyed here, along with its undelivered answers. The new one must not be
// null, because PreUpdate calls it unchecked.
void Platform::SetAds(std::unique_ptr<AdsService> s) {
  if (auto* p = Installed("ads")) p->ads = std::move(s);
}
void Platform::SetReview(std::unique_ptr<ReviewService> s) {
  if (auto* p = Installed("review")) p->review = std::move(s);
}
void Platform::SetHaptics(std::unique_ptr<engine::Haptics> s) {
  if (auto* p = Installed("haptics")) p->haptics = std::move(s);
}
void Platform::SetLinks(std::unique_ptr<LinkService> s) {
  if (auto* p = Installed("links")) p->links = std::move(s);
}
void Platform::SetLanguage(std::unique_ptr<DeviceLanguage> s) {
  if (auto* p = Installed("language")) p->language = std::move(s);
}
void Platform::SetClock(std::unique_ptr<engine::Clock> s) {
  if (auto* p = Installed("clock")) p->clock = std::move(s);
}

}  // namespace engine
