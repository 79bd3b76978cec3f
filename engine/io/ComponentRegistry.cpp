/*
 * Holds the tables of component types, structs and enum names, and uses them to create components
 * and set their fields from JSON. SetFields passes each member to SetField, which finds the field
 * on the type or its bases and runs its setter. The readers in detail convert JSON to typed
 * values; on failure they return false and leave a message in ctx.error, which SetField logs with
 * the place it came from. Types are looked up by C++ type or by name, and lookups of components
 * and enums first make sure the engine's own are registered.
 */
#include "engine/io/ComponentRegistry.h"

#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/EngineComponents.h"

namespace engine {

namespace {

// By type in hash tables: an ordered table of type_index compares the types'
// mangled names, which a stage's build pays for every field it sets.
struct Tables {
  // Owns the type records; byType points into them, so an entry there must go before its record is
  // replaced.
  std::map<std::string, std::unique_ptr<ComponentRegistry::TypeInfo>> byName;
  std::unordered_map<std::type_index, ComponentRegistry::TypeInfo*> byType;
  std::unordered_map<std::type_index, std::unique_ptr<ComponentRegistry::StructInfo>> structs;
  // Name and value pairs in the order they were registered, which is also the order in which error
  // messages list them.
  std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> enums;
};

Tables& T() {
  // Built on first use, so registrations made during static initialisation find the tables ready.
  static Tables t;
  return t;
}

// The engine's own components are always there, whoever asks first.
void EnsureEngineComponents() {
  static bool done = false;
  if (done) return;
  // Set before registering, because Insert calls back into this function and would otherwise
  // recurse without end.
  done = true;
  RegisterEngineComponents();
}

// Tries the object's actual C++ type first, then the name it reports, so a class that is not
// registered itself can still use the record under that name.
const ComponentRegistry::TypeInfo* InfoOf(const Component& c) {
  if (auto* info = ComponentRegistry::Find(std::type_index(typeid(c)))) return info;
  return ComponentRegistry::Find(std::string(c.TypeName()));
}

const ComponentRegistry::FieldInfo* FindField(const ComponentRegistry::TypeInfo* info, const std::string& name,
                                              int depth = 0) {
  // The depth limit ends the search if the bases ever form a loop; a base that is not registered
  // arrives here as null.
  if (!info || depth > 16) return nullptr;
  // Own fields come before those of the bases, so a derived type can replace a base field by
  // reusing its name.
  for (auto& f : info->fields)
    if (f.name == name) return &f;
  for (auto& b : info->bases)
    if (auto* f = FindField(ComponentRegistry::Find(b), name, depth + 1)) return f;
  return nullptr;
}

// The same walk as FindField, but matching type names; a type counts as deriving from itself.
bool IsOrDerives(const ComponentRegistry::TypeInfo* info, const std::string& name, int depth = 0) {
  if (!info || depth > 16) return false;
  if (info->name == name) return true;
  for (auto& b : info->bases)
    if (IsOrDerives(ComponentRegistry::Find(b), name, depth + 1)) return true;
  return false;
}

std::string Got(const Json& j) { return std::string("got ") + j.type_name(); }

// Takes integers and floats alike, but not booleans or numeric strings; out is untouched on
// failure.
bool Number(const Json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

}  // namespace

// ---- readers ---------------------------------------------------------------------

namespace detail {

bool ReadFloat(const Json& j, float& out, FieldContext& ctx) {
  if (Number(j, out)) return true;
  ctx.error = "expected a number, " + Got(j);
  return false;
}

bool ReadInt(const Json& j, int& out, FieldContext& ctx) {
  if (j.is_number_integer()) {
    auto v = j.get<long long>();
    // Compared as long long before narrowing: 3000000000 is above the int maximum of 2147483647
    // and is refused rather than wrapped.
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      out = int(v);
      return true;
    }
    ctx.error = "integer out of range";
    return false;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Whole floats pass, so 3.0 reads as 3 and 2.5 fails. The bound of 2e9 lies inside the int
    // range, which keeps the cast below defined.
    if (std::floor(d) == d && std::fabs(d) < 2e9) {
      out = int(d);
      return true;
    }
    ctx.error = "expected a whole number, got " + j.dump();
    return false;
  }
  ctx.error = "expected an integer, " + Got(j);
  return false;
}

bool ReadBool(const Json& j, bool& out, FieldContext& ctx) {
  if (j.is_boolean()) {
    out = j.get<bool>();
    return true;
  }
  ctx.error = "expected true or false, " + Got(j);
  return false;
}

bool ReadString(const Json& j, std::string& out, FieldContext& ctx) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  ctx.error = "expected a string, " + Got(j);
  return false;
}

bool ReadVec2(const Json& j, Vec2& out, FieldContext& ctx) {
  if (j.is_array() && j.size() == 2 && Number(j[0], out.x) && Number(j[1], out.y)) return true;
  if (j.is_object() && j.contains("x") && j.contains("y") && Number(j["x"], out.x) && Number(j["y"], out.y))
    return true;
  ctx.error = "expected [x, y] or {\"x\", \"y\"}, got " + j.dump();
  return false;
}

bool ReadVec3(const Json& j, Vec3& out, FieldContext& ctx) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    // Read into a temporary so that a bad component leaves out as it was. With two numbers, z
    // keeps the default of Vec3.
    Vec3 v;
    bool ok = Number(j[0], v.x) && Number(j[1], v.y) && (j.size() == 2 || Number(j[2], v.z));
    if (ok) {
      out = v;
      return true;
    }
  }
  if (j.is_object() && j.contains("x") && j.contains("y")) {
    Vec3 v;
    bool ok = Number(j["x"], v.x) && Number(j["y"], v.y) && (!j.contains("z") || Number(j["z"], v.z));
    if (ok) {
      out = v;
      return true;
    }
  }
  ctx.error = "expected [x, y, z] or {\"x\", \"y\", \"z\"}, got " + j.dump();
  return false;
}

bool ReadColor(const Json& j, Color& out, FieldContext& ctx) {
  if (j.is_string()) {
    // A string that does not parse falls through to the common error at the end, as do arrays and
    // objects with a bad channel.
    if (Color::Parse(j.get_ref<const std::string&>().c_str(), out)) return true;
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    Color c;
    bool ok = Number(j[0], c.r) && Number(j[1], c.g) && Number(j[2], c.b) && (j.size() == 3 || Number(j[3], c.a));
    if (ok) {
      out = c;
      return true;
    }
  } else if (j.is_object()) {
    Color c;
    bool ok = true;
    // Channels may be left out and then keep Color's default. The first pair is spelled out so
    // that the compiler can deduce the type of the list.
    for (auto [k, dst] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}})
      if (j.contains(k)) ok = ok && Number(j[k], *dst);
    if (ok) {
      out = c;
      return true;
    }
  }
  ctx.error = "expected \"#rrggbb\", \"#aarrggbb\" or [r, g, b, a], got " + j.dump();
  return false;
}

bool ReadLayerMask(const Json& j, LayerMask& out, FieldContext& ctx) {
  if (j.is_string() && j.get_ref<const std::string&>() == "Everything") {
    out = kAllLayers;
    return true;
  }
  if (j.is_number_integer()) {
    // An integer is taken as the mask bits themselves, not as a layer number: 5 selects layers 0
    // and 2.
    out = LayerMask(j.get<long long>());
    return true;
  }
  if (!j.is_array()) {
    ctx.error = "expected a mask, a list of layer names or \"Everything\", got " + j.dump();
    return false;
  }
  // Collected aside, so an unknown name leaves out unchanged. Layers 0 and 3 give 1 | 8 = 9, and
  // an empty list gives 0.
  LayerMask mask = 0;
  for (auto& n : j) {
    int layer = n.is_string() ? Layers::NameToLayer(n.get<std::string>()) : -1;
    if (layer < 0) {
      ctx.error = "'" + n.dump() + "' is not a layer name";
      return false;
    }
    mask |= 1u << layer;
  }
  out = mask;
  return true;
}

// Accepts a registered name, matched exactly, or an integer. With names registered, the integer
// must be one of their values; without them, any int passes.
bool ReadEnum(const Json& j, std::type_index type, int& out, FieldContext& ctx) {
  const auto* names = ComponentRegistry::EnumNames(type);
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (names)
      for (auto& [n, v] : *names)
        if (n == s) {
          out = v;
          return true;
        }
    std::string known;
    if (names)
      for (auto& [n, v] : *names) known += (known.empty() ? "" : ", ") + n;
    ctx.error = "unknown value '" + s + "'" + (known.empty() ? "" : " (known: " + known + ")");
    return false;
  }
  int v = 0;
  if (!ReadInt(j, v, ctx)) {
    // Replaces the message from ReadInt, which would not mention that a name is allowed too.
    ctx.error = "expected a name or an integer, " + Got(j);
    return false;
  }
  if (names && !names->empty()) {
    bool known = false;
    for (auto& p : *names) known = known || p.second == v;
    if (!known) {
      ctx.error = "value " + std::to_string(v) + " is not one of the enumeration's";
      return false;
    }
  }
  out = v;
  return true;
}

// Does not resolve the reference: it hands bind to the reference table together with an id or a
// path, since the target may not be built yet. True therefore means queued or empty, not found.
bool QueueReference(const Json& j, FieldContext& ctx, ReferenceTable::Bind bind) {
  // Null, 0 and "" mean no reference. They succeed without queueing anything, even when ctx has no
  // reference table.
  if (j.is_null()) return true;
  if (j.is_number_integer() && j.get<long long>() == 0) return true;
  if (j.is_string() && j.get_ref<const std::string&>().empty()) return true;
  if (!j.is_number_integer() && !j.is_string()) {
    ctx.error = "expected a reference (an object path or a Tiled object id), " + Got(j);
    return false;
  }
  if (!ctx.refs) {
    ctx.error = "references can only be set while a template or a map is built";
    return false;
  }
  if (j.is_number_integer()) {
    long long id = j.get<long long>();
    // Checked as long long before the cast to int, so a large id cannot turn into another
    // object's.
    if (id < 0 || id > std::numeric_limits<int>::max()) {
      ctx.error = "bad object id " + j.dump();
      return false;
    }
    // The description is made now, because ctx moves on to other fields before the reference is
    // bound.
    ctx.refs->AddId(int(id), std::move(bind), ctx.Describe());
    return true;
  }
  if (!ctx.refBase) {
    ctx.error = "a reference path needs a root to start from";
    return false;
  }
  // The path is looked up from refBase, which is why a context without one was refused above.
  ctx.refs->AddPath(*ctx.refBase, j.get<std::string>(), std::move(bind), ctx.Describe());
  return true;
}

// Fills the struct at out through the setters registered for its type. Members are optional, an
// unknown key is an error, and the first failure ends the read. locate is handed on to the setters
// unchanged.
bool ReadStruct(const Json& j, std::type_index type, void* out, FieldContext& ctx,
                const std::function<void*()>& locate) {
  const auto* info = ComponentRegistry::FindStruct(type);
  if (!info) {
    ctx.error = "field type " + TypeNameOf(type) + " is not registered";
    return false;
  }
  if (!j.is_object()) {
    ctx.error = "expected an object of " + info->name + " members, " + Got(j);
    return false;
  }
  for (auto& [key, value] : j.items()) {
    const ComponentRegistry::StructSetter* set = nullptr;
    for (auto& [n, s] : info->members)
      if (n == key) set = &s;
    if (!set) {
      ctx.error = info->name + " has no member '" + key + "'";
      return false;
    }
    if (!(*set)(out, value, ctx, locate)) {
      // Prefixing on the way out builds a trail through nested structs: "range: min: expected a
      // number, got string".
      ctx.error = key + ": " + ctx.error;
      return false;
    }
  }
  return true;
}

// The inverse of ReadEnum: gives the first name registered for the value, or the number itself
// when there is none.
Json EnumValueJson(std::type_index type, int value) {
  if (const auto* names = ComponentRegistry::EnumNames(type))
    for (auto& [n, v] : *names)
      if (v == value) return n;
  return value;
}

std::string TypeNameOf(std::type_index type) {
  if (auto* info = ComponentRegistry::Find(type)) return info->name;
  if (auto* s = ComponentRegistry::FindStruct(type)) return s->name;
  // The C++ library's own name for the type, which differs between compilers; fit for messages,
  // not for lookups.
  return type.name();
}

}  // namespace detail

// ---- registry ------------------------------------------------------------------------

ComponentRegistry::TypeInfo& ComponentRegistry::Insert(const std::string& name, std::type_index type,
                                                       std::function<Component&(GameObject&)> create) {
  EnsureEngineComponents();
  auto& t = T();
  auto& slot = t.byName[name];
  // Registering a name again frees the old record below, so its entry by type must go first or it
  // would dangle. Pointers to the old record from Find end here too.
  if (slot) t.byType.erase(slot->type);
  slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  slot->create = std::move(create);
  t.byType[type] = slot.get();
  // Returned with name, type and create filled in; fields and bases are left to the caller.
  return *slot;
}

ComponentRegistry::StructInfo& ComponentRegistry::InsertStruct(const std::string& name, std::type_index type) {
  auto& slot = T().structs[type];
  slot = std::make_unique<StructInfo>();
  slot->name = name;
  slot->type = type;
  return *slot;
}

// Replaces the whole list for the type, which ends the use of entries reached through an earlier
// EnumNames result.
void ComponentRegistry::SetEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names) {
  T().enums[type] = std::move(names);
}

const std::vector<std::pair<std::string, int>>* ComponentRegistry::EnumNames(std::type_index type) {
  EnsureEngineComponents();
  auto it = T().enums.find(type);
  return it == T().enums.end() ? nullptr : &it->second;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::type_index type) {
  EnsureEngineComponents();
  auto it = T().byType.find(type);
  return it == T().byType.end() ? nullptr : it->second;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::string& typeName) {
  EnsureEngineComponents();
  auto it = T().byName.find(typeName);
  return it == T().byName.end() ? nullptr : it->second.get();
}

// Sorted by name, since byName is an ordered map.
std::vector<const ComponentRegistry::TypeInfo*> ComponentRegistry::AllTypes() {
  EnsureEngineComponents();
  std::vector<const TypeInfo*> all;
  for (auto& [name, info] : T().byName) all.push_back(info.get());
  return all;
}

bool ComponentRegistry::Inherits(const TypeInfo& type, std::type_index base) {
  if (type.type == base) return true;
  for (std::type_index b : type.bases)
    if (const TypeInfo* bi = Find(b); bi && Inherits(*bi, base)) return true;
  return false;
}

const ComponentRegistry::StructInfo* ComponentRegistry::FindStruct(std::type_index type) {
  auto it = T().structs.find(type);
  return it == T().structs.end() ? nullptr : it->second.get();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Find(typeName) != nullptr; }

// Null, with the error logged, when the type is unknown; ctx merely adds the file name to the
// message and may be null.
Component* ComponentRegistry::Create(const std::string& typeName, GameObject& go, const FieldContext* ctx) {
  const TypeInfo* info = Find(typeName);
  if (!info) {
    if (ctx)
      LOG_ERROR("%s: object '%s': unknown component type '%s'", ctx->file.c_str(), go.Path().c_str(), typeName.c_str());
    else
      LOG_ERROR("object '%s': unknown component type '%s'", go.Path().c_str(), typeName.c_str());
    return nullptr;
  }
  return &info->create(go);
}

std::string ComponentRegistry::NameOf(const Component& c) {
  if (auto* info = InfoOf(c)) return info->name;
  return c.TypeName();
}

Component* ComponentRegistry::FindOn(const GameObject& go, const std::string& typeName) {
  for (auto& c : go.components()) {
    if (c->IsDestroyed()) continue;
    // Matches derived types too, so asking for a base name returns the first live component built
    // on it. Comparing TypeName as well covers components without a record.
    if (IsOrDerives(InfoOf(*c), typeName) || typeName == c->TypeName()) return c.get();
  }
  return nullptr;
}

// Uses the same lookup as SetField, so true means a setter exists, not that a given value will be
// accepted.
bool ComponentRegistry::HasField(const Component& c, const std::string& field) {
  return FindField(InfoOf(c), field) != nullptr;
}

bool ComponentRegistry::SetField(Component& c, const std::string& field, const Json& value, FieldContext& ctx) {
  // Object and field are set before the lookup so that both errors below can say where they
  // happened. The field reads "Type.field" with the component's own type, even if a base declares
  // it.
  ctx.object = &c.gameObject();
  const TypeInfo* info = InfoOf(c);
  ctx.field = info ? info->name : std::string(c.TypeName());
  ctx.field += '.';
  ctx.field += field;
  const FieldInfo* f = FindField(info, field);
  if (!f) {
    LOG_ERROR("%s: %s has no such field", ctx.Describe().c_str(), NameOf(c).c_str());
    return false;
  }
  // Cleared so that a setter failing without a message is not reported with the text of an earlier
  // field.
  ctx.error.clear();
  if (!f->set(c, value, ctx)) {
    LOG_ERROR("%s: %s", ctx.Describe().c_str(), ctx.error.empty() ? "value rejected" : ctx.error.c_str());
    return false;
  }
  return true;
}

int ComponentRegistry::SetFields(Component& c, const Json& fields, FieldContext& ctx) {
  if (!fields.is_object()) {
    ctx.object = &c.gameObject();
    ctx.field = NameOf(c);
    LOG_ERROR("%s: \"fields\" must be an object, got %s", ctx.Describe().c_str(), fields.type_name());
    // Counts as one failure, so a caller testing for zero notices it.
    return 1;
  }
  int failed = 0;
  for (auto& [key, value] : fields.items())
    if (!SetField(c, key, value, ctx)) ++failed;
  return failed;
}

}  // namespace engine
