#pragma once
// AnimatorController: the parsed form of a controller file under
// assets/Animations/ (the file format is described at the top of
// engine/anim/Animator.h). Shared, read-only, between every Animator that
// plays it; loaded through Resources::Load<AnimatorController>(path).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct Sprite;

enum class AnimParamType { Trigger, Int, Bool };

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::Trigger;
  int defaultInt = 0;        ///< int parameters
  bool defaultBool = false;  ///< bool parameters
};

enum class AnimConditionOp {
  TriggerSet,  ///< trigger parameter is set (and is consumed by the transition)
  True,
  False,
  Equals,
  NotEquals,
  Greater,
  Less,
};

struct AnimCondition {
  int param = -1;  ///< index into AnimatorController::parameters
  AnimConditionOp op = AnimConditionOp::TriggerSet;
  int value = 0;  ///< int comparisons
};

struct AnimTransition {
  int to = -1;  ///< target state index
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;  ///< normalized time of the source state (1: end of its clip)
  /// Any-state transitions: also taken when the target is the state already
  /// playing (restarting it). Without it such a transition is skipped.
  bool interrupt = false;
};

/// Value handed to an animation event's operation.
struct AnimationEventArg {
  bool hasValue = false;
  int intValue = 0;
  float floatValue = 0.f;
  std::string stringValue;
};

struct AnimEvent {
  int frame = 0;         ///< fires when playback reaches the start of this frame
  std::string function;  ///< operation name registered with an AnimationEventReceiver
  AnimationEventArg arg;
};

struct AnimState {
  std::string name;
  std::vector<std::string> frames;  ///< sprite resource paths
  float fps = 12.f;                 ///< frames per second
  bool loop = true;
  std::vector<AnimEvent> events;
  std::vector<AnimTransition> transitions;
  /// Sprites given in code; when not empty they are used instead of `frames`.
  std::vector<std::shared_ptr<Sprite>> sprites;

  /// Clip length in seconds (one frame's time when the state has no frames).
  float Length() const;
  int FrameCount() const { return static_cast<int>(sprites.empty() ? frames.size() : sprites.size()); }
};

class AnimatorController {
 public:
  std::string path;  ///< resource path or file, for log lines
  std::vector<AnimParameter> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> anyState;
  int defaultState = 0;

  /// Parses controller JSON; null after one log line naming `fileForLog` and the offending field.
  static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& fileForLog);
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& fileForLog);

  /// State index by name, -1 when unknown.
  int FindState(const std::string& name) const;
  /// Parameter index by name, -1 when unknown.
  int FindParameter(const std::string& name) const;
  /// The sprite of a state's frame; sprites load on first use and a frame
  /// that fails to load stays null (logged once by Resources).
  const std::shared_ptr<Sprite>& FrameSprite(int state, int frame) const;
  /// True the first time `name` is reported as having no receiver (one log line per name).
  bool FirstMissingEvent(const std::string& name) const { return missingEvents_.insert(name).second; }

 private:
  mutable std::vector<std::vector<std::shared_ptr<Sprite>>> loadedFrames_;  // by state, filled on first use
  mutable std::vector<bool> framesTried_;
  mutable std::set<std::string> missingEvents_;
};

/// Registers the controller loader with Resources (".json" under assets/Animations/).
/// Safe to call more than once.
void RegisterAnimLoaders();

}  // namespace engine
