#pragma once
// ScreenAwake: keeps the device's screen from dimming and locking while the
// game runs (a phone would otherwise sleep between two jumps that are a while
// apart). On a desktop it holds off the screen saver.
#include <vector>

namespace engine {

class ScreenAwake {
 public:
  virtual ~ScreenAwake() = default;
  /// Keeps the screen lit (true) or lets the device sleep again (false).
  virtual void KeepAwake(bool on) = 0;
  /// What was asked last; false until asked.
  virtual bool IsKeptAwake() const = 0;
};

/// Holds off the desktop's screen saver through the video system, and
/// reports each request to the trace as "screen.awake".
class DesktopScreenAwake final : public ScreenAwake {
 public:
  void KeepAwake(bool on) override;
  bool IsKeptAwake() const override { return on_; }

 private:
  bool on_ = false;
};

/// A test backend: records the requests in order.
class RecordingScreenAwake final : public ScreenAwake {
 public:
  void KeepAwake(bool on) override { requests.push_back(on); }
  bool IsKeptAwake() const override { return !requests.empty() && requests.back(); }
  std::vector<bool> requests;
};

}  // namespace engine
