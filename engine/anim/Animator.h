#pragma once
// Animator: plays a sprite state machine (an animator controller) on the
// SpriteRenderer of its object.
//
// Controller files live under assets/Animations/ and load by resource path
// ("Animations/Player" finds assets/Animations/Player.json):
//
//   {
//     "parameters": [                       // optional
//       {"name": "TriggerJump", "type": "trigger"},
//       {"name": "AttackIndex", "type": "int", "default": 0},
//       {"name": "isGround", "type": "bool", "default": false}
//     ],
//     "defaultState": "Idle",               // optional, else the first state
//     "states": [
//       {"name": "Idle",
//        "frames": ["Sprites/Player/idle_0", "Sprites/Player/idle_1"],  // sprite paths
//        "fps": 12,                         // optional, frames per second (> 0), default 12
//        "loop": true,                      // optional, default true
//        "events": [                        // optional
//          {"frame": 1, "function": "OnJumpStart", "arg": 2}   // arg optional: number, string or bool
//        ],
//        "transitions": [                   // optional, tried in order
//          {"to": "Jump",
//           "conditions": [                 // all must hold
//             {"param": "TriggerJump"},                          // trigger set (consumed when taken)
//             {"param": "AttackIndex", "op": "equals", "value": 2},  // equals, notEquals, greater, less
//             {"param": "isGround", "op": "true"}                 // true, false
//           ],
//           "exitTime": 1.0}                // optional: wait until normalized time >= exitTime
//        ]}
//     ],
//     "anyState": [                         // optional: transitions from any state, tried first
//       {"to": "Hit", "conditions": [{"param": "TriggerHit"}],
//        "interrupt": false}                // optional: also restart the target when it is playing
//     ]
//   }
//
// Instead of top-level "defaultState"/"states"/"anyState" a file may hold
// "layers": [{"name": ..., "defaultState": ..., "states": [...], "anyState": [...]}];
// only the first layer is played. A transition needs conditions, an exitTime
// or both. A malformed file gives one log line naming the file and the field,
// and the Animator stays idle.
//
// Each frame, in LateUpdate (so parameters set in any Update of the same
// frame take effect at once): the any-state transitions and then the current
// state's transitions are tried in order and the first whose conditions hold
// (and whose exit time was reached) is taken, consuming the triggers it
// tested; at most one transition a frame. When none is taken the state's time
// advances by engine delta time x `speed`. Then events whose frame playback
// reached are called (each at most once per frame, even when a long frame
// skips a whole loop), and the current frame's sprite is put on the
// SpriteRenderer. A trigger that no transition uses stays set until it is
// consumed or reset. A frame sprite that fails to load leaves the renderer's
// sprite as it was; the state machine runs on.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
 public:
  const char* TypeName() const override { return "Animator"; }

  /// Resource path of the controller ("Animations/Player"); loaded at Awake or on change.
  std::string controller;
  /// Playback speed multiplier (1: the states' own frame rates).
  float speed = 1.f;

  /// Plays `path` from its default state (loads it through Resources).
  void SetController(const std::string& path);
  /// Plays a controller built or parsed in code from its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* runtimeController() const { return controller_.get(); }
  /// False while no controller is playing (none set, or it failed to load).
  bool isPlaying() const;

  // ---- parameters ----------------------------------------------------------------
  /// Sets a trigger (stays set until a transition consumes it or ResetTrigger); traced.
  void SetTrigger(const std::string& name);
  /// Clears a trigger that no transition has consumed yet.
  void ResetTrigger(const std::string& name);
  /// True while the trigger is set and not consumed.
  bool IsTriggerSet(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  /// The int parameter's value; 0 when unknown.
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  /// The bool parameter's value; false when unknown.
  bool GetBool(const std::string& name) const;

  // ---- states ------------------------------------------------------------------------
  /// Jumps to a state at its start (events of its first frame fire on the next update).
  void Play(const std::string& stateName);
  /// Name of the playing state; empty while idle.
  const std::string& currentStateName() const;
  /// True when the playing state has this name.
  bool IsInState(const std::string& stateName) const { return currentStateName() == stateName; }
  /// Seconds spent in the current state (scaled by speed).
  float stateTime() const { return stateTime_; }
  /// Time in the current state over its clip length: 1 at the end of the
  /// first play, growing past it (2 after two loops, and so on).
  float normalizedTime() const;
  /// Index of the frame shown (clamped to the last frame for states that do not loop).
  int currentFrame() const;
  /// Advances the state machine by `seconds` as one frame would (LateUpdate calls it with delta time).
  void Tick(float seconds);

  void Awake() override;
  void LateUpdate() override;

 private:
  int ParamIndex(const std::string& name, const char* use) const;
  void Enter(int state);
  bool TryTransitions();
  bool ConditionsHold(const AnimTransition& t) const;
  void FireEvents(float from, float to);
  void ApplySprite();
  void EnsureController();

  std::shared_ptr<const AnimatorController> controller_;
  std::string loadedPath_;  // the `controller` path controller_ came from
  bool loadFailed_ = false;
  std::vector<int> values_;  // by parameter: int value, bool/trigger as 0/1
  int state_ = -1;
  float stateTime_ = 0;
  float eventTime_ = -1;  // events up to this state time have fired
  bool justEntered_ = false;
  unsigned entries_ = 0;  // counts state entries (an event may change the state)
  Ref<SpriteRenderer> renderer_;
  mutable std::set<std::string> unknownParams_;  // logged once each
};

}  // namespace engine
