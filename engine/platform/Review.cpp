/*
 * Plays the store's part in the rating prompt: each step settles its error code at the call and
 * posts an answer, which is logged, traced and passed to the callback once Tick runs it.
 */
#include "engine/platform/Review.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopReview::Answer(const char* stage, int errorCode) {
  LOG_INFO("review: %s flow %s (error %d)", stage, errorCode == kReviewOk ? "ok" : "failed", errorCode);
  if (Engine* e = Engine::TryGet())
    e->trace().Emit("review",
                    {{"stage", stage}, {"result", errorCode == kReviewOk ? "ok" : "fail"}, {"error", errorCode}});
}

void DesktopReview::RequestReviewFlow(RequestCallback onDone) {
  int error = fail_ ? kReviewErrorFailed : kReviewOk;
  ReviewInfo info;
  // Ids start at 1 and are used up only by granted requests.
  if (error == kReviewOk) info = {true, nextId_++};
  calls_.Post([this, error, info, onDone = std::move(onDone)] {
    Answer("request", error);
    if (onDone) onDone(error, info);
  });
}

void DesktopReview::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) {
  // Missing information outranks a configured failure. Only `valid` is checked, not the id.
  int error = !info.valid ? kReviewErrorNoInfo : fail_ ? kReviewErrorFailed : kReviewOk;
  calls_.Post([this, error, onDone = std::move(onDone)] {
    Answer("launch", error);
    if (onDone) onDone(error);
  });
}

}  // namespace engine
