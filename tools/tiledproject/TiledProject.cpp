/*
 * Derives a Tiled project as JSON from the component registry and the template files. FindKinds
 * picks what a map object can be, Members turns each kind's fields into Tiled members with
 * defaults, and BuildProject assembles the result. The set enumsUsed ties them together: it fills
 * while members are made, so the enum types can be written only after the classes are built.
 * MissingFrom compares such a project with a stored one.
 */
#include "tools/tiledproject/TiledProject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "game/stage/StageObject.h"

namespace tiledproject {

namespace {

using engine::ComponentRegistry;
using FieldInfo = ComponentRegistry::FieldInfo;
using TypeInfo = ComponentRegistry::TypeInfo;

// Templates of the hero: the stage scene places them, never a map.
const std::set<std::string> kNotPlacedByMaps = {"Player", "TouchMarker"};

/// One class a map object can carry.
struct Kind {
  std::string name;                ///< the Tiled class (a template's name or a component type's)
  const TypeInfo* type = nullptr;  ///< the stage-object component whose fields are the layout
  engine::Json templateFields;     ///< the values the template sets on it
};

// Demangles the type's name and keeps what follows the last "::", so game::StageObject gives
// StageObject. __cxa_demangle returns malloc memory, hence std::free as the deleter; if it fails,
// the mangled name is used instead.
std::string ShortTypeName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string s = status == 0 && name ? name.get() : type.name();
  auto colon = s.rfind("::");
  return colon == std::string::npos ? s : s.substr(colon + 2);
}

/// The fields of a type and its bases, the bases' first, each name once.
void CollectFields(const TypeInfo& type, std::vector<const FieldInfo*>& out) {
  for (std::type_index b : type.bases)
    if (const TypeInfo* base = ComponentRegistry::Find(b)) CollectFields(*base, out);
  for (const FieldInfo& f : type.fields) {
    // A field redeclared by a derived type takes over the base's slot: a base with a, b and a
    // derived type with b, c give a, b, c, where b is the derived type's.
    auto same = std::find_if(out.begin(), out.end(), [&](const FieldInfo* o) { return o->name == f.name; });
    if (same != out.end())
      *same = &f;
    else
      out.push_back(&f);
  }
}

// Gathers kinds in two passes: templates first, then registered stage-object types whose name no
// template kind has taken. The final sort by name fixes the order, and with it the ids
// BuildProject hands out, whatever order the files and types are listed in.
std::vector<Kind> FindKinds() {
  const std::type_index stageObject(typeid(game::StageObject));
  std::vector<Kind> kinds;
  std::set<std::string> names;
  for (const std::string& path : engine::Resources::List("Prefabs/Templates", {".json"})) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (kNotPlacedByMaps.count(name)) continue;
    std::ifstream in(engine::Resources::Resolve(path, {".json"}));
    // Parsing without exceptions turns a broken or unopened file into a value that is not an
    // object, which the next line skips.
    engine::Json j = engine::Json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("components")) continue;
    for (auto& c : j["components"]) {
      const TypeInfo* info = ComponentRegistry::Find(c.value("type", ""));
      // The first component that is a stage object, or whose type is named like the template,
      // supplies the layout; the break below ignores the components after it.
      if (!info || !(ComponentRegistry::Inherits(*info, stageObject) || info->name == name)) continue;
      kinds.push_back({name, info, c.value("fields", engine::Json::object())});
      names.insert(name);
      break;
    }
  }
  for (const TypeInfo* info : ComponentRegistry::AllTypes())
    if (info->name != "StageObject" && !names.count(info->name) && ComponentRegistry::Inherits(*info, stageObject))
      kinds.push_back({info->name, info, engine::Json::object()});
  std::sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) { return a.name < b.name; });
  return kinds;
}

/// A value as a Tiled class value: vectors as {x, y(, z)}, enums by name.
engine::Json TiledValue(const engine::Json& v, const std::string& kind, std::type_index type) {
  // [1.5, 2] as a vec2 becomes {x: 1.5, y: 2}; axes the array lacks become 0. A value that fits
  // neither case is returned as it is, including a whole list, whose kind starts with "list:".
  if ((kind == "vec2" || kind == "vec3") && v.is_array()) {
    engine::Json o = {{"x", v.size() > 0 ? v[0] : engine::Json(0)}, {"y", v.size() > 1 ? v[1] : engine::Json(0)}};
    if (kind == "vec3") o["z"] = v.size() > 2 ? v[2] : engine::Json(0);
    return o;
  }
  if (kind == "enum" && v.is_number_integer()) return engine::detail::EnumValueJson(type, v.get<int>());
  return v;
}

/// One Tiled member for a field of `kind` with value `value` (null: the kind's zero).
engine::Json Member(const std::string& name, const std::string& kind, std::type_index type, const engine::Json& value,
                    std::set<std::type_index>& enumsUsed) {
  engine::Json m = {{"name", name}};
  auto or_ = [&value](engine::Json zero) { return value.is_null() ? zero : value; };
  if (kind == "float") {
    m["type"] = "float";
    m["value"] = or_(0.0);
  } else if (kind == "int") {
    m["type"] = "int";
    m["value"] = or_(0);
  } else if (kind == "bool") {
    m["type"] = "bool";
    m["value"] = or_(false);
  } else if (kind == "color") {
    m["type"] = "color";
    m["value"] = or_("");
  } else if (kind == "vec2" || kind == "vec3") {
    m["type"] = "class";
    m["propertyType"] = kind == "vec2" ? "Vec2" : "Vec3";
    m["value"] = or_(engine::Json::object());
  } else if (kind == "enum") {
    // Enums are stored as strings, with propertyType naming the enum type that BuildProject writes
    // under the same ShortTypeName. Without the entry in enumsUsed that enum would not be written
    // and the name would lead nowhere.
    m["type"] = "string";
    m["propertyType"] = ShortTypeName(type);
    enumsUsed.insert(type);
    const auto* names = ComponentRegistry::EnumNames(type);
    m["value"] = or_(names && !names->empty() ? engine::Json((*names)[0].first) : engine::Json(""));
  } else if (kind == "object") {
    m["type"] = "object";
    m["value"] = 0;  // no object: the designer picks one
  } else {
    m["type"] = "string";
    m["value"] = value.is_string() ? value : engine::Json("");
  }
  return m;
}

// Reads the defaults from a real component: one is created on a child of `holder` and each field's
// getter is called on it. A value the template sets replaces the component's own; a field with
// neither stays null, which Member turns into the kind's zero.
engine::Json Members(const Kind& kind, engine::GameObject& holder, std::set<std::type_index>& enumsUsed) {
  engine::GameObject& go = engine::GameObject::Create(kind.name, &holder.transform());
  engine::Component& c = kind.type->create(go);
  std::vector<const FieldInfo*> fields;
  CollectFields(*kind.type, fields);
  engine::Json members = engine::Json::array();
  for (const FieldInfo* f : fields) {
    std::string fieldKind = f->kind;
    std::string name = f->name;
    engine::Json value = f->get ? f->get(c) : engine::Json();
    if (kind.templateFields.contains(f->name))
      value = TiledValue(kind.templateFields[f->name], fieldKind, f->valueType);
    if (fieldKind.rfind("list:", 0) == 0) {
      // Tiled has no lists: a map writes name[0], name[1], ...; the first slot is offered.
      fieldKind = fieldKind.substr(5);
      name += "[0]";
      // A template's list arrives here unconverted, so its first element is converted now:
      // "list:vec2" with [[1, 2], [3, 4]] gives one member with x 1 and y 2. An empty list leaves
      // null, hence the element kind's zero.
      value = value.is_array() && !value.empty() ? TiledValue(value[0], fieldKind, f->valueType) : engine::Json();
    }
    members.push_back(Member(name, fieldKind, f->valueType, value, enumsUsed));
  }
  return members;
}

// KindCount compares against this exact list to recognise the classes written with it, so the two
// must stay in step.
const std::vector<std::string> kObjectUse = {"object"};

engine::Json VectorType(int id, const char* name, std::initializer_list<const char*> axes) {
  engine::Json members = engine::Json::array();
  for (const char* a : axes) members.push_back({{"name", a}, {"type", "float"}, {"value", 0}});
  return {{"id", id},         {"name", name},      {"type", "class"}, {"useAs", {"property"}}, {"color", "#ff808080"},
          {"drawFill", true}, {"members", members}};
}

}  // namespace

// Builds the classes first, because only that fills enumsUsed, yet lists them last, after the
// vector and enum types they refer to. The engine and its empty scene are there because Members
// has to create game objects to read defaults.
Json BuildProject() {
  engine::Engine e;
  e.scenes().Register("TiledProject", [](engine::Scene&) {});
  e.scenes().LoadSceneNow("TiledProject", engine::LoadMode::Single);
  // Components are made on an inactive object: nothing of theirs runs.
  engine::GameObject& holder = engine::GameObject::CreateIn(*e.scenes().GetSceneByName("TiledProject"), "holder");
  holder.SetActive(false);

  std::set<std::type_index> enumsUsed;
  engine::Json classes = engine::Json::array();
  // 1 and 2 belong to Vec2 and Vec3. Ids follow the order of building, not of listing: with ten
  // kinds the classes take 3 to 12 and the first enum gets 13.
  int id = 3;
  for (const Kind& kind : FindKinds()) {
    engine::Json members = Members(kind, holder, enumsUsed);
    classes.push_back({{"id", id++},
                       {"name", kind.name},
                       {"type", "class"},
                       {"useAs", kObjectUse},
                       {"color", "#ffe0a040"},
                       {"drawFill", true},
                       {"members", members}});
  }
  Json types = Json::array();
  types.push_back(VectorType(1, "Vec2", {"x", "y"}));
  types.push_back(VectorType(2, "Vec3", {"x", "y", "z"}));
  std::vector<std::pair<std::string, std::type_index>> enums;
  for (std::type_index t : enumsUsed) enums.emplace_back(ShortTypeName(t), t);
  // The set is ordered by type_index, which may differ between runs, so the enums are sorted by
  // name before they get ids.
  std::sort(enums.begin(), enums.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [name, type] : enums) {
    engine::Json values = engine::Json::array();
    if (const auto* names = ComponentRegistry::EnumNames(type))
      for (auto& [n, v] : *names) values.push_back(n);
    types.push_back({{"id", id++},
                     {"name", name},
                     {"type", "enum"},
                     {"storageType", "string"},
                     {"values", values},
                     {"valuesAsFlags", false}});
  }
  for (auto& c : classes) types.push_back(c);

  // Maps live in Prefabs/Dungeon/D/: the build tree's binary is four folders up.
  Json play = {{"arguments", "--map %mapfile"},
               {"command", "%mappath/../../../../build/leapstone"},
               {"enabled", true},
               {"name", "Play this map (build tree)"},
               {"saveBeforeExecute", true},
               {"shortcut", "F5"},
               {"showOutput", true},
               {"workingDirectory", "%mappath"}};
  Json playInstalled = play;
  playInstalled["command"] = "leapstone";
  playInstalled["name"] = "Play this map (installed game)";
  playInstalled["shortcut"] = "Shift+F5";
  Json project = {{"automappingRulesFile", ""},     {"commands", {play, playInstalled}}, {"compatibilityVersion", 1100},
                  {"extensionsPath", "extensions"}, {"folders", {"Prefabs/Dungeon"}},    {"properties", Json::array()},
                  {"propertyTypes", types}};
  return project;
}

// Counts classes whose useAs is exactly the object list, which leaves out the enums and the vector
// types. The project must hold propertyTypes, as operator[] on a const Json cannot add a missing
// key.
size_t KindCount(const Json& project) {
  size_t n = 0;
  for (auto& t : project["propertyTypes"])
    if (t.value("type", "") == "class" && t.value("useAs", Json::array()) == Json(kObjectUse)) ++n;
  return n;
}

// Lists what `wanted` has and `committed` lacks, by name only: differing ids, types or defaults
// are not noticed, nor are extra entries in `committed`. If Vec3 there has no z, the result holds
// "Vec3.z"; a type absent altogether is reported once, without its members.
std::vector<std::string> MissingFrom(const Json& wanted, const Json& committed) {
  std::map<std::string, std::set<std::string>> have;
  if (committed.is_object() && committed.contains("propertyTypes"))
    for (auto& t : committed["propertyTypes"]) {
      // The lookup creates the entry, so a type with no members still counts as present. Members
      // and enum values share one set.
      auto& members = have[t.value("name", "")];
      for (auto& m : t.value("members", Json::array())) members.insert(m.value("name", ""));
      for (auto& v : t.value("values", Json::array()))
        if (v.is_string()) members.insert(v.get<std::string>());
    }
  std::vector<std::string> missing;
  for (auto& t : wanted["propertyTypes"]) {
    const std::string name = t.value("name", "");
    auto it = have.find(name);
    if (it == have.end()) {
      missing.push_back(name);
      continue;
    }
    for (auto& m : t.value("members", Json::array()))
      if (!it->second.count(m.value("name", ""))) missing.push_back(name + "." + m.value("name", ""));
    for (auto& v : t.value("values", Json::array()))
      if (!it->second.count(v.get<std::string>())) missing.push_back(name + "." + v.get<std::string>());
  }
  return missing;
}

}  // namespace tiledproject
