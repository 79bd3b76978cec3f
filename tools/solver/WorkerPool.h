#pragma once
// WorkerPool: runs numbered jobs in forked worker processes, at most
// `workers` at once. A job writes fixed-size records to the pipe it is given;
// the pool gathers them as they come, whichever worker finishes first, and
// stops (killing the workers still running) once `stop` says so. The pool
// knows nothing of stages or jumps: the solver's search hands it the work.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace solver {

/// Writes all `n` bytes (retrying short writes); false when the pipe broke.
bool WriteAll(int fd, const void* data, size_t n);
/// Reads exactly `n` bytes; false at the end of the pipe or on an error.
bool ReadAll(int fd, void* data, size_t n);

/// Reads exactly `n` bytes unless `timeoutMs` pass first (negative: no
/// limit); false at the end of the pipe, on an error or when the time is up.
bool ReadAllWithin(int fd, void* data, size_t n, int timeoutMs);

/// Runs `work` in a forked child and returns the one record of
/// `recordSize` bytes it writes to the pipe it gets; false when the child
/// could not start or wrote nothing. A child that has not answered within
/// `timeoutMs` is killed (with a log line) and gives false: one game process
/// stuck for good (a lock held by a thread the fork did not carry over) must
/// not hold up the search that waits for it.
bool RunInChild(size_t recordSize, void* record, const std::function<void(int fd)>& work, int timeoutMs);

class WorkerPool {
 public:
  explicit WorkerPool(int workers) : workers_(workers < 1 ? 1 : workers) {}

  /// Runs jobs 0 to `count` - 1, each as `work(job, fd)` in its own worker
  /// process, and appends every record of `recordSize` bytes they write to
  /// `records` in the order they arrived. `stop` is asked about once a second
  /// and after every read; once it is true no job starts and the running ones
  /// are killed. Returns false when a pipe or a process could not be made
  /// (the records gathered so far are kept).
  bool Run(size_t count, size_t recordSize, const std::function<void(size_t job, int fd)>& work,
           const std::function<bool()>& stop, std::vector<std::vector<char>>& records);

 private:
  int workers_;
};

}  // namespace solver
