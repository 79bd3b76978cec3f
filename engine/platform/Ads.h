#pragma once
// AdsService: rewarded-video placements. Initialise once with the game's id
// (a build setting read from ProjectSettings/Services.json), ask whether a
// placement is ready, show it; the result arrives on the main thread on a
// later frame. Each result goes to the trace as "ads" (placement, result).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/DeferredCalls.h"

namespace engine {

enum class AdsResult { Finished, Skipped, Failed };

/// "finished", "skipped" or "failed".
const char* ToString(AdsResult result);

/// The advertising service's id of this game from the build's settings file
/// "ProjectSettings/Services.json" ({"adsGameId": "..."}); "" with a log line
/// when it is missing or broken.
std::string ReadAdsGameId();

class AdsService {
 public:
  using ResultCallback = std::function<void(AdsResult result)>;
  virtual ~AdsService() = default;
  /// Starts the service with the game's id; placements are ready after this.
  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  /// Shows a placement; `onResult` receives finished, skipped or failed on a
  /// later frame (failed at once, on the next frame, when it is not ready).
  virtual void Show(const std::string& placement, ResultCallback onResult) = 0;
  /// True while a video covers the screen (the user interface ignores the
  /// pointer meanwhile).
  virtual bool IsShowing() const { return false; }
  /// Advances a showing video by `unscaledDeltaTime` seconds and delivers
  /// results that are due (the platform system, once a frame).
  virtual void Tick(float /*unscaledDeltaTime*/) {}
  /// Draws a showing video over everything (the platform system, last).
  virtual void DrawOverlay() {}
};

/// How the desktop backend ends a video: the player decides (the count-down
/// runs out, or the skip button), or --ads forces one result.
enum class AdsMode { Interactive, Finished, Skipped, Failed, Unavailable };
/// "" is Interactive; false for a word that is not a mode.
bool ParseAdsMode(std::string_view text, AdsMode& out);

/// A full-screen stand-in "rewarded video" with a visible count-down and a
/// skip button, drawn with the render device. Headless, no video is watched:
/// the forced result (finished unless told) comes after a short stand-in time.
class DesktopAds final : public AdsService {
 public:
  struct Options {
    AdsMode mode = AdsMode::Interactive;
    bool headless = false;
    float videoSeconds = 5.0f;     ///< length of the stand-in video, seconds
    float headlessSeconds = 0.5f;  ///< stand-in time of a headless show, seconds
  };
  explicit DesktopAds(const Options& options) : options_(options) {}

  void Initialize(const std::string& gameId) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, ResultCallback onResult) override;
  bool IsShowing() const override { return showing_; }
  void Tick(float unscaledDeltaTime) override;
  void DrawOverlay() override;

  /// Seconds left on the count-down of the showing video.
  float secondsLeft() const { return showing_ ? std::max(0.f, length_ - elapsed_) : 0.f; }
  /// Where the skip button is on the canvas (canvas pixels).
  Rect SkipButtonRect() const;

 private:
  void Finish(AdsResult watched);

  Options options_;
  bool initialized_ = false;
  bool showing_ = false;
  bool skipArmed_ = false;
  float elapsed_ = 0, length_ = 0;
  uint64_t showFrame_ = 0;
  std::string placement_;
  ResultCallback onResult_;
  DeferredCalls calls_;
};

/// A test backend: every placement is ready unless told otherwise; a show
/// answers with `result` on the next frame and is recorded.
class RecordingAds final : public AdsService {
 public:
  void Initialize(const std::string& gameId) override { initializedWith.push_back(gameId); }
  bool IsReady(const std::string& placement) const override { return ready && !placement.empty(); }
  void Show(const std::string& placement, ResultCallback onResult) override;
  void Tick(float) override { calls_.RunDue(); }

  bool ready = true;
  AdsResult result = AdsResult::Finished;
  std::vector<std::string> initializedWith;
  std::vector<std::string> shown;  ///< placements in the order shown

 private:
  DeferredCalls calls_;
};

}  // namespace engine
