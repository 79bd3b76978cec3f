#pragma once
// ReviewService: the store's in-app rating prompt. Both steps answer on a
// later frame on the main thread with an error code (0 when it went
// through); the request also hands over the information the launch needs.
// --review ok|fail decides the desktop backend's answers.
#include <cstdint>
#include <functional>

#include "engine/platform/DeferredCalls.h"

namespace engine {

/// What a granted review request hands to the launch.
struct ReviewInfo {
  bool valid = false;
  uint64_t id = 0;
};

constexpr int kReviewOk = 0;
constexpr int kReviewErrorFailed = 1;  ///< the store said no
constexpr int kReviewErrorNoInfo = 2;  ///< a launch without a granted request

class ReviewService {
 public:
  using RequestCallback = std::function<void(int errorCode, ReviewInfo info)>;
  using LaunchCallback = std::function<void(int errorCode)>;
  virtual ~ReviewService() = default;
  /// Asks the store for a review flow; answers on a later frame.
  virtual void RequestReviewFlow(RequestCallback onDone) = 0;
  /// Shows the rating prompt of a granted request; answers on a later frame.
  virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) = 0;
  /// Delivers the answers that are due (the platform system, once a frame).
  virtual void Tick() { calls_.RunDue(); }
  /// Answers not delivered yet.
  size_t pending() const { return calls_.pending(); }

 protected:
  DeferredCalls calls_;
};

/// Logs each step and reports it to the trace as "review" (stage, result).
/// `fail` makes both steps fail.
class DesktopReview : public ReviewService {
 public:
  explicit DesktopReview(bool fail) : fail_(fail) {}
  void RequestReviewFlow(RequestCallback onDone) override;
  void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) override;

 protected:
  void Answer(const char* stage, int errorCode);
  bool fail_;
  uint64_t nextId_ = 1;
};

/// A test backend: the error codes to answer with, and counts of the calls.
class RecordingReview final : public DesktopReview {
 public:
  RecordingReview() : DesktopReview(false) {}
  void RequestReviewFlow(RequestCallback onDone) override {
    ++requests;
    fail_ = requestError != kReviewOk;
    DesktopReview::RequestReviewFlow(std::move(onDone));
  }
  void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) override {
    ++launches;
    fail_ = launchError != kReviewOk;
    DesktopReview::LaunchReviewFlow(info, std::move(onDone));
  }
  int requestError = kReviewOk;
  int launchError = kReviewOk;
  int requests = 0;
  int launches = 0;
};

}  // namespace engine
