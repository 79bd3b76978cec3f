#pragma once
// The scheduler behind hosted routines and delayed calls.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& host, Routine routine);
  void Stop(uint64_t id);
  void StopAllFor(const Component& host);
  bool IsRunning(uint64_t id) const;
  void Invoke(Component& host, std::function<void()> fn, double seconds);

  /// Step 4 of the frame: next-frame, elapsed and satisfied waits resume.
  void ResumeFrameWaits();
  /// Step 7 of the frame: end-of-frame waits resume.
  void ResumeEndOfFrame();
  size_t RunningCount() const { return entries_.size(); }

  void Suspend(uint64_t rootId, std::coroutine_handle<> h, WaitKind kind, double seconds,
               std::function<bool()> predicate);

 private:
  struct Entry {
    Ref<Component> host;
    Routine::Handle root;
    std::coroutine_handle<> waiting;  // innermost suspended coroutine
    WaitKind kind = WaitKind::NextFrame;
    double resumeAt = 0;     // engine time, for Seconds
    uint64_t waitFrame = 0;  // frame of the suspension
    std::function<bool()> predicate;
    std::function<void()> invoke;  // delayed call instead of a coroutine
    bool stopped = false;
    bool running = false;
  };
  bool Due(const Entry& e, bool endOfFrame) const;
  void ResumeEntry(uint64_t id);
  void Erase(std::map<uint64_t, Entry>::iterator it);
  void Sweep();

  std::map<uint64_t, Entry> entries_;  // ordered by start: resumes are deterministic
  uint64_t nextId_ = 1;
};

}  // namespace engine
