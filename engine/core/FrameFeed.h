#pragma once
// FrameFeed: takes the frame clock while a recorded play is kept or shown.
// The application asks it, every loop turn, how many engine frames to run
// for the real time that passed, and the length of each one: recording, it
// passes the real lengths on and keeps them; playing back, it gives the
// recorded lengths, so the play is the same whatever the display's rate.
namespace engine {

class FrameFeed {
 public:
  virtual ~FrameFeed() = default;
  /// Engine frames to run for `realDeltaTime` seconds of real time; at least 1.
  virtual int FramesFor(float realDeltaTime) = 0;
  /// The length of the next engine frame, in seconds (`realDeltaTime` is
  /// what the loop would have used).
  virtual float NextStep(float realDeltaTime) = 0;
};

}  // namespace engine
