#pragma once
// ComponentRegistry: component types by name and their fields by name, so
// templates and Tiled maps build objects the way an editor would: add a
// component by its type name, then set its fields from JSON values.
//
//   ComponentRegistry::Register<MovingFlat>("MovingFlat")
//       .Inherit<StageObject>()                        // the base's fields too
//       .Field("moveSpeed", &MovingFlat::moveSpeed)
//       .Field("movingGuide", &MovingFlat::movingGuide)  // a Ref<...>
//       .Custom("sprite", [](MovingFlat& f, const Json& v, FieldContext& ctx) { ... });
//
// Each engine folder registers its own components in one function
// (RegisterRenderComponents, ...) called from RegisterEngineComponents
// (engine/io/EngineComponents.h); the game registers its own the same way.
//
// JSON forms of field values:
//   float, int        a number (an int field takes whole numbers only)
//   bool              true / false
//   std::string       a string
//   Vec2              [x, y] or {"x": .., "y": ..}
//   Vec3              [x, y] or [x, y, z] or {"x", "y", "z"}
//   Color             "#rrggbb", "#aarrggbb" (Tiled's order) or [r, g, b(, a)] in 0..1
//   enums             the enumerator's name (after RegisterEnum) or its integer value
//   std::vector<V>    an array of V
//   registered structs (RegisterStruct) an object of member values
//   references        Ref<GameObject>, Ref<C>, GameObject*, C*, Transform*, set after
//                     the whole tree is built: a string is a path of names below the
//                     root of the file it is written in ("." is that root), an integer
//                     is a Tiled object id (maps; 0 is none); null or "" is none. A
//                     reference to a component takes the first C on the named object.
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/io/FieldContext.h"
#include "engine/io/ReferenceTable.h"

namespace engine {

namespace detail {

/// Finds the destination of a value again when references are resolved
/// (null once its owner is gone).
template <class V>
using Locator = std::function<V*()>;

// Plain readers: false with ctx.error set on a wrong JSON type.
bool ReadFloat(const Json& j, float& out, FieldContext& ctx);
bool ReadInt(const Json& j, int& out, FieldContext& ctx);
bool ReadBool(const Json& j, bool& out, FieldContext& ctx);
bool ReadString(const Json& j, std::string& out, FieldContext& ctx);
bool ReadVec2(const Json& j, Vec2& out, FieldContext& ctx);
bool ReadVec3(const Json& j, Vec3& out, FieldContext& ctx);
bool ReadColor(const Json& j, Color& out, FieldContext& ctx);
/// A layer mask: a whole number of bits, a list of layer names (["MiniMap"]) or "Everything".
bool ReadLayerMask(const Json& j, LayerMask& out, FieldContext& ctx);
bool ReadEnum(const Json& j, std::type_index type, int& out, FieldContext& ctx);
/// Queues a reference for the end of the build; null / 0 / "" queue nothing.
bool QueueReference(const Json& j, FieldContext& ctx, ReferenceTable::Bind bind);
/// Reads a registered struct; false when the type is not registered.
bool ReadStruct(const Json& j, std::type_index type, void* out, FieldContext& ctx,
                const std::function<void*()>& locate);
std::string TypeNameOf(std::type_index type);

template <class X>
bool BindTarget(GameObject& target, X*& out, std::string& why) {
  if constexpr (std::is_same_v<X, GameObject>) {
    out = &target;
  } else if constexpr (std::is_same_v<X, Transform>) {
    out = &target.transform();
  } else {
    static_assert(std::is_base_of_v<Component, X> || std::is_polymorphic_v<X>,
                  "references point at objects, transforms, components or the interfaces they implement");
    out = target.GetComponent<X>();
    if (!out) why = "has no " + TypeNameOf(std::type_index(typeid(X)));
  }
  return out != nullptr;
}

/// How a field of type V is read from JSON. The primary template reads
/// registered structs; the specialisations below cover the rest.
template <class V, class = void>
struct FieldIO {
  static bool Read(const Json& j, V& out, FieldContext& ctx, const Locator<V>& loc) {
    return ReadStruct(j, std::type_index(typeid(V)), &out, ctx, [loc]() -> void* { return loc(); });
  }
};
template <>
struct FieldIO<float> {
  static bool Read(const Json& j, float& o, FieldContext& c, const Locator<float>&) { return ReadFloat(j, o, c); }
};
template <>
struct FieldIO<int> {
  static bool Read(const Json& j, int& o, FieldContext& c, const Locator<int>&) { return ReadInt(j, o, c); }
};
template <>
struct FieldIO<bool> {
  static bool Read(const Json& j, bool& o, FieldContext& c, const Locator<bool>&) { return ReadBool(j, o, c); }
};
template <>
struct FieldIO<std::string> {
  static bool Read(const Json& j, std::string& o, FieldContext& c, const Locator<std::string>&) {
    return ReadString(j, o, c);
  }
};
template <>
struct FieldIO<Vec2> {
  static bool Read(const Json& j, Vec2& o, FieldContext& c, const Locator<Vec2>&) { return ReadVec2(j, o, c); }
};
template <>
struct FieldIO<Vec3> {
  static bool Read(const Json& j, Vec3& o, FieldContext& c, const Locator<Vec3>&) { return ReadVec3(j, o, c); }
};
template <>
struct FieldIO<Color> {
  static bool Read(const Json& j, Color& o, FieldContext& c, const Locator<Color>&) { return ReadColor(j, o, c); }
};
template <class E>
struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& out, FieldContext& ctx, const Locator<E>&) {
    int v = 0;
    if (!ReadEnum(j, std::type_index(typeid(E)), v, ctx)) return false;
    out = static_cast<E>(v);
    return true;
  }
};
template <class V>
struct FieldIO<std::vector<V>> {
  static_assert(!std::is_same_v<V, bool>, "use std::vector<int> for a list of flags");
  static bool Read(const Json& j, std::vector<V>& out, FieldContext& ctx, const Locator<std::vector<V>>& loc) {
    if (!j.is_array()) {
      ctx.error = std::string("expected an array, got ") + j.type_name();
      return false;
    }
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      Locator<V> at = [loc, i]() -> V* {
        auto* v = loc();
        return v && i < v->size() ? &(*v)[i] : nullptr;
      };
      if (!FieldIO<V>::Read(j[i], out[i], ctx, at)) {
        ctx.error = "[" + std::to_string(i) + "]: " + ctx.error;
        return false;
      }
    }
    return true;
  }
};
template <class X>
struct FieldIO<Ref<X>> {
  static bool Read(const Json& j, Ref<X>& out, FieldContext& ctx, const Locator<Ref<X>>& loc) {
    out.Reset();
    return QueueReference(j, ctx, [loc](GameObject& target, std::string& why) {
      X* p = nullptr;
      if (!BindTarget<X>(target, p, why)) return false;
      if (auto* dst = loc()) *dst = Ref<X>(p);
      return true;
    });
  }
};
template <class X>
struct FieldIO<X*> {
  static bool Read(const Json& j, X*& out, FieldContext& ctx, const Locator<X*>& loc) {
    out = nullptr;
    return QueueReference(j, ctx, [loc](GameObject& target, std::string& why) {
      X* p = nullptr;
      if (!BindTarget<X>(target, p, why)) return false;
      if (auto* dst = loc()) *dst = p;
      return true;
    });
  }
};

/// What an editor needs to know of a field type: a kind ("float", "int",
/// "bool", "string", "color", "vec2", "vec3", "enum", "object", "list:KIND",
/// "value" for anything else) and the JSON form of a value, as a file would
/// write it (null where a value has no plain form, such as a reference).
Json EnumValueJson(std::type_index type, int value);
template <class V, class = void>
struct FieldDescribe {
  static std::string Kind() { return "value"; }
  static Json Get(const V&) { return nullptr; }
};
template <>
struct FieldDescribe<float> {
  static std::string Kind() { return "float"; }
  static Json Get(const float& v) { return v; }
};
template <>
struct FieldDescribe<int> {
  static std::string Kind() { return "int"; }
  static Json Get(const int& v) { return v; }
};
template <>
struct FieldDescribe<bool> {
  static std::string Kind() { return "bool"; }
  static Json Get(const bool& v) { return v; }
};
template <>
struct FieldDescribe<std::string> {
  static std::string Kind() { return "string"; }
  static Json Get(const std::string& v) { return v; }
};
template <>
struct FieldDescribe<Vec2> {
  static std::string Kind() { return "vec2"; }
  static Json Get(const Vec2& v) { return Json{{"x", v.x}, {"y", v.y}}; }
};
template <>
struct FieldDescribe<Vec3> {
  static std::string Kind() { return "vec3"; }
  static Json Get(const Vec3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
};
template <>
struct FieldDescribe<Color> {
  static std::string Kind() { return "color"; }
  static Json Get(const Color& c) {
    auto b = [](float v) { return int(Clamp01(v) * 255.f + 0.5f); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", b(c.a), b(c.r), b(c.g), b(c.b));
    return std::string(text);
  }
};
template <class E>
struct FieldDescribe<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Kind() { return "enum"; }
  static Json Get(const E& v) { return EnumValueJson(std::type_index(typeid(E)), static_cast<int>(v)); }
};
template <class V>
struct FieldDescribe<std::vector<V>> {
  static std::string Kind() { return "list:" + FieldDescribe<V>::Kind(); }
  static Json Get(const std::vector<V>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldDescribe<V>::Get(e));
    return a;
  }
};
template <class X>
struct FieldDescribe<Ref<X>> {
  static std::string Kind() { return "object"; }
  static Json Get(const Ref<X>&) { return nullptr; }
};
template <class X>
struct FieldDescribe<X*> {
  static std::string Kind() { return "object"; }
  static Json Get(X* const&) { return nullptr; }
};

}  // namespace detail

class ComponentRegistry {
 public:
  /// Sets one field of a component from a JSON value; false with ctx.error set.
  using Setter = std::function<bool(Component&, const Json&, FieldContext&)>;

  struct FieldInfo {
    std::string name;
    Setter set;
    /// The field's kind for editors (see detail::FieldDescribe); "custom"
    /// for a field set by code.
    std::string kind = "custom";
    /// The C++ type of the value (an enum's, an element's for a list).
    std::type_index valueType = std::type_index(typeid(void));
    /// The field's value on a component, as a file would write it.
    std::function<Json(const Component&)> get;
  };
  struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<Component&(GameObject&)> create;
    std::vector<FieldInfo> fields;
    std::vector<std::type_index> bases;
  };

  /// Builder returned by Register: adds the fields of one component type.
  template <class T>
  class Builder {
   public:
    explicit Builder(TypeInfo& info) : info_(&info) {}
    /// A field read by its C++ type (see the forms at the top of this file).
    template <class V, class C>
    Builder& Field(const std::string& name, V C::*member) {
      static_assert(std::is_base_of_v<C, T>);
      FieldInfo& f = Add(name, [member](Component& c, const Json& j, FieldContext& ctx) {
        T& t = static_cast<T&>(c);
        Ref<Component> owner(&c);
        detail::Locator<V> loc = [owner, member]() -> V* {
          auto* o = owner.Get();
          return o ? &(static_cast<T*>(o)->*member) : nullptr;
        };
        return detail::FieldIO<V>::Read(j, t.*member, ctx, loc);
      });
      f.kind = detail::FieldDescribe<V>::Kind();
      f.valueType = std::type_index(typeid(ElementOf<V>));
      f.get = [member](const Component& c) { return detail::FieldDescribe<V>::Get(static_cast<const T&>(c).*member); };
      return *this;
    }
    /// A field set by code: `set` returns false (with ctx.error set) to reject the value.
    Builder& Custom(const std::string& name, std::function<bool(T&, const Json&, FieldContext&)> set) {
      Add(name, [set = std::move(set)](Component& c, const Json& j, FieldContext& ctx) {
        return set(static_cast<T&>(c), j, ctx);
      });
      return *this;
    }
    /// Also accepts the fields registered for the base class B.
    template <class B>
    Builder& Inherit() {
      static_assert(std::is_base_of_v<B, T>);
      info_->bases.emplace_back(typeid(B));
      return *this;
    }

   private:
    template <class V>
    struct Element {
      using type = V;
    };
    template <class V>
    struct Element<std::vector<V>> {
      using type = V;
    };
    template <class V>
    using ElementOf = typename Element<V>::type;

    FieldInfo& Add(const std::string& name, Setter set) {
      FieldInfo fresh;
      fresh.name = name;
      fresh.set = std::move(set);
      for (auto& f : info_->fields)
        if (f.name == name) {
          f = std::move(fresh);
          return f;
        }
      info_->fields.push_back(std::move(fresh));
      return info_->fields.back();
    }
    TypeInfo* info_;
  };

  /// Reads one member of a registered struct; `locate` finds the struct again later.
  using StructSetter = std::function<bool(void*, const Json&, FieldContext&, const std::function<void*()>&)>;
  struct StructInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::vector<std::pair<std::string, StructSetter>> members;
  };

  /// Builder for the members of a plain struct used as a field type.
  template <class S>
  class StructBuilder {
   public:
    explicit StructBuilder(StructInfo& info) : info_(&info) {}
    template <class V>
    StructBuilder& Field(const std::string& name, V S::*member) {
      info_->members.emplace_back(
          name, [member](void* obj, const Json& j, FieldContext& ctx, const std::function<void*()>& locate) {
            S& s = *static_cast<S*>(obj);
            detail::Locator<V> loc = [locate, member]() -> V* {
              auto* p = static_cast<S*>(locate());
              return p ? &(p->*member) : nullptr;
            };
            return detail::FieldIO<V>::Read(j, s.*member, ctx, loc);
          });
      return *this;
    }

   private:
    StructInfo* info_;
  };

  /// Registers (or registers again, replacing the fields) component type T under `typeName`.
  template <class T>
  static Builder<T> Register(const std::string& typeName) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info =
        Insert(typeName, std::type_index(typeid(T)), [](GameObject& go) -> Component& { return go.AddComponent<T>(); });
    return Builder<T>(info);
  }
  /// Registers a plain struct so fields of that type read a JSON object of members.
  template <class S>
  static StructBuilder<S> RegisterStruct(const std::string& typeName) {
    return StructBuilder<S>(InsertStruct(typeName, std::type_index(typeid(S))));
  }
  /// Names the values of an enum, so files may write "Sliced" instead of 1.
  template <class E>
  static void RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
    std::vector<std::pair<std::string, int>> table;
    for (auto& [n, v] : names) table.emplace_back(n, static_cast<int>(v));
    SetEnumNames(std::type_index(typeid(E)), std::move(table));
  }

  /// True when a component type of that name is registered.
  static bool Has(const std::string& typeName);
  /// Adds a registered component to `go`; null with one log line (naming
  /// `ctx`'s file and object when given) when the type is unknown.
  static Component* Create(const std::string& typeName, GameObject& go, const FieldContext* ctx = nullptr);
  /// Registered name of a component's type, or its TypeName() when not registered.
  static std::string NameOf(const Component& c);
  /// The first component of `go` that is of (or derives from) the registered type.
  static Component* FindOn(const GameObject& go, const std::string& typeName);
  /// True when the component's type (or a registered base) has the field.
  static bool HasField(const Component& c, const std::string& field);
  /// Sets one field from JSON. An unknown field or a rejected value gets one
  /// log line naming ctx's file, the object and the field; returns false.
  static bool SetField(Component& c, const std::string& field, const Json& value, FieldContext& ctx);
  /// Sets every member of a {"field": value} object; returns how many failed.
  static int SetFields(Component& c, const Json& fields, FieldContext& ctx);
  /// The enum's names, empty when none were registered.
  static const std::vector<std::pair<std::string, int>>* EnumNames(std::type_index type);
  /// Registered type info by C++ type, or null.
  static const TypeInfo* Find(std::type_index type);
  /// Registered type info by name, or null.
  static const TypeInfo* Find(const std::string& typeName);
  /// Every registered component type, by name.
  static std::vector<const TypeInfo*> AllTypes();
  /// True when `type` is `base` or registers it (or one of its bases) as a base.
  static bool Inherits(const TypeInfo& type, std::type_index base);
  /// Registered struct info by C++ type, or null.
  static const StructInfo* FindStruct(std::type_index type);

 private:
  static TypeInfo& Insert(const std::string& name, std::type_index type, std::function<Component&(GameObject&)> create);
  static StructInfo& InsertStruct(const std::string& name, std::type_index type);
  static void SetEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names);
};

}  // namespace engine
