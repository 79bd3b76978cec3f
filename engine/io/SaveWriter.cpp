/*
 * Moves file writes onto a thread of its own. Post replaces the one waiting text and queues a
 * request; Run takes both, writes with the mutex released, then reports each request that has a
 * trace. Flush waits for that cycle to go idle, and a process-wide registry lets FlushAll reach
 * every registered writer.
 */
#include "engine/io/SaveWriter.h"

#include <set>

#include "engine/core/Trace.h"

namespace engine {

namespace {

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

std::set<SaveWriter*>& Registry() {
  static std::set<SaveWriter*> writers;
  return writers;
}

}  // namespace

SaveWriter::SaveWriter(WriteFile write) : write_(std::move(write)) {
  thread_ = std::thread([this] { Run(); });
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Registry().insert(this);
}

SaveWriter::~SaveWriter() {
  {
    // FlushAll holds this mutex while it flushes, so a writer cannot be destroyed under it; once
    // erased, no later FlushAll can reach it.
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().erase(this);
  }
  Flush();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SaveWriter::Post(std::string text, const std::string& key, uint64_t frame, Trace* trace) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = std::move(text);  // an older text not yet written is never needed
    hasPending_ = true;
    requests_.push_back({key, frame, trace});
  }
  wake_.notify_one();
}

void SaveWriter::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !hasPending_ && !busy_; });
}

void SaveWriter::FlushAll() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  for (SaveWriter* w : Registry()) w->Flush();
}

void SaveWriter::Report(Trace& trace, uint64_t frame, const std::string& key, uint64_t write, bool ok) {
  nlohmann::ordered_json fields{{"key", key}, {"write", write}};
  if (!ok) fields["failed"] = true;
  trace.EmitAt(frame, "save", std::move(fields));
}

uint64_t SaveWriter::writes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writes_;
}

void SaveWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return hasPending_ || stop_; });
    if (!hasPending_) return;  // stopping with nothing left
    std::string text = std::move(pending_);
    std::vector<Request> requests = std::move(requests_);
    // A moved-from vector has no promised contents, so clear makes it empty for the next burst.
    requests_.clear();
    hasPending_ = false;
    busy_ = true;
    // Post can leave a newer text during a slow write; busy_ keeps Flush waiting meanwhile.
    lock.unlock();
    const bool ok = write_(text);
    lock.lock();
    const uint64_t number = ++writes_;
    // One line per request the write carried: lines sharing a number were one burst.
    for (const Request& r : requests)
      if (r.trace) Report(*r.trace, r.frame, r.key, number, ok);
    busy_ = false;
    // With a newer text waiting, the loop goes round again and Flush stays blocked.
    if (!hasPending_) idle_.notify_all();
  }
}

}  // namespace engine
