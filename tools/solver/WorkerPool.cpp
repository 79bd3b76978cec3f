/*
 * Runs work in forked child processes and brings the results back as fixed-size binary records
 * over pipes. RunInChild waits for one record under a time limit, while WorkerPool::Run polls many
 * children at once and cuts their byte streams into records. In both, the parent closes its copy
 * of the write end right after the fork, so a child's end shows as end of pipe.
 */
#include "tools/solver/WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace solver {

bool WriteAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= size_t(w);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t n) { return ReadAllWithin(fd, data, n, -1); }

bool ReadAllWithin(int fd, void* data, size_t n, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  char* p = static_cast<char*>(data);
  while (n > 0) {
    if (timeoutMs >= 0) {
      // The time left is worked out anew for each piece, so the limit covers the whole read: with
      // 1000 ms and a first piece after 700 ms, the rest has 300 ms.
      const long left = long(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
      pollfd pfd{fd, POLLIN, 0};
      const int ready = left > 0 ? ::poll(&pfd, 1, int(left)) : 0;
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
    }
    ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
  }
  return true;
}

bool RunInChild(size_t recordSize, void* record, const std::function<void(int fd)>& work, int timeoutMs) {
  int pipeFd[2];
  if (::pipe(pipeFd) != 0) return false;
  // Flushed before the fork, or the child would inherit unwritten stdio text and could print it a
  // second time.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::close(pipeFd[0]);
    work(pipeFd[1]);
    ::_exit(0);
  }
  ::close(pipeFd[1]);
  bool ok = false;
  if (pid > 0) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    ok = ReadAllWithin(pipeFd[0], record, recordSize, timeoutMs);
    // The clock tells a timeout from a child that ended early: with a limit of 5000 ms, one that
    // exits after 200 ms without a full record fails without this log line.
    if (!ok && Clock::now() - start >= std::chrono::milliseconds(timeoutMs)) {
      std::fprintf(stderr, "solver: a game process gave no answer in %.1f s; it is stopped and its try counts as lost\n",
                   double(timeoutMs) / 1000.0);
    }
    if (!ok) ::kill(pid, SIGKILL);  // a child that already ended is only reaped
    ::waitpid(pid, nullptr, 0);
  }
  ::close(pipeFd[0]);
  return ok;
}

bool WorkerPool::Run(size_t count, size_t recordSize, const std::function<void(size_t job, int fd)>& work,
                     const std::function<bool()>& stop, std::vector<std::vector<char>>& records) {
  struct Running {
    pid_t pid;
    int fd;
    std::vector<char> buf;
  };
  std::vector<Running> running;
  size_t next = 0;
  bool ok = true, stopped = false;
  while (next < count || !running.empty()) {
    while (!stopped && ok && next < count && int(running.size()) < workers_) {
      int pipeFd[2];
      if (::pipe(pipeFd) != 0) {
        ok = false;
        break;
      }
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a worker ends with the search that started it
        ::close(pipeFd[0]);
        // If a worker kept a sibling's read end open, the sibling's writes would not fail once the
        // parent closed its own copy.
        for (auto& r : running) ::close(r.fd);
        work(next, pipeFd[1]);
        ::close(pipeFd[1]);
        ::_exit(0);
      }
      ::close(pipeFd[1]);
      if (pid < 0) {
        ::close(pipeFd[0]);
        ok = false;
        break;
      }
      running.push_back({pid, pipeFd[0], {}});
      ++next;
    }
    // Reached when a pipe or fork failed and the last worker is done; jobs are still left then, so
    // the outer loop would not end by itself.
    if (running.empty()) break;
    std::vector<pollfd> fds;
    for (auto& r : running) fds.push_back({r.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) {
      ok = false;
      stopped = true;
    }
    // fds[i] belongs to running[i], so finished workers are only marked with fd -1 here and erased
    // after the loop.
    for (size_t i = 0; i < running.size() && !stopped; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char chunk[4096];
      const ssize_t r = ::read(running[i].fd, chunk, sizeof chunk);
      if (r > 0) {
        auto& buf = running[i].buf;
        buf.insert(buf.end(), chunk, chunk + r);
        size_t at = 0;
        // With records of 100 bytes and 250 in the buffer, two are cut off and 50 stay for the
        // next read. recordSize must be above 0 for the loop to advance; a partial record left at
        // end of pipe is dropped.
        for (; buf.size() - at >= recordSize; at += recordSize)
          records.emplace_back(buf.begin() + long(at), buf.begin() + long(at + recordSize));
        buf.erase(buf.begin(), buf.begin() + long(at));
      } else if (r == 0 || errno != EINTR) {
        ::close(running[i].fd);
        ::waitpid(running[i].pid, nullptr, 0);
        running[i].fd = -1;
      }
    }
    running.erase(std::remove_if(running.begin(), running.end(), [](const Running& r) { return r.fd < 0; }),
                  running.end());
    if (!stopped && stop && stop()) stopped = true;
    if (stopped) {
      for (auto& r : running) {
        ::kill(r.pid, SIGKILL);
        ::close(r.fd);
        ::waitpid(r.pid, nullptr, 0);
      }
      running.clear();
      break;
    }
  }
  // Still true when `stop` ended the run; a failed pipe, fork or poll makes it false.
  return ok;
}

}  // namespace solver
