// Animator state machines: trigger consumption and reset, int and bool
// conditions, exit times, any-state transitions, animation events, sprite
// frames on the SpriteRenderer, the trace, and malformed controller files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TempAssetRoot.h"
#include "TestHarness.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/EngineComponents.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Idle <-> Jump on TriggerJump, Jump -> Land on TriggerLand, Land -> Idle at
// its clip end, Idle -> Attack when AttackIndex is 2, Hit from any state.
// Clips: 2 frames at 12 fps (Idle, looping), 4 frames at 12 fps (the rest).
const char* kController = R"({
  "parameters": [
    {"name": "TriggerJump", "type": "trigger"},
    {"name": "TriggerLand", "type": "trigger"},
    {"name": "TriggerHit", "type": "trigger"},
    {"name": "AttackIndex", "type": "int", "default": 0},
    {"name": "isGround", "type": "bool"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "frames": ["i0", "i1"], "fps": 12,
     "transitions": [
       {"to": "Jump", "conditions": [{"param": "TriggerJump"}]},
       {"to": "Attack", "conditions": [{"param": "AttackIndex", "op": "equals", "value": 2}]}
     ]},
    {"name": "Jump", "frames": ["j0", "j1", "j2", "j3"], "fps": 12, "loop": false,
     "transitions": [
       {"to": "Idle", "conditions": [{"param": "TriggerJump"}]},
       {"to": "Land", "conditions": [{"param": "TriggerLand"}]}
     ]},
    {"name": "Land", "frames": ["l0", "l1", "l2", "l3"], "fps": 12, "loop": false,
     "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Attack", "frames": ["a0", "a1", "a2", "a3"], "fps": 12, "loop": false},
    {"name": "Hit", "frames": ["h0", "h1", "h2", "h3"], "fps": 12, "loop": false,
     "transitions": [{"to": "Idle", "conditions": [{"param": "isGround", "op": "true"}]}]}
  ],
  "anyState": [{"to": "Hit", "conditions": [{"param": "TriggerHit"}]}]
})";

// Code-built sprites (no texture needed): the state machine only hands them on.
std::vector<std::shared_ptr<Sprite>> MakeSprites(const std::string& prefix, int n) {
  // Names run from 0, so MakeSprites("Jump", 4) gives Jump0 to Jump3. Tests compare the pointers,
  // which differ for each frame.
  std::vector<std::shared_ptr<Sprite>> out;
  for (int i = 0; i < n; ++i) {
    auto s = std::make_shared<Sprite>();
    s->name = prefix + std::to_string(i);
    out.push_back(s);
  }
  return out;
}

// Gives each state as many sprites as it lists frames, so the SpriteRenderer has something to show
// without image files. Malformed text gives null, and a state without frames gets an empty list.
std::shared_ptr<AnimatorController> Parse(const std::string& text) {
  auto c = AnimatorController::Parse(text, "test-controller");
  if (c)
    for (auto& st : c->states) st.sprites = MakeSprites(st.name, static_cast<int>(st.frames.size()));
  return c;
}

// Base of the suites below. Each test gets a new engine and log capture, so triggers, states and
// log lines do not carry over from one test to the next.
class AnimatorTest : public ::testing::Test {
 protected:
  // Puts the SpriteRenderer on the object before the Animator and starts the controller at once:
  // the default state can be read before the first step.
  Animator& MakeAnimator(const std::string& text = kController, const std::string& name = "PlayerGo") {
    auto& go = h.Create(name);
    renderer = &go.AddComponent<SpriteRenderer>();
    auto& a = go.AddComponent<Animator>();
    auto c = Parse(text);
    EXPECT_TRUE(c) << "controller should parse";
    a.SetController(c);
    return a;
  }
  // Declared before the harness, so it is built first and destroyed last and also catches lines
  // logged while the engine starts up or shuts down. Tests that expect exactly one line therefore
  // need a quiet start.
  test::LogCapture log;
  test::Harness h;
  // Null until MakeAnimator runs; tests that build their own Animator leave it so.
  SpriteRenderer* renderer = nullptr;
};

// ---- triggers ---------------------------------------------------------------------

TEST_F(AnimatorTest, TriggerSetTwiceFiresOneTransitionOnce) {
  Animator& a = MakeAnimator();
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetTrigger("TriggerJump");
  // A trigger is a flag, not a counter: setting it again while it is pending adds nothing.
  a.SetTrigger("TriggerJump");
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Jump");
  EXPECT_FALSE(a.IsTriggerSet("TriggerJump"));
  // Jump would go back to Idle on the same trigger if it were still set.
  h.Step(5);
  EXPECT_EQ(a.currentStateName(), "Jump");
}

TEST_F(AnimatorTest, TriggerNoTransitionUsesStaysSetUntilConsumedLater) {
  Animator& a = MakeAnimator();
  a.SetTrigger("TriggerLand");  // only Jump uses it
  h.Step(10);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_TRUE(a.IsTriggerSet("TriggerLand"));
  a.SetTrigger("TriggerJump");
  // TriggerLand is already pending when Jump is entered, yet Jump is still current after this
  // step: the move to Land waits for the next one.
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Jump");
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Land");
  EXPECT_FALSE(a.IsTriggerSet("TriggerLand"));
}

TEST_F(AnimatorTest, ResetTriggerClearsAPendingTrigger) {
  Animator& a = MakeAnimator();
  a.SetTrigger("TriggerJump");
  a.ResetTrigger("TriggerJump");
  // Idle would leave for Jump on the first of these steps if the trigger were still pending.
  h.Step(3);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_FALSE(a.IsTriggerSet("TriggerJump"));
}

TEST_F(AnimatorTest, EverySetTriggerGoesToTheTrace) {
  std::vector<nlohmann::ordered_json> lines;
  h.engine.trace().SetListener([&](const nlohmann::ordered_json& j) {
    // The default "" lets trace records without an "ev" key pass by unharmed.
    if (j.value("ev", "") == "anim") lines.push_back(j);
  });
  Animator& a = MakeAnimator();
  a.SetTrigger("TriggerJump");
  a.SetTrigger("TriggerJump");
  // An unknown name is still traced, as the third line, and also logged as a problem.
  a.SetTrigger("NotAParameter");
  // The listener holds a reference to the local vector, so it is taken off before the vector goes,
  // and before an ASSERT can leave the test early.
  h.engine.trace().SetListener(nullptr);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["object"], "PlayerGo");
  EXPECT_EQ(lines[0]["trigger"], "TriggerJump");
  EXPECT_EQ(lines[2]["trigger"], "NotAParameter");
  EXPECT_TRUE(log.Contains("NotAParameter"));
}

// ---- int and bool conditions ---------------------------------------------------------

struct ConditionCase {
  // Selects the parameter type and also decides whether the condition carries a "value" and which
  // setter is called.
  const char* type;
  const char* op;
  int value;        // condition value (int)
  const char* def;  // parameter default, JSON
  int set;          // value to set (int, or 0/1 for bool); INT32_MIN: leave the default
  bool moves;
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// Builds a controller with states A and B and one guarded transition between them. The row {"int",
// "equals", 2, "0", 2, true} gives the condition {"param": "P", "op": "equals", "value": 2} and
// the default 0, then sets P to 2 and expects B. B has no transitions, so once reached it stays.
TEST_P(AnimatorConditionTest, TransitionFollowsTheCondition) {
  const ConditionCase& c = GetParam();
  std::string cond = std::string(R"({"param": "P", "op": ")") + c.op + "\"";
  // Bool operators carry their own operand, so the value is left out and the row's 0 is unused.
  if (std::string(c.type) == "int") cond += ", \"value\": " + std::to_string(c.value);
  cond += "}";
  std::string text = std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type + R"(", "default": )" + c.def +
                     R"(}], "states": [{"name": "A", "transitions": [{"to": "B", "conditions": [)" + cond +
                     R"(]}]}, {"name": "B"}]})";
  Animator& a = MakeAnimator(text);
  // INT32_MIN stands for "set nothing", which shows that the default alone can satisfy or fail a
  // condition.
  if (c.set != INT32_MIN) {
    if (std::string(c.type) == "int")
      a.SetInteger("P", c.set);
    else
      a.SetBool("P", c.set != 0);
  }
  h.Step(2);
  EXPECT_EQ(a.currentStateName(), c.moves ? "B" : "A");
}

// Both outcomes are covered for each operator. The rows with equal numbers pin the comparisons as
// strict: 2 is not greater than 2, and 0 is not less than 0.
INSTANTIATE_TEST_SUITE_P(
    Conditions, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{"int", "equals", 2, "0", 2, true}, ConditionCase{"int", "equals", 2, "0", 1, false},
        ConditionCase{"int", "equals", 2, "2", INT32_MIN, true}, ConditionCase{"int", "notEquals", 2, "2", 3, true},
        ConditionCase{"int", "notEquals", 2, "0", 2, false}, ConditionCase{"int", "greater", 2, "0", 3, true},
        ConditionCase{"int", "greater", 2, "0", 2, false}, ConditionCase{"int", "less", 0, "0", -1, true},
        ConditionCase{"int", "less", 0, "0", 0, false}, ConditionCase{"bool", "true", 0, "false", 1, true},
        ConditionCase{"bool", "true", 0, "false", 0, false}, ConditionCase{"bool", "false", 0, "true", 0, true},
        ConditionCase{"bool", "false", 0, "true", INT32_MIN, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) {
      const ConditionCase& c = info.param;
      // GoogleTest allows only letters, digits and underscores in these names, so -1 is written
      // Minus1. INT32_MIN must not get here, because negating it overflows; the caller writes
      // "nothing" for it.
      auto number = [](int v) { return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v); };
      std::string name = std::string(c.type) + "_" + c.op + "_";
      if (std::string(c.type) == "int") name += number(c.value) + "_";
      name += std::string("from_") + c.def + "_set_" + (c.set == INT32_MIN ? "nothing" : number(c.set));
      // The row that sets -1 is named int_less_0_from_0_set_Minus1_moves. Names must be unique
      // within the suite, so a new row has to differ in at least one of these parts.
      return name + (c.moves ? "_moves" : "_stays");
    });

TEST_F(AnimatorTest, IntAndBoolParametersReadBackAndDriveTransitions) {
  Animator& a = MakeAnimator();
  a.SetInteger("AttackIndex", 1);
  h.Step();
  EXPECT_EQ(a.GetInteger("AttackIndex"), 1);
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetInteger("AttackIndex", 2);
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Attack");

  // Attack has no transitions of its own, so the any-state transition is the way out of it.
  a.SetTrigger("TriggerHit");
  h.Step();
  ASSERT_EQ(a.currentStateName(), "Hit");
  EXPECT_FALSE(a.GetBool("isGround"));
  h.Step(5);
  EXPECT_EQ(a.currentStateName(), "Hit");
  a.SetBool("isGround", true);
  EXPECT_TRUE(a.GetBool("isGround"));
  // One step only: AttackIndex is still 2, as ints are not consumed, so Idle's condition for
  // Attack already holds again.
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Idle");
}

// ---- exit time ---------------------------------------------------------------------------

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheClipEnd) {
  // A: 4 frames at 12 fps = 1/3 s = 20 frames of 1/60 s; the trigger is set at
  // once but may only be taken at the end of the clip.
  Animator& a = MakeAnimator(R"({"parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "A", "frames": ["0", "1", "2", "3"], "fps": 12, "loop": false,
                "transitions": [{"to": "B", "conditions": [{"param": "Go"}], "exitTime": 1.0}]},
               {"name": "B"}]})");
  a.SetTrigger("Go");
  // The first step enters the state at time 0, so 19 steps play 18/60 s: 0.9 of the clip, and
  // 18/60 * 12 = 3.6 gives frame 3.
  h.Step(19);
  EXPECT_EQ(a.currentStateName(), "A");
  EXPECT_LT(a.normalizedTime(), 1.f);
  EXPECT_EQ(a.currentFrame(), 3);
  // A transition held back by its exit time must not use up its trigger.
  EXPECT_TRUE(a.IsTriggerSet("Go"));
  // Now 22/60 s have passed, a little beyond the clip's 20/60 s, so the test does not hang on
  // rounding at the exact end.
  h.Step(4);
  EXPECT_EQ(a.currentStateName(), "B");
  EXPECT_FALSE(a.IsTriggerSet("Go"));
}

TEST_F(AnimatorTest, ExitTimeAloneLeavesAtTheEndAndSpeedScalesIt) {
  Animator& a = MakeAnimator();
  a.Play("Land");
  h.Step(10);
  EXPECT_EQ(a.currentStateName(), "Land");
  // Land's clip lasts 20 frames of 1/60 s; 23 steps in all go past its end, and with no condition
  // on the transition the time alone is enough.
  h.Step(13);
  EXPECT_EQ(a.currentStateName(), "Idle");

  a.speed = 2;  // the same clip in half the frames
  a.Play("Land");
  // At double speed the clip takes 10 frames, so 13 steps are enough where 10 were too few before.
  h.Step(13);
  EXPECT_EQ(a.currentStateName(), "Idle");
}

// ---- any state ------------------------------------------------------------------------------

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirTarget) {
  Animator& a = MakeAnimator();
  // Both Idle -> Jump and any state -> Hit hold; the any-state one wins.
  a.SetTrigger("TriggerJump");
  a.SetTrigger("TriggerHit");
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Hit");
  // Only the triggers of the transition taken are consumed; the losing one stays pending.
  EXPECT_TRUE(a.IsTriggerSet("TriggerJump"));  // Hit does not use it

  h.Step(6);
  float before = a.stateTime();
  a.SetTrigger("TriggerHit");  // target already playing, no interrupt: not taken
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Hit");
  // The time has grown, so the state went on playing; a restart would have put it back to 0. The
  // unused trigger stays set.
  EXPECT_GT(a.stateTime(), before);
  EXPECT_TRUE(a.IsTriggerSet("TriggerHit"));
}

TEST_F(AnimatorTest, AnyStateWithInterruptRestartsTheTarget) {
  // The trigger and the state share the name Hit here; parameters and states are looked up
  // separately.
  Animator& a = MakeAnimator(R"({"parameters": [{"name": "Hit", "type": "trigger"}],
    "states": [{"name": "Idle"}, {"name": "Hit", "frames": ["0", "1", "2", "3"], "loop": false}],
    "anyState": [{"to": "Hit", "conditions": [{"param": "Hit"}], "interrupt": true}]})");
  a.SetTrigger("Hit");
  h.Step(8);
  ASSERT_EQ(a.currentStateName(), "Hit");
  EXPECT_GT(a.stateTime(), 0.f);
  a.SetTrigger("Hit");
  h.Step();
  // Exactly 0, because the step that restarts the state does not also add its own delta time.
  EXPECT_EQ(a.stateTime(), 0.f);
  EXPECT_FALSE(a.IsTriggerSet("Hit"));
}

// ---- sprites ----------------------------------------------------------------------------------

TEST_F(AnimatorTest, FramesAdvanceOnTheSpriteRendererWithDeltaTimeAndSpeed) {
  Animator& a = MakeAnimator();
  a.Play("Jump");
  const auto& jump = a.runtimeController()->states[a.runtimeController()->FindState("Jump")].sprites;
  // The entry step shows frame 0 at time 0, which is why the counts below are one step ahead of
  // the playing time.
  h.Step();
  EXPECT_EQ(renderer->sprite, jump[0]);
  h.Step(5);  // 5/60 s = one frame at 12 fps
  EXPECT_EQ(renderer->sprite, jump[1]);
  // 21 steps in all are 20/60 s, or 4 frames at 12 fps, one beyond the last index, so the clip
  // holds frame 3.
  h.Step(15);
  EXPECT_EQ(renderer->sprite, jump[3]);  // no loop: holds the last frame
  h.Step(30);
  EXPECT_EQ(renderer->sprite, jump[3]);

  // With time stopped, Play still has to show the first frame of the state, and ten steps must not
  // move past it.
  h.engine.time().timeScale = 0;
  a.Play("Jump");
  h.Step(10);
  EXPECT_EQ(renderer->sprite, jump[0]);
  h.engine.time().timeScale = 1;
}

TEST_F(AnimatorTest, FramesThatFailToLoadDoNotStopTheStateMachine) {
  auto& go = h.Create("Bare");
  auto& sr = go.AddComponent<SpriteRenderer>();
  auto& a = go.AddComponent<Animator>();
  // Goes past the Parse helper on purpose, because that would fill in the sprites this test needs
  // to be absent.
  a.SetController(AnimatorController::Parse(kController, "test-controller"));  // frames "i0"... do not exist
  a.SetTrigger("TriggerJump");
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Jump");
  EXPECT_EQ(sr.sprite, nullptr);
  a.SetTrigger("TriggerLand");
  // Thirty steps cover the move to Land and its 20-frame clip, after which the exit time leads to
  // Idle.
  h.Step(30);
  EXPECT_EQ(a.currentStateName(), "Idle");
}

// ---- events ------------------------------------------------------------------------------------

struct EventLog {
  // Entry i of calls and of args belong to the same call when AddReceiver made the operation; a
  // hand-written one may fill calls alone, as OnGo does further down.
  std::vector<std::string> calls;
  std::vector<AnimationEventArg> args;
};

// Registers an operation that records its call as tag plus name. The log is held by reference and
// must outlive the steps that fire events, while name and tag are copied.
AnimationEventReceiver& AddReceiver(GameObject& go, EventLog& log, const std::string& name,
                                    const std::string& tag = "") {
  auto* r = go.GetComponent<AnimationEventReceiver>();
  // An object keeps a single receiver, so several names can be registered on it by calling this
  // again.
  if (!r) r = &go.AddComponent<AnimationEventReceiver>();
  r->RegisterEvent(name, [&log, name, tag](const AnimationEventArg& arg) {
    log.calls.push_back(tag + name);
    log.args.push_back(arg);
  });
  return *r;
}

// One state of 8 frames at 12 fps (2/3 s) with an event on frame 3 (at 1/4 s).
std::string EventController(bool loop) {
  return std::string(
             R"({"states": [{"name": "Run", "frames": ["0","1","2","3","4","5","6","7"], "fps": 12, "loop": )") +
         (loop ? "true" : "false") + R"(, "events": [{"frame": 3, "function": "OnStep", "arg": 7}]}]})";
}

TEST_F(AnimatorTest, EventCallsTheRegisteredOperationOnceWhenItsFrameIsCrossed) {
  Animator& a = MakeAnimator(EventController(false));
  EventLog ev;
  AddReceiver(a.gameObject(), ev, "OnStep");
  h.Step(14);  // 13/60 s of play: frame 2
  EXPECT_TRUE(ev.calls.empty());
  // 16/60 s * 12 = 3.2, so frame 3 has just been entered.
  h.Step(3);
  ASSERT_EQ(ev.calls.size(), 1u);
  EXPECT_TRUE(ev.args[0].hasValue);
  // The JSON number 7 can be read both as an int and as a float.
  EXPECT_EQ(ev.args[0].intValue, 7);
  EXPECT_FLOAT_EQ(ev.args[0].floatValue, 7.f);
  // Long after the end of the clip, holding the last frame must not fire the event again.
  h.Step(60);
  EXPECT_EQ(ev.calls.size(), 1u);
}

TEST_F(AnimatorTest, EventFiresOnceWhenALargeStepSkipsItsFrame) {
  Animator& a = MakeAnimator(EventController(false));
  EventLog ev;
  AddReceiver(a.gameObject(), ev, "OnStep");
  h.Step();      // enter: frame 0
  a.speed = 30;  // one frame of 1/60 s now plays 6 clip frames
  // Adds 30/60 s, or 6 frames at 12 fps, so the clip jumps from frame 0 over frame 3. The event
  // has to be found in the range crossed, not by comparing the current frame.
  h.Step();
  EXPECT_GE(a.currentFrame(), 5);
  EXPECT_EQ(ev.calls.size(), 1u);
  h.Step(5);
  EXPECT_EQ(ev.calls.size(), 1u);
}

TEST_F(AnimatorTest, LoopingEventFiresOncePerLoop) {
  Animator& a = MakeAnimator(EventController(true));
  EventLog ev;
  AddReceiver(a.gameObject(), ev, "OnStep");
  // Loops of 40 frames; the event is 15 frames into each: 100 frames cross it
  // at 15, 55 and 95 (counting the entry frame as time 0).
  h.Step(100);
  EXPECT_EQ(ev.calls.size(), 3u);
}

TEST_F(AnimatorTest, EventGoesToTheNearestObjectThatRegisteredIt) {
  auto& root = h.Create("Player");
  auto& child = h.Create("Body", &root.transform());
  child.AddComponent<SpriteRenderer>();
  auto& a = child.AddComponent<Animator>();
  a.SetController(Parse(R"({"states": [{"name": "S", "frames": ["0", "1"], "loop": false, "events": [
      {"frame": 0, "function": "OnBoth"}, {"frame": 1, "function": "OnParentOnly"}]}]})"));
  EventLog ev;
  // The parent registers both names and the child just one, so the search must go by name: a
  // receiver on the child that lacks OnParentOnly does not stop the event from reaching the
  // parent.
  AddReceiver(root, ev, "OnBoth", "parent:");
  AddReceiver(root, ev, "OnParentOnly", "parent:");
  AddReceiver(child, ev, "OnBoth", "child:");
  h.Step(12);
  EXPECT_EQ(ev.calls, (std::vector<std::string>{"child:OnBoth", "parent:OnParentOnly"}));
  // An event written without "arg" still calls the operation, with hasValue false.
  EXPECT_FALSE(ev.args[0].hasValue);
}

TEST_F(AnimatorTest, EventWithoutAReceiverIsLoggedOncePerName) {
  Animator& a = MakeAnimator(R"({"states": [{"name": "S", "frames": ["0", "1"], "events": [
      {"frame": 0, "function": "OnMissing"}, {"frame": 1, "function": "OnAlsoMissing"}]}]})");
  h.Step(60);  // several loops
  auto count = [&](const std::string& name) {
    int n = 0;
    // Looks for the name in single quotes, as the message writes it, so a longer name that
    // contains it is not counted.
    for (auto& l : log.lines)
      if (l.find("'" + name + "'") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(count("OnMissing"), 1);
  EXPECT_EQ(count("OnAlsoMissing"), 1);
  EXPECT_EQ(a.currentStateName(), "S");
}

TEST_F(AnimatorTest, EventOperationMayChangeTheState) {
  Animator& a = MakeAnimator(R"({"states": [
      {"name": "A", "frames": ["0", "1"], "events": [{"frame": 1, "function": "OnGo"}, {"frame": 1, "function": "OnAfter"}]},
      {"name": "B", "frames": ["0", "1"], "events": [{"frame": 0, "function": "OnB"}]}]})");
  EventLog ev;
  // The reference stays good for OnGo below, since the next AddReceiver call finds this same
  // receiver and adds to it.
  auto& r = AddReceiver(a.gameObject(), ev, "OnAfter");
  AddReceiver(a.gameObject(), ev, "OnB");
  r.RegisterEvent("OnGo", [&](const AnimationEventArg&) {
    ev.calls.push_back("OnGo");
    a.Play("B");
  });
  // Kept short because B loops: a longer run would call OnB again and the exact list below would
  // no longer match.
  h.Step(8);
  EXPECT_EQ(a.currentStateName(), "B");
  // A's later event is not called once the state changed; B's first frame is.
  EXPECT_EQ(ev.calls, (std::vector<std::string>{"OnGo", "OnB"}));
}

// ---- controller files ---------------------------------------------------------------------------

struct BadCase {
  // The whole controller file as text, broken in one place.
  const char* text;
  const char* field;  // what the log line must name
};

class AnimatorMalformedTest : public AnimatorTest, public ::testing::WithParamInterface<BadCase> {};

// A malformed file gives null and a single line with both the file name and the field. The field
// is looked for as a substring, so a row may give just the tail of the path, such as
// "conditions[0].op".
TEST_P(AnimatorMalformedTest, ParseGivesOneLineNamingTheField) {
  auto c = AnimatorController::Parse(GetParam().text, "Animations/Broken.json");
  EXPECT_EQ(c, nullptr);
  // Must be an ASSERT: the checks below read lines[0], which does not exist when nothing was
  // logged.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Animations/Broken.json"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find(GetParam().field), std::string::npos) << log.lines[0];
}

// The field the log line names, as a test name, numbered by the row (several rows name the same field).
std::string BadCaseName(const ::testing::TestParamInfo<BadCase>& info) {
  std::string name;
  // Characters not allowed in a test name become underscores: row 4 with "states[0].name" is named
  // 4_states_0__name. The cast is needed because std::isalnum is undefined for negative char
  // values.
  for (const char* p = info.param.field; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return std::to_string(info.index) + "_" + name;
}

// The rows also record rules of the format: a transition needs a condition or an exit time, an int
// condition needs a value, fps 0 is refused, an event's frame must exist in the clip, and fields
// inside a layer are named with the layer's index in front.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorMalformedTest,
    ::testing::Values(
        BadCase{"{ \"states\": [", "not valid JSON"}, BadCase{"[1, 2]", "(top)"}, BadCase{"{}", "states"},
        BadCase{R"({"states": []})", "states"}, BadCase{R"({"states": [{"frames": []}]})", "states[0].name"},
        BadCase{R"({"states": [{"name": "A", "fps": 0}]})", "states[0].fps"},
        BadCase{R"({"states": [{"name": "A", "frames": "a"}]})", "states[0].frames"},
        BadCase{R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name"},
        BadCase{R"({"defaultState": "B", "states": [{"name": "A"}]})", "defaultState"},
        BadCase{R"({"states": [{"name": "A", "transitions": [{"to": "Z", "exitTime": 1}]}]})",
                "states[0].transitions[0].to"},
        BadCase{R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "states[0].transitions[0]"},
        BadCase{R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"param": "X"}]}]}]})",
                "states[0].transitions[0].conditions[0].param"},
        BadCase{R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A", "transitions":
                  [{"to": "A", "conditions": [{"param": "N", "op": "bigger", "value": 1}]}]}]})",
                "conditions[0].op"},
        BadCase{R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A", "transitions":
                  [{"to": "A", "conditions": [{"param": "N", "op": "equals"}]}]}]})",
                "conditions[0].value"},
        BadCase{R"({"parameters": [{"name": "N", "type": "float"}], "states": [{"name": "A"}]})", "parameters[0].type"},
        BadCase{R"({"parameters": [{"name": "N", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
                "parameters[0].default"},
        BadCase{R"({"states": [{"name": "A", "frames": ["0"], "events": [{"frame": 9, "function": "F"}]}]})",
                "states[0].events[0].frame"},
        BadCase{R"({"states": [{"name": "A", "events": [{"frame": 0}]}]})", "states[0].events[0].function"},
        BadCase{R"({"states": [{"name": "A"}], "anyState": {"to": "A"}})", "anyState"},
        BadCase{R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Q", "exitTime": 1}]}]}]})",
                "layers[0].states[0].transitions[0].to"}),
    BadCaseName);

class AnimatorFileTest : public AnimatorTest {
 protected:
  // Adds the folder and the extension, so a file written as "Hero" is loaded by the path
  // "Animations/Hero".
  void Write(const std::string& name, const std::string& text) { assets.Write("Animations/" + name + ".json", text); }
  // A member of the derived class, so it is destroyed before the harness: the old roots are back
  // and the folder is gone while the engine still exists.
  test::TempAssetRoot assets{"anim"};
};

TEST_F(AnimatorFileTest, ControllerLoadsByResourcePath) {
  Write("Hero", kController);
  auto& go = h.Create("Hero");
  auto& a = go.AddComponent<Animator>();
  a.SetController("Animations/Hero");
  // Already playing before any step, so the file is loaded within SetController itself.
  EXPECT_TRUE(a.isPlaying());
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetTrigger("TriggerJump");
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Jump");
}

TEST_F(AnimatorFileTest, ControllerFieldSetBeforeAwakeIsLoaded) {
  Write("Hero", kController);
  auto& go = h.Create("Hero");
  Animator* a = nullptr;
  {
    ConstructionScope scope;  // as a template builds it: fields first, then Awake
    auto& child = GameObject::Create("Body", &go.transform());
    a = &child.AddComponent<Animator>();
    // Only the field is assigned and SetController is not called, so the loading has to follow
    // from the component's own start-up.
    a->controller = "Animations/Hero";
  }
  h.Step();
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorFileTest, MalformedFileLeavesTheAnimatorIdleWithOneLine) {
  Write("Broken", R"({"states": [{"name": "A", "fps": "fast"}]})");
  auto& go = h.Create("Hero");
  go.AddComponent<SpriteRenderer>();
  auto& a = go.AddComponent<Animator>();
  a.SetController("Animations/Broken");
  // The call returns normally with a broken file; the failure shows in isPlaying and in the log.
  EXPECT_FALSE(a.isPlaying());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Broken.json"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("states[0].fps"), std::string::npos) << log.lines[0];
  // Without a controller these calls must do nothing: no state is entered and no further line is
  // logged.
  a.SetTrigger("TriggerJump");
  a.SetInteger("AttackIndex", 2);
  a.Play("Idle");
  h.Step(5);
  EXPECT_EQ(a.currentStateName(), "");
  EXPECT_EQ(a.normalizedTime(), 0.f);
  EXPECT_EQ(log.lines.size(), 1u);  // the idle animator does not retry or complain
}

TEST_F(AnimatorFileTest, MissingFileLeavesTheAnimatorIdle) {
  auto& go = h.Create("Hero");
  auto& a = go.AddComponent<Animator>();
  a.SetController("Animations/Nowhere");
  h.Step(3);
  EXPECT_FALSE(a.isPlaying());
  // The path is logged as it was asked for, so the missing file can be found from the message.
  EXPECT_TRUE(log.Contains("Animations/Nowhere"));
}

}  // namespace

namespace {

// Templates set an Animator's fields by name.
TEST_F(AnimatorFileTest, TemplateFieldsSetTheControllerPathAndSpeed) {
  Write("Hero", kController);
  // Makes the Animator's field names known to SetFields, which looks them up by string.
  RegisterEngineComponents();
  auto& go = h.Create("Hero");
  auto& a = go.AddComponent<Animator>();
  FieldContext ctx;
  // The template's file name is there for messages; no such file is written in this test.
  ctx.file = "Prefabs/Templates/Hero.json";
  ctx.object = &go;
  // SetFields returns the number of fields that failed: 0 here, and 1 for the missing controller
  // below.
  EXPECT_EQ(ComponentRegistry::SetFields(a, Json::parse(R"({"controller": "Animations/Hero", "speed": 0.5})"), ctx), 0);
  EXPECT_EQ(a.controller, "Animations/Hero");
  EXPECT_FLOAT_EQ(a.speed, 0.5f);
  h.Step();
  EXPECT_EQ(a.currentStateName(), "Idle");

  EXPECT_EQ(ComponentRegistry::SetFields(a, Json::parse(R"({"controller": "Animations/Missing"})"), ctx), 1);
  EXPECT_TRUE(log.Contains("Animations/Missing"));
  EXPECT_TRUE(log.Contains("Prefabs/Templates/Hero.json"));
  // A path that cannot be found is refused before it is stored, so the earlier controller stays in
  // force.
  EXPECT_EQ(a.controller, "Animations/Hero");
}

}  // namespace
