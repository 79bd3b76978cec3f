#pragma once
// Routines: C++20 coroutines hosted on a component. A routine body reads as
// one straight-line function; it suspends with
//   co_await NextFrame();        resume in the next frame, after Update
//   co_await Seconds(t);         t seconds of (scaled) engine time
//   co_await EndOfFrame();       after this frame's rendering
//   co_await Until(predicate);   the first frame the predicate holds
//   co_await IOther();           run another routine to its end
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine that awaits this one
    uint64_t rootId = 0;                   // the hosted routine this runs in

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  /// Gives the coroutine frame away (the scheduler owns hosted routines).
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it at once inside the caller's routine.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().continuation = parent;
    handle_.promise().rootId = parent.promise().rootId;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// A hosted routine, as returned by Component::StartRoutine. Empty when the
/// routine ran to its end at once or could not be started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  /// True while the routine is still waiting to resume.
  bool IsRunning() const;
};

// ---- awaitables ------------------------------------------------------------------

enum class WaitKind { NextFrame, Seconds, EndOfFrame, Until };

/// Registers the innermost suspended coroutine of a hosted routine.
void RoutineSuspend(uint64_t rootId, std::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::function<bool()> predicate);

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { RoutineSuspend(h.promise().rootId, h, kind, seconds, std::move(predicate)); }
  void await_resume() const noexcept {}
};

/// Resume in the next frame, after Update.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resume once `seconds` of engine time (scaled by the global time scale) passed.
inline WaitAwaiter Seconds(double seconds) { return {WaitKind::Seconds, seconds, {}}; }
/// Resume after this frame has been rendered.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
/// Resume in the first later frame in which `predicate` holds.
///
/// Warning: g++ 12 destroys a lambda written inside a co_await expression
/// twice, so a capture with a destructor (a shared_ptr, a std::string) is
/// freed twice. Name the lambda first:
///   auto loaded = [state] { return state->done; };
///   co_await Until(loaded);
/// The build's lint test refuses `co_await ... [` on one line.
inline WaitAwaiter Until(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }

}  // namespace engine
