/*
 * Runs coroutines and delayed calls on behalf of components. Start and Invoke file an entry under
 * a fresh id; when a routine body waits, RoutineSuspend leads to Suspend, which records the wait
 * on that entry. ResumeFrameWaits and ResumeEndOfFrame collect the ids that are due and pass them
 * to ResumeEntry, which runs the body to its next wait and erases the entry once the root is done.
 * Stop and StopAllFor only flag a running entry, because a coroutine must not be destroyed while
 * it executes.
 */
#include "engine/core/RoutineScheduler.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Rethrows the current exception to learn its type. Returning normally sends the coroutine to its
// final suspend, so a routine awaiting this one resumes as if it had finished.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LOG_ERROR("routine ended by an exception: %s", e.what());
  } catch (...) {
    LOG_ERROR("routine ended by an unknown exception");
  }
}

bool RoutineHandle::IsRunning() const {
  auto* e = Engine::TryGet();
  return id && e && e->routines().IsRunning(id);
}

void RoutineSuspend(uint64_t rootId, std::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::function<bool()> predicate) {
  Engine::Get().routines().Suspend(rootId, h, kind, seconds, std::move(predicate));
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& [id, e] : entries_)
    if (e.root) e.root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  if (routine.Done()) return {};
  uint64_t id = nextId_++;
  Entry& e = entries_[id];
  e.host = Ref<Component>(host);
  // The entry now owns the frame; otherwise the Routine's destructor would destroy it on return.
  e.root = routine.Release();
  // Must be set before the first resume, because Suspend finds the entry by this id and awaited
  // routines copy it.
  e.root.promise().rootId = id;
  e.waiting = e.root;
  ResumeEntry(id);  // runs at once up to its first suspension
  if (!entries_.count(id)) return {};
  return {id};
}

void RoutineScheduler::Invoke(Component& host, std::function<void()> fn, double seconds) {
  uint64_t id = nextId_++;
  Entry& e = entries_[id];
  e.host = Ref<Component>(host);
  e.invoke = std::move(fn);
  e.kind = WaitKind::Seconds;
  // Due refuses the frame of the call, so even 0 seconds waits for a later frame.
  e.resumeAt = Engine::Get().time().time + seconds;
  e.waitFrame = Engine::Get().time().frameCount;
}

void RoutineScheduler::Suspend(uint64_t rootId, std::coroutine_handle<> h, WaitKind kind, double seconds,
                               std::function<bool()> predicate) {
  auto it = entries_.find(rootId);
  if (it == entries_.end()) return;  // not hosted (a bare Routine resumed by hand)
  Entry& e = it->second;
  // h may belong to a nested routine: if A awaits B and B waits, waiting is B while root stays A.
  e.waiting = h;
  e.kind = kind;
  e.predicate = std::move(predicate);
  const Time& t = Engine::Get().time();
  e.waitFrame = t.frameCount;
  e.resumeAt = t.time + seconds;
}

void RoutineScheduler::Stop(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (it->second.running) {
    it->second.stopped = true;  // destroyed once its resume returns
    return;
  }
  Erase(it);
}

void RoutineScheduler::StopAllFor(const Component& host) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Taken first, because Erase invalidates the current iterator.
    auto next = std::next(it);
    // Entries whose host is already gone are swept out too.
    if (it->second.host.Get() == &host || !it->second.host) {
      if (it->second.running)
        it->second.stopped = true;
      else
        Erase(it);
    }
    it = next;
  }
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  auto it = entries_.find(id);
  return it != entries_.end() && !it->second.stopped;
}

void RoutineScheduler::Erase(std::map<uint64_t, Entry>::iterator it) {
  if (it->second.root) it->second.root.destroy();
  entries_.erase(it);
}

bool RoutineScheduler::Due(const Entry& e, bool endOfFrame) const {
  const Time& t = Engine::Get().time();
  // Comes before the frame check, so an end-of-frame wait can resume in the frame it began.
  if (endOfFrame) return e.kind == WaitKind::EndOfFrame;
  if (t.frameCount <= e.waitFrame) return false;  // never in the frame it suspended
  switch (e.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      // The small margin absorbs rounding: in doubles, ten steps of 0.1 add up to just under 1.0.
      return t.time + 1e-9 >= e.resumeAt;
    case WaitKind::Until:
      // Runs once while collecting and again before the resume, so a predicate must tolerate two
      // calls in a frame.
      return !e.predicate || e.predicate();
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeEntry(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  Component* host = e.host.Get();
  // An inactive host ends the routine for good; it is not paused.
  if (!host || host->IsDestroyed() || !host->gameObject().activeInHierarchy()) {
    Erase(it);
    return;
  }
  if (e.invoke) {
    // Moved out and erased first, so fn can freely start or stop routines.
    auto fn = std::move(e.invoke);
    entries_.erase(it);
    fn();
    return;
  }
  e.running = true;
  e.waiting.resume();
  // The body may have started or stopped routines: look the entry up again.
  it = entries_.find(id);
  if (it == entries_.end()) return;
  it->second.running = false;
  if (it->second.stopped || it->second.root.done()) Erase(it);
}

void RoutineScheduler::ResumeFrameWaits() {
  std::vector<uint64_t> due;
  for (auto& [id, e] : entries_)
    if (!e.running && Due(e, false)) due.push_back(id);
  for (uint64_t id : due) {
    auto it = entries_.find(id);
    // Re-check: an earlier resume may have stopped it or changed its wait.
    if (it != entries_.end() && !it->second.running && Due(it->second, false)) ResumeEntry(id);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  // Collecting ids first means a routine that waits for the end of frame again is not resumed
  // twice in this pass.
  std::vector<uint64_t> due;
  for (auto& [id, e] : entries_)
    if (!e.running && Due(e, true)) due.push_back(id);
  for (uint64_t id : due) {
    auto it = entries_.find(id);
    if (it != entries_.end() && !it->second.running && Due(it->second, true)) {
      ResumeEntry(id);
    }
  }
}

}  // namespace engine
