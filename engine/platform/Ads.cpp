#include "engine/platform/Ads.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

constexpr const char* kServicesSettings = "ProjectSettings/Services";

void TraceResult(const std::string& placement, AdsResult result) {
  if (Engine* e = Engine::TryGet()) e->trace().Emit("ads", {{"placement", placement}, {"result", ToString(result)}});
}

uint64_t FrameNow() {
  Engine* e = Engine::TryGet();
  return e ? e->time().frameCount : 0;
}

// ---- drawing the stand-in video -------------------------------------------------

// Segments a..g of a seven-segment digit, as bits (a = 1).
constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Three bars of thickness t and two uprights of half - 1.5t fill the height exactly: at 180, 3 *
// 21.6 + 2 * 57.6 = 180. The digit indexes kSegments, so it must be 0..9.
void DrawDigit(RenderDevice& d, int digit, Vec2 topLeft, float height, Color color) {
  float w = height * 0.55f, t = height * 0.12f, half = height * 0.5f;
  float x = topLeft.x, y = topLeft.y;
  const Rect segs[7] = {
      {x + t, y, w - 2 * t, t},                              // a: top
      {x + w - t, y + t, t, half - 1.5f * t},                // b: upper right
      {x + w - t, y + half + 0.5f * t, t, half - 1.5f * t},  // c: lower right
      {x + t, y + height - t, w - 2 * t, t},                 // d: bottom
      {x, y + half + 0.5f * t, t, half - 1.5f * t},          // e: lower left
      {x, y + t, t, half - 1.5f * t},                        // f: upper left
      {x + t, y + half - 0.5f * t, w - 2 * t, t},            // g: middle
  };
  for (int s = 0; s < 7; ++s)
    if (kSegments[digit] & (1 << s)) d.FillRect(segs[s], color);
}

void DrawNumber(RenderDevice& d, int value, Vec2 centre, float height, Color color) {
  // Clamping at 0 keeps a minus sign out of the string, since each character becomes a digit
  // index.
  std::string digits = std::to_string(std::max(value, 0));
  float w = height * 0.55f, gap = height * 0.15f;
  // There is one gap fewer than digits: "10" at height 180 is 2 * 99 + 27 = 225 wide and starts
  // 112.5 left of the centre.
  float total = float(digits.size()) * w + float(digits.size() - 1) * gap;
  float x = centre.x - total * 0.5f;
  for (char ch : digits) {
    DrawDigit(d, ch - '0', {x, centre.y - height * 0.5f}, height, color);
    x += w + gap;
  }
}

void DrawTriangle(RenderDevice& d, Vec2 a, Vec2 b, Vec2 c, Color color) {
  RenderVertex v[3] = {{a, {}, color}, {b, {}, color}, {c, {}, color}};
  const int idx[3] = {0, 1, 2};
  d.DrawTriangles(nullptr, v, 3, idx, 3);
}

void DrawFrame(RenderDevice& d, Rect r, float t, Color color) {
  d.FillRect({r.x, r.y, r.w, t}, color);
  d.FillRect({r.x, r.y + r.h - t, r.w, t}, color);
  d.FillRect({r.x, r.y, t, r.h}, color);
  d.FillRect({r.x + r.w - t, r.y, t, r.h}, color);
}

}  // namespace

const char* ToString(AdsResult result) {
  switch (result) {
    case AdsResult::Finished:
      return "finished";
    case AdsResult::Skipped:
      return "skipped";
    case AdsResult::Failed:
      return "failed";
  }
  return "failed";
}

// An unknown word leaves `out` untouched.
bool ParseAdsMode(std::string_view text, AdsMode& out) {
  if (text.empty())
    out = AdsMode::Interactive;
  else if (text == "finished")
    out = AdsMode::Finished;
  else if (text == "skipped")
    out = AdsMode::Skipped;
  else if (text == "failed")
    out = AdsMode::Failed;
  else if (text == "unavailable")
    out = AdsMode::Unavailable;
  else
    return false;
  return true;
}

std::string ReadAdsGameId() {
  std::string file = Resources::Resolve(kServicesSettings, {".json"});
  if (file.empty()) {
    LOG_WARN("ads: settings file '%s.json' is missing; the ads game id is empty", kServicesSettings);
    return "";
  }
  auto text = Resources::Load<TextAsset>(std::string(kServicesSettings) + ".json");
  if (!text) return "";
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next check
  // catches.
  nlohmann::json doc = nlohmann::json::parse(text->text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LOG_ERROR("ads: settings file '%s' is not a JSON object; the ads game id is empty", file.c_str());
    return "";
  }
  auto it = doc.find("adsGameId");
  if (it == doc.end() || !it->is_string()) {
    LOG_ERROR("ads: settings file '%s' has no text field 'adsGameId'; the ads game id is empty", file.c_str());
    return "";
  }
  return it->get<std::string>();
}

// ---- desktop backend -------------------------------------------------------------------

void DesktopAds::Initialize(const std::string& gameId) {
  if (gameId.empty()) LOG_WARN("ads: initialised without a game id");
  LOG_INFO("ads: desktop stand-in initialised (game id '%s')", gameId.c_str());
  initialized_ = true;
}

// No placement is ready while a video shows, so a second Show fails instead of replacing the first
// one's callback.
bool DesktopAds::IsReady(const std::string& placement) const {
  return initialized_ && !showing_ && !placement.empty() && options_.mode != AdsMode::Unavailable;
}

void DesktopAds::Show(const std::string& placement, ResultCallback onResult) {
  if (!IsReady(placement)) {
    LOG_WARN("ads: placement '%s' is not ready; the show fails", placement.c_str());
    // Posted rather than called here, so the caller's callback never runs inside its own Show.
    calls_.Post([placement, onResult = std::move(onResult)] {
      TraceResult(placement, AdsResult::Failed);
      if (onResult) onResult(AdsResult::Failed);
    });
    return;
  }
  showing_ = true;
  // Clears a press left over from an earlier video, so a release alone cannot skip this one.
  skipArmed_ = false;
  elapsed_ = 0;
  length_ = options_.headless ? options_.headlessSeconds : options_.videoSeconds;
  placement_ = placement;
  onResult_ = std::move(onResult);
  // The video starts counting on the next frame, so the result is never
  // delivered in the frame that asked for it.
  showFrame_ = FrameNow();
}

Rect DesktopAds::SkipButtonRect() const {
  RenderDevice* d = RenderDevice::Current();
  float w = d ? float(d->width()) : 720.f;
  return {w - 220.f, 40.f, 180.f, 90.f};
}

void DesktopAds::Tick(float unscaledDeltaTime) {
  // Runs before the check on showing_, so failed shows are answered whether or not a video is
  // playing.
  calls_.RunDue();
  if (!showing_ || FrameNow() <= showFrame_) return;
  if (options_.mode == AdsMode::Interactive) {
    if (Engine* e = Engine::TryGet()) {
      const Input& in = e->input();
      Rect skip = SkipButtonRect();
      // A skip needs both press and release inside the button. The press is read first, so a tap
      // that starts and ends within one frame still counts.
      if (in.RawPointerDown()) skipArmed_ = skip.Contains(in.pointerPosition());
      if (in.RawPointerUp()) {
        bool tapped = skipArmed_ && skip.Contains(in.pointerPosition());
        skipArmed_ = false;
        if (tapped) {
          Finish(AdsResult::Skipped);
          // Without this return the code below could finish the same video a second time.
          return;
        }
      }
    }
  }
  elapsed_ += unscaledDeltaTime;
  if (elapsed_ >= length_) Finish(AdsResult::Finished);
}

// A forced mode overrides how the video really ended; Interactive keeps `watched`. Unavailable
// needs no case because Show turns it away.
void DesktopAds::Finish(AdsResult watched) {
  AdsResult result = watched;
  if (options_.mode == AdsMode::Finished)
    result = AdsResult::Finished;
  else if (options_.mode == AdsMode::Skipped)
    result = AdsResult::Skipped;
  else if (options_.mode == AdsMode::Failed)
    result = AdsResult::Failed;
  showing_ = false;
  // The callback is moved out and showing_ cleared before it is called, so it may start another
  // Show without its new state being wiped. Logging comes first because that Show would overwrite
  // placement_.
  auto callback = std::move(onResult_);
  onResult_ = nullptr;
  LOG_INFO("ads: placement '%s' %s", placement_.c_str(), ToString(result));
  TraceResult(placement_, result);
  if (callback) callback(result);
}

void DesktopAds::DrawOverlay() {
  RenderDevice* d = RenderDevice::Current();
  if (!showing_ || !d || !d->isOpen()) return;
  float w = float(d->width()), h = float(d->height());
  d->SetClip(nullptr);
  d->FillRect({0, 0, w, h}, {0.04f, 0.05f, 0.09f, 1});
  // The "video": coloured bands sweeping across the middle of the screen.
  static const Color kBands[] = {{0.95f, 0.45f, 0.3f, 1}, {0.3f, 0.75f, 0.95f, 1}, {0.55f, 0.9f, 0.4f, 1},
                                 {0.95f, 0.8f, 0.3f, 1},  {0.7f, 0.45f, 0.95f, 1}, {0.3f, 0.9f, 0.75f, 1}};
  for (int i = 0; i < 6; ++i) {
    float bandWidth = w * 0.4f;
    // Each band enters from beyond the left edge and wraps once it has left on the right. At width
    // 720 a band is 288 wide, so x runs from -288 up to 720 and repeats every 1008 pixels, or 4.2
    // seconds.
    float x = std::fmod(elapsed_ * 240.f + float(i) * w * 0.37f, w + bandWidth) - bandWidth;
    d->FillRect({x, h * 0.52f + float(i) * 46.f, bandWidth, 34.f}, kBands[i]);
  }
  // Count-down in whole seconds.
  DrawNumber(*d, int(std::ceil(secondsLeft())), {w * 0.5f, h * 0.3f}, 180.f, Color::White());
  // Progress of the video.
  Rect bar{60.f, h * 0.85f, w - 120.f, 18.f};
  d->FillRect(bar, {0.22f, 0.23f, 0.3f, 1});
  // A video of zero length shows a full bar instead of dividing by zero.
  float done = length_ > 0 ? Clamp01(elapsed_ / length_) : 1.f;
  d->FillRect({bar.x, bar.y, bar.w * done, bar.h}, {0.98f, 0.78f, 0.25f, 1});
  // Skip button: a framed box with a "skip forward" mark.
  if (options_.mode == AdsMode::Interactive) {
    // The same rectangle is tested in Tick, so the drawn button and the tappable area stay
    // together.
    Rect r = SkipButtonRect();
    d->FillRect(r, {1, 1, 1, 0.14f});
    DrawFrame(*d, r, 4.f, Color::White());
    float cy = r.y + r.h * 0.5f, s = r.h * 0.28f, x0 = r.x + r.w * 0.5f - s * 1.4f;
    DrawTriangle(*d, {x0, cy - s}, {x0 + s * 1.2f, cy}, {x0, cy + s}, Color::White());
    DrawTriangle(*d, {x0 + s * 1.2f, cy - s}, {x0 + s * 2.4f, cy}, {x0 + s * 1.2f, cy + s}, Color::White());
    d->FillRect({x0 + s * 2.5f, cy - s, s * 0.35f, s * 2}, Color::White());
  }
}

// ---- recording backend ---------------------------------------------------------------

void RecordingAds::Show(const std::string& placement, ResultCallback onResult) {
  shown.push_back(placement);
  // The answer is settled now and captured by value, so changing `ready` or `result` before the
  // next Tick does not alter it.
  AdsResult answer = IsReady(placement) ? result : AdsResult::Failed;
  calls_.Post([placement, answer, onResult = std::move(onResult)] {
    TraceResult(placement, answer);
    if (onResult) onResult(answer);
  });
}

}  // namespace engine
