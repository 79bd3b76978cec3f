// Routines and the frame order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestHarness.h"

using namespace engine;

namespace {

// Checks when coroutine routines start, resume and end relative to the phases of an engine frame.
// Recorder and RenderMarker log each phase into the vector behind gEvents, and some of the
// routines log into the same vector, so a test can compare one merged order. The other routines
// report through ints, bools or vectors owned by the test body, which must outlive them.
// StartRoutine runs a body at once up to its first suspension, and h.Step then drives the later
// resumes.
std::vector<std::string>* gEvents = nullptr;
void Log(const std::string& s) { gEvents->push_back(s); }

struct Recorder : Component {
  void Start() override { Log("start"); }
  void Update() override { Log("update"); }
  void LateUpdate() override { Log("late"); }
};

struct RenderMarker : EngineSystem {
  void Render() override { Log("render"); }
};

Routine WaitNextFrame() {
  Log("r:begin");
  co_await NextFrame();
  Log("r:next");
  co_await EndOfFrame();
  Log("r:eof");
}

class RoutineTest : public ::testing::Test {
 protected:
  // Log dereferences gEvents without a null check, so whatever logs has to run between SetUp and
  // TearDown. The fixture's members are destroyed after TearDown, so a component that logged while
  // the harness is being destroyed would hit the null pointer.
  void SetUp() override { gEvents = &events; }
  void TearDown() override { gEvents = nullptr; }
  std::vector<std::string> events;
  test::Harness h;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstSuspension) {
  auto& go = h.Create("host");
  auto& rec = go.AddComponent<Recorder>();
  rec.StartRoutine(WaitNextFrame());
  EXPECT_EQ(events, std::vector<std::string>{"r:begin"});
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdateAndEndOfFrameAfterRender) {
  h.engine.AddSystem(std::make_unique<RenderMarker>());
  auto& go = h.Create("host");
  auto& rec = go.AddComponent<Recorder>();
  rec.StartRoutine(WaitNextFrame());
  // StartRoutine has already logged "r:begin" here. Clearing it leaves just the entries of the one
  // frame that follows, and "start" leads them because the component's Start waits for its first
  // frame.
  events.clear();
  h.Step();
  std::vector<std::string> expected = {"start", "update", "r:next", "late", "render", "r:eof"};
  EXPECT_EQ(events, expected);
}

Routine Forever(int* count) {
  for (;;) {
    // Counts before suspending, so the count is 1 as soon as the routine starts and then grows by
    // one for each resumed frame.
    ++*count;
    co_await NextFrame();
  }
}

// A routine that suspends in some phase of a frame is not resumed again in
// that same phase of that frame: it takes at most one step a frame.
Routine LogEachResume(const char* name, WaitAwaiter (*wait)(), int steps) {
  for (int i = 0; i < steps; ++i) {
    Log(name);
    // The last step waits too, so the routine needs one more resume after its last log entry
    // before it ends. That resume adds no event.
    co_await wait();
  }
}

WaitAwaiter WaitNext() { return NextFrame(); }
WaitAwaiter WaitEnd() { return EndOfFrame(); }

// Starts its routine from inside Update, once, so the first step falls in the middle of a frame.
// Name and wait must be set before the first Step, since the first Update reads them.
struct StartsInUpdate : Component {
  const char* name = "";
  WaitAwaiter (*wait)() = nullptr;
  bool started = false;
  void Update() override {
    if (started) return;
    started = true;
    StartRoutine(LogEachResume(name, wait, 3));
  }
};

TEST_F(RoutineTest, ARoutineNeverResumesInTheFrameInWhichItSuspended) {
  // Steps taken by the end of frames 1 to 4. Waiting for the next frame from
  // Update resumes in the next frame's routine pass; waiting for the end of
  // the frame from Update resumes after this frame's rendering, and waiting
  // for it again from there resumes only after the next frame's.
  struct Case {
    const char* name;
    WaitAwaiter (*wait)();
    std::vector<size_t> steps;
  };
  // The steps are running totals. "next" logs once in Update, then once in frames 2 and 3; "end"
  // logs in Update and again after rendering in frame 1, giving 2, then 3 in frame 2.
  for (const Case& c : {Case{"next", &WaitNext, {1, 2, 3, 3}}, Case{"end", &WaitEnd, {2, 3, 3, 3}}}) {
    SCOPED_TRACE(c.name);
    events.clear();
    auto& host = h.Create(c.name).AddComponent<StartsInUpdate>();
    host.name = c.name;
    host.wait = c.wait;
    std::vector<size_t> taken;
    for (int frame = 0; frame < 4; ++frame) {
      h.Step();
      taken.push_back(events.size());
    }
    EXPECT_EQ(taken, c.steps) << "one step a frame, never again in the frame in which it suspended";
    Destroy(host.gameObject());
    h.Step();
  }
}

TEST_F(RoutineTest, EndsWhenItsHostIsDestroyed) {
  auto& go = h.Create("host");
  auto& rec = go.AddComponent<Recorder>();
  int count = 0;
  RoutineHandle handle = rec.StartRoutine(Forever(&count));
  h.Step(3);
  // One count from the start plus one for each of three frames.
  EXPECT_EQ(count, 4);
  Destroy(go);
  h.Step(3);
  EXPECT_EQ(count, 4);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivated) {
  auto& parent = h.Create("parent");
  auto& go = h.Create("child", &parent.transform());
  auto& rec = go.AddComponent<Recorder>();
  int count = 0;
  RoutineHandle handle = rec.StartRoutine(Forever(&count));
  // No frame runs between the two calls, so the routine has to be ended by the deactivation
  // itself. Polling the active state in the next frame would miss it.
  parent.SetActive(false);
  parent.SetActive(true);
  h.Step(2);
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(handle.IsRunning());
}

Routine WaitSeconds(double s, bool* done) {
  co_await Seconds(s);
  *done = true;
}

TEST_F(RoutineTest, SecondsFollowsTheGlobalTimeScale) {
  auto& rec = h.Create("host").AddComponent<Recorder>();
  bool done = false;
  rec.StartRoutine(WaitSeconds(0.5, &done));
  h.engine.time().timeScale = 0;
  h.Step(600);
  EXPECT_FALSE(done) << "time scale 0 must freeze waits";
  h.engine.time().timeScale = 1;
  // Half a second is 30 frames of 1/60 s, so 29 must not be enough. The 600 frozen frames before
  // add nothing to the wait.
  h.Step(29);
  EXPECT_FALSE(done);
  h.Step(1);
  EXPECT_TRUE(done);
}

Routine Inner(std::vector<int>* order) {
  order->push_back(1);
  co_await NextFrame();
  order->push_back(2);
}
Routine Outer(std::vector<int>* order) {
  order->push_back(0);
  co_await Inner(order);
  order->push_back(3);
  // After the 3 the vector holds four entries, so this keeps waiting until the test itself pushes
  // a fifth.
  co_await Until([order] { return order->size() >= 5; });
  order->push_back(100);
}

TEST_F(RoutineTest, NestedRoutinesContinueTheirCaller) {
  auto& rec = h.Create("host").AddComponent<Recorder>();
  std::vector<int> order;
  auto handle = rec.StartRoutine(Outer(&order));
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  h.Step();
  // Inner's end continues Outer within the same frame, so one step adds both 2 and 3.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  order.push_back(4);
  h.Step();
  EXPECT_EQ(order.back(), 100);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingANestedRoutineStopsTheWholeChain) {
  auto& rec = h.Create("host").AddComponent<Recorder>();
  std::vector<int> order;
  auto handle = rec.StartRoutine(Outer(&order));
  // The handle belongs to Outer while Inner is the one suspended. If Inner survived the stop, a 2
  // would appear.
  rec.StopRoutine(handle);
  h.Step(3);
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

struct SelfStopper : Component {
  RoutineHandle handle;
  int ticks = 0;
  Routine Body() {
    for (;;) {
      // Stopping does not cut the running body short: it goes on to the next co_await and is not
      // resumed from there. The first tick runs inside StartRoutine, before handle is assigned,
      // which is fine because handle is not read until the third.
      if (++ticks == 3) StopRoutine(handle);
      co_await NextFrame();
    }
  }
};

TEST_F(RoutineTest, ARoutineCanStopItself) {
  auto& s = h.Create("host").AddComponent<SelfStopper>();
  s.handle = s.StartRoutine(s.Body());
  h.Step(10);
  EXPECT_EQ(s.ticks, 3);
}

TEST_F(RoutineTest, InvokeDiesWithItsHost) {
  auto& go = h.Create("host");
  auto& rec = go.AddComponent<Recorder>();
  int calls = 0;
  rec.Invoke([&] { ++calls; }, 0.1f);
  auto& other = h.Create("other").AddComponent<Recorder>();
  // Adding 10 makes a stray call recognisable: the total would be 11 instead of 1.
  other.Invoke([&] { calls += 10; }, 0.1f);
  Destroy(other.gameObject());
  h.Step(6);
  EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

Routine WaitOnShared(std::shared_ptr<int> flag, bool* done) {
  auto raised = [flag] { return *flag != 0; };
  co_await Until(raised);
  *done = true;
}

TEST(RoutineUntilTest, PredicateCapturesAreReleasedExactlyOnce) {
  test::Harness h;
  struct Host : Component {};
  auto& host = h.Create("host").AddComponent<Host>();
  auto flag = std::make_shared<int>(0);
  bool done = false;
  host.StartRoutine(WaitOnShared(flag, &done));
  h.Step(2);
  EXPECT_FALSE(done);
  *flag = 1;
  h.Step();
  EXPECT_TRUE(done);
  // One is the test's own pointer. A higher count would mean a leaked copy in the parameter, the
  // lambda or the awaiter; a lower one, a copy released twice.
  EXPECT_EQ(flag.use_count(), 1) << "the routine's copies must all be gone";
}

}  // namespace
