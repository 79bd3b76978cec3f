#pragma once
// Platform: where game code reaches the services of the device it runs on
// (Platform::Ads(), Review(), Haptics(), Links(), Language(), Clock(),
// ScreenAwake()). The
// app installs the desktop backends configured from its command line; tests
// install recording backends. The services live with the engine they were
// installed into and end with it.
#include <memory>
#include <string>

#include "engine/platform/Ads.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Links.h"
#include "engine/platform/Review.h"
#include "engine/platform/ScreenAwake.h"

namespace engine {

class Engine;

class Platform {
 public:
  /// The command line's say in the services (the words as given there).
  struct Options {
    bool headless = false;  ///< --headless: links are recorded, videos are not watched
    std::string ads;        ///< --ads finished|skipped|failed|unavailable; "" lets the player decide
    std::string review;     ///< --review ok|fail; "" is ok
    std::string lang;       ///< --lang CODE; "" asks the system
    std::string clock;      ///< --clock ISO8601; "" is the system clock
  };
  /// False with a one-line `error` when an option's value is not understood.
  static bool Validate(const Options& options, std::string& error);

  /// Adds the platform system with the desktop backends to `engine`. A bad
  /// option gets a log line and its default.
  static void Install(Engine& engine, const Options& options);

  /// The recording backends InstallForTest puts in place.
  struct TestBackends {
    RecordingAds* ads;
    RecordingReview* review;
    RecordingHaptics* haptics;
    RecordingLinks* links;
    FixedLanguage* language;
    ManualClock* clock;
    RecordingScreenAwake* screenAwake;
  };
  /// Adds the platform system with recording backends to `engine`.
  static TestBackends InstallForTest(Engine& engine);

  /// True when the running engine has the platform system.
  static bool IsInstalled();
  /// The options the services were installed with.
  static const Options& options();

  // The active services. Used before Install they are headless stand-ins
  // (with one log line), which never answer asynchronously.
  static engine::AdsService& Ads();
  static engine::ReviewService& Review();
  static engine::Haptics& Haptics();
  static engine::LinkService& Links();
  static engine::DeviceLanguage& Language();
  static engine::Clock& Clock();
  static engine::ScreenAwake& ScreenAwake();
  /// True while a full-screen video covers the screen.
  static bool IsOverlayShowing() { return Ads().IsShowing(); }

  // Replacing one service (tests); the platform system must be installed.
  static void SetAds(std::unique_ptr<engine::AdsService> service);
  static void SetReview(std::unique_ptr<engine::ReviewService> service);
  static void SetHaptics(std::unique_ptr<engine::Haptics> service);
  static void SetLinks(std::unique_ptr<engine::LinkService> service);
  static void SetLanguage(std::unique_ptr<engine::DeviceLanguage> service);
  static void SetClock(std::unique_ptr<engine::Clock> service);
};

}  // namespace engine
