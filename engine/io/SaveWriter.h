#pragma once
// SaveWriter: the background thread that puts the preference store's file on
// the disk, so no frame waits for a sync. The frame thread posts the whole
// new text of the file; the writer always writes the newest text it has (a
// burst of posts while a write is on its way becomes one write), with the
// store's own temporary-file, sync and rename steps, so a crash at any moment
// leaves the old file or the new one. Every writer is flushed at exit and on
// the way to the background (FlushAll). Each write reports to the trace one
// "save" line per request it carried: {"key", "write": the write's number
// (lines sharing it were one burst)}, with "f" the frame that asked, and
// "failed": true when it did not reach the disk.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Trace;

class SaveWriter {
 public:
  /// Writes one whole text durably; false when it could not (it logs why).
  using WriteFile = std::function<bool(const std::string& text)>;

  explicit SaveWriter(WriteFile write);
  /// Writes what is still waiting, then stops the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  /// Hands over the newest text of the file, for the record `key` saved at
  /// `frame` (reported to `trace` when the write is done; null: no line).
  void Post(std::string text, const std::string& key, uint64_t frame, Trace* trace);
  /// Returns once everything posted so far is written (or failed).
  void Flush();
  /// Flushes every writer of the process.
  static void FlushAll();
  /// The trace line of one request carried by write number `write`.
  static void Report(Trace& trace, uint64_t frame, const std::string& key, uint64_t write, bool ok);
  /// Writes done so far (bursts count once).
  uint64_t writes() const;

 private:
  struct Request {
    std::string key;
    uint64_t frame;
    Trace* trace;
  };
  void Run();

  WriteFile write_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::string pending_;
  bool hasPending_ = false, busy_ = false, stop_ = false;
  std::vector<Request> requests_;
  uint64_t writes_ = 0;
  std::thread thread_;
};

}  // namespace engine
