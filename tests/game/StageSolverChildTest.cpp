// The stage solver tries every aim in a forked game process and waits for
// its one record. A fork carries over only the thread that calls it: a game
// process forked while its background save writer held its lock waited for
// that lock for good, and the search, waiting for the process, stood still
// until its budget ran out. A child that does not answer in time is now
// stopped and its try counted as lost; one that answers is read as before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "tools/solver/WorkerPool.h"

namespace {

enum class Child { Answers, EndsSilent, Sleeps, LocksWhatAThreadHeldAtTheFork };

struct ChildCase {
  const char* name;
  Child child;
  bool answered;
};

class StageSolverChild : public ::testing::TestWithParam<ChildCase> {};

TEST_P(StageSolverChild, GivesItsRecordOrIsStoppedInTime) {
  const ChildCase& c = GetParam();
  // A second thread holds this lock while the child is forked, as the save
  // writer did; it lets go once the child has been dealt with.
  std::mutex lock;
  std::mutex m;
  std::condition_variable cv;
  bool held = false, release = false;
  std::thread holder;
  if (c.child == Child::LocksWhatAThreadHeldAtTheFork) {
    holder = std::thread([&] {
      std::lock_guard<std::mutex> hold(lock);
      std::unique_lock<std::mutex> g(m);
      held = true;
      cv.notify_all();
      cv.wait(g, [&] { return release; });
    });
    std::unique_lock<std::mutex> g(m);
    cv.wait(g, [&] { return held; });
  }

  uint64_t record = 0;
  const bool ok = solver::RunInChild(
      sizeof record, &record,
      [&](int fd) {
        const uint64_t answer = 0x5157;
        switch (c.child) {
          case Child::Answers:
            solver::WriteAll(fd, &answer, sizeof answer);
            break;
          case Child::EndsSilent:
            break;
          case Child::Sleeps:
            ::sleep(30);
            break;
          case Child::LocksWhatAThreadHeldAtTheFork: {
            std::lock_guard<std::mutex> never(lock);
            solver::WriteAll(fd, &answer, sizeof answer);
            break;
          }
        }
      },
      300);

  if (holder.joinable()) {
    {
      std::lock_guard<std::mutex> g(m);
      release = true;
    }
    cv.notify_all();
    holder.join();
  }
  EXPECT_EQ(ok, c.answered);
  EXPECT_EQ(record, c.answered ? 0x5157u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, StageSolverChild,
                         ::testing::Values(ChildCase{"Answers", Child::Answers, true},
                                           ChildCase{"EndsWithoutAWord", Child::EndsSilent, false},
                                           ChildCase{"SleepsPastItsTime", Child::Sleeps, false},
                                           ChildCase{"WaitsForALockAThreadHeldAtTheFork",
                                                     Child::LocksWhatAThreadHeldAtTheFork, false}),
                         [](const ::testing::TestParamInfo<ChildCase>& info) { return std::string(info.param.name); });

}  // namespace
