#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

namespace engine {

using nlohmann::json;

namespace {

// Thrown inside the parser only; caught in FromJson and turned into one log line.
struct BadField {
  std::string field;
  std::string why;
};

[[noreturn]] void Fail(const std::string& field, const std::string& why) { throw BadField{field, why}; }

const json* Member(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

std::string ReadString(const json& obj, const char* key, const std::string& where, bool required,
                       const std::string& fallback = {}) {
  const json* v = Member(obj, key);
  if (!v) {
    if (required) Fail(where + "." + key, "is missing");
    return fallback;
  }
  if (!v->is_string() || v->get_ref<const std::string&>().empty())
    Fail(where + "." + key, "must be a non-empty string");
  return v->get<std::string>();
}

bool ReadBool(const json& obj, const char* key, const std::string& where, bool fallback) {
  const json* v = Member(obj, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(where + "." + key, "must be true or false");
  return v->get<bool>();
}

float ReadNumber(const json& obj, const char* key, const std::string& where, float fallback) {
  const json* v = Member(obj, key);
  if (!v) return fallback;
  if (!v->is_number()) Fail(where + "." + key, "must be a number");
  float f = v->get<float>();
  if (!std::isfinite(f)) Fail(where + "." + key, "must be a finite number");
  return f;
}

int ReadInt(const json& v, const std::string& where) {
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::floor(d) == d && std::fabs(d) < 2e9) return static_cast<int>(d);
  }
  Fail(where, "must be a whole number");
}

const json& ReadArray(const json& obj, const char* key, const std::string& where, bool required) {
  static const json kEmpty = json::array();
  const json* v = Member(obj, key);
  if (!v) {
    if (required) Fail(where + (where.empty() ? "" : ".") + key, "is missing");
    return kEmpty;
  }
  if (!v->is_array()) Fail(where + (where.empty() ? "" : ".") + key, "must be an array");
  return *v;
}

std::string At(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

AnimParamType ParseParamType(const std::string& s, const std::string& where) {
  if (s == "trigger") return AnimParamType::Trigger;
  if (s == "int") return AnimParamType::Int;
  if (s == "bool") return AnimParamType::Bool;
  Fail(where, "'" + s + "' is not a parameter type (trigger, int, bool)");
}

struct PendingTransition {
  AnimTransition* transition;
  std::string to;
  std::string where;
};

AnimCondition ParseCondition(const AnimatorController& c, const json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "must be an object");
  AnimCondition cond;
  std::string param = ReadString(j, "param", where, true);
  cond.param = c.FindParameter(param);
  if (cond.param < 0) Fail(where + ".param", "'" + param + "' is not a declared parameter");
  AnimParamType type = c.parameters[cond.param].type;
  const json* op = Member(j, "op");
  if (op && !op->is_string()) Fail(where + ".op", "must be a string");
  std::string o = op ? op->get<std::string>() : "";
  switch (type) {
    case AnimParamType::Trigger:
      if (!o.empty() && o != "set") Fail(where + ".op", "a trigger condition takes no op (or \"set\")");
      cond.op = AnimConditionOp::TriggerSet;
      break;
    case AnimParamType::Bool:
      if (o.empty() || o == "true")
        cond.op = AnimConditionOp::True;
      else if (o == "false")
        cond.op = AnimConditionOp::False;
      else
        Fail(where + ".op", "'" + o + "' is not a bool operation (true, false)");
      break;
    case AnimParamType::Int: {
      if (o == "equals")
        cond.op = AnimConditionOp::Equals;
      else if (o == "notEquals")
        cond.op = AnimConditionOp::NotEquals;
      else if (o == "greater")
        cond.op = AnimConditionOp::Greater;
      else if (o == "less")
        cond.op = AnimConditionOp::Less;
      else
        Fail(where + ".op", "'" + o + "' is not an int operation (equals, notEquals, greater, less)");
      const json* value = Member(j, "value");
      if (!value) Fail(where + ".value", "is missing");
      cond.value = ReadInt(*value, where + ".value");
      break;
    }
  }
  return cond;
}

void ParseTransitions(AnimatorController& c, const json& list, const std::string& where,
                      std::vector<AnimTransition>& out, std::vector<PendingTransition>& pending) {
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    std::string w = At(where, i);
    const json& t = list[i];
    if (!t.is_object()) Fail(w, "must be an object");
    AnimTransition tr;
    std::string to = ReadString(t, "to", w, true);
    const json& conds = ReadArray(t, "conditions", w, false);
    for (size_t k = 0; k < conds.size(); ++k)
      tr.conditions.push_back(ParseCondition(c, conds[k], At(w + ".conditions", k)));
    if (const json* et = Member(t, "exitTime"); et && !et->is_null()) {
      tr.hasExitTime = true;
      tr.exitTime = ReadNumber(t, "exitTime", w, 1.f);
      if (tr.exitTime < 0) Fail(w + ".exitTime", "must not be negative");
    }
    tr.interrupt = ReadBool(t, "interrupt", w, false);
    if (tr.conditions.empty() && !tr.hasExitTime) Fail(w, "needs conditions or an exitTime");
    out.push_back(std::move(tr));
    pending.push_back({nullptr, to, w + ".to"});
  }
  // Pointers into `out` are stable from here on (no more push_back).
  size_t first = pending.size() - out.size();
  for (size_t i = 0; i < out.size(); ++i) pending[first + i].transition = &out[i];
}

AnimationEventArg ParseArg(const json& v, const std::string& where) {
  AnimationEventArg arg;
  arg.hasValue = true;
  if (v.is_number()) {
    arg.floatValue = v.get<float>();
    arg.intValue = static_cast<int>(std::lround(v.get<double>()));
  } else if (v.is_string()) {
    arg.stringValue = v.get<std::string>();
  } else if (v.is_boolean()) {
    arg.intValue = v.get<bool>() ? 1 : 0;
    arg.floatValue = static_cast<float>(arg.intValue);
  } else {
    Fail(where, "must be a number, a string or true/false");
  }
  return arg;
}

void ParseDocument(AnimatorController& c, const json& doc) {
  if (!doc.is_object()) Fail("(top)", "must be a JSON object");

  const json& params = ReadArray(doc, "parameters", "", false);
  for (size_t i = 0; i < params.size(); ++i) {
    std::string w = At("parameters", i);
    const json& p = params[i];
    if (!p.is_object()) Fail(w, "must be an object");
    AnimParameter param;
    param.name = ReadString(p, "name", w, true);
    if (c.FindParameter(param.name) >= 0) Fail(w + ".name", "'" + param.name + "' is declared twice");
    param.type = ParseParamType(ReadString(p, "type", w, true), w + ".type");
    if (const json* d = Member(p, "default")) {
      if (param.type == AnimParamType::Int)
        param.defaultInt = ReadInt(*d, w + ".default");
      else if (param.type == AnimParamType::Bool)
        param.defaultBool = ReadBool(p, "default", w, false);
      else
        Fail(w + ".default", "a trigger has no default");
    }
    c.parameters.push_back(std::move(param));
  }

  // One layer is played: either the top level holds the states, or the first
  // entry of "layers" does.
  const json* layer = &doc;
  std::string lw;
  if (!Member(doc, "states")) {
    const json& layers = ReadArray(doc, "layers", "", false);
    if (layers.empty()) Fail("states", "is missing");
    if (!layers[0].is_object()) Fail("layers[0]", "must be an object");
    if (layers.size() > 1)
      LOG_WARN("animator controller '%s': layers: only the first of %zu layers is played", c.path.c_str(),
               layers.size());
    layer = &layers[0];
    lw = "layers[0]";
  }
  auto field = [&](const char* name) { return lw.empty() ? std::string(name) : lw + "." + name; };

  const json& states = ReadArray(*layer, "states", lw, true);
  if (states.empty()) Fail(field("states"), "must hold at least one state");
  c.states.resize(states.size());
  std::vector<PendingTransition> pending;
  for (size_t i = 0; i < states.size(); ++i) {
    std::string w = At(field("states"), i);
    const json& s = states[i];
    if (!s.is_object()) Fail(w, "must be an object");
    AnimState& st = c.states[i];
    st.name = ReadString(s, "name", w, true);
    for (size_t k = 0; k < i; ++k)
      if (c.states[k].name == st.name) Fail(w + ".name", "'" + st.name + "' is used by two states");
    const json& frames = ReadArray(s, "frames", w, false);
    for (size_t k = 0; k < frames.size(); ++k) {
      if (!frames[k].is_string()) Fail(At(w + ".frames", k), "must be a sprite path");
      st.frames.push_back(frames[k].get<std::string>());
    }
    st.fps = ReadNumber(s, "fps", w, 12.f);
    if (st.fps <= 0) Fail(w + ".fps", "must be above 0");
    st.loop = ReadBool(s, "loop", w, true);
    const json& events = ReadArray(s, "events", w, false);
    for (size_t k = 0; k < events.size(); ++k) {
      std::string ew = At(w + ".events", k);
      const json& e = events[k];
      if (!e.is_object()) Fail(ew, "must be an object");
      AnimEvent ev;
      const json* frame = Member(e, "frame");
      if (!frame) Fail(ew + ".frame", "is missing");
      ev.frame = ReadInt(*frame, ew + ".frame");
      if (ev.frame < 0 || ev.frame > std::max<int>(1, static_cast<int>(st.frames.size())))
        Fail(ew + ".frame", "is outside the state's frames");
      ev.function = ReadString(e, "function", ew, true);
      if (const json* a = Member(e, "arg"); a && !a->is_null()) ev.arg = ParseArg(*a, ew + ".arg");
      st.events.push_back(std::move(ev));
    }
  }
  // Transitions after all states exist, so "to" can name any of them.
  for (size_t i = 0; i < states.size(); ++i)
    ParseTransitions(c, ReadArray(states[i], "transitions", At(field("states"), i), false),
                     At(field("states"), i) + ".transitions", c.states[i].transitions, pending);
  const json* any = Member(*layer, "anyState");
  if (!any) any = Member(doc, "anyState");
  if (any) {
    if (!any->is_array()) Fail(field("anyState"), "must be an array");
    ParseTransitions(c, *any, field("anyState"), c.anyState, pending);
  }
  for (auto& p : pending) {
    p.transition->to = c.FindState(p.to);
    if (p.transition->to < 0) Fail(p.where, "'" + p.to + "' is not a state");
  }

  std::string def = ReadString(*layer, "defaultState", lw, false);
  if (def.empty() && layer != &doc) def = ReadString(doc, "defaultState", "", false);
  if (def.empty()) {
    c.defaultState = 0;
  } else {
    c.defaultState = c.FindState(def);
    if (c.defaultState < 0) Fail(field("defaultState"), "'" + def + "' is not a state");
  }
}

}  // namespace

float AnimState::Length() const { return static_cast<float>(std::max(1, FrameCount())) / fps; }

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& fileForLog) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    LOG_ERROR("animator controller '%s': not valid JSON", fileForLog.c_str());
    return nullptr;
  }
  return FromJson(doc, fileForLog);
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& doc, const std::string& fileForLog) {
  auto c = std::make_shared<AnimatorController>();
  c->path = fileForLog;
  try {
    ParseDocument(*c, doc);
  } catch (const BadField& bad) {
    LOG_ERROR("animator controller '%s': field '%s' %s", fileForLog.c_str(), bad.field.c_str(), bad.why.c_str());
    return nullptr;
  } catch (const json::exception& e) {
    LOG_ERROR("animator controller '%s': %s", fileForLog.c_str(), e.what());
    return nullptr;
  }
  c->loadedFrames_.resize(c->states.size());
  c->framesTried_.assign(c->states.size(), false);
  return c;
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::shared_ptr<Sprite>& AnimatorController::FrameSprite(int state, int frame) const {
  static const std::shared_ptr<Sprite> kNone;
  if (state < 0 || state >= static_cast<int>(states.size()) || frame < 0) return kNone;
  const AnimState& st = states[state];
  if (!st.sprites.empty()) return frame < static_cast<int>(st.sprites.size()) ? st.sprites[frame] : kNone;
  if (loadedFrames_.size() != states.size()) {
    loadedFrames_.resize(states.size());
    framesTried_.resize(states.size(), false);
  }
  if (!framesTried_[state]) {
    framesTried_[state] = true;
    auto& out = loadedFrames_[state];
    out.reserve(st.frames.size());
    for (auto& path : st.frames) out.push_back(Resources::Load<Sprite>(path));
  }
  auto& frames = loadedFrames_[state];
  return frame < static_cast<int>(frames.size()) ? frames[frame] : kNone;
}

void RegisterAnimLoaders() {
  static const bool registered = [] {
    Resources::RegisterLoader<AnimatorController>(
        {".json"}, [](const std::string& file, const std::string& resourcePath) -> std::shared_ptr<AnimatorController> {
          std::ifstream in(file, std::ios::binary);
          if (!in) {
            LOG_ERROR("animator controller '%s' cannot be read", file.c_str());
            return nullptr;
          }
          std::stringstream ss;
          ss << in.rdbuf();
          (void)resourcePath;
          return AnimatorController::Parse(ss.str(), file);
        });
    return true;
  }();
  (void)registered;
}

}  // namespace engine
