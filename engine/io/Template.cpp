/*
 * Turns JSON object trees into GameObjects in stages. The loader given to Resources parses a file
 * and lets Checker reject a malformed shape, so the building code reads fields without testing
 * their types again. Builder then works in two passes: Preload walks the nested templates and
 * finds missing files and cycles, and Build creates the objects. References collect in a
 * ReferenceTable, which is resolved only when the whole tree exists, inside a ConstructionScope
 * that holds Awake back until then.
 */
#include "engine/io/Template.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/JsonText.h"
#include "engine/io/ReferenceTable.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

const std::vector<std::string> kExtensions = {".json"};

// Node skips such keys before looking at their value, so a comment may hold any JSON.
bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

bool IsNumberArray(const Json& j, size_t minSize, size_t maxSize) {
  if (!j.is_array() || j.size() < minSize || j.size() > maxSize) return false;
  for (auto& v : j)
    if (!v.is_number()) return false;
  return true;
}

// Checks the shape of a node; fills `field` and `why` on the first fault.
// Unknown keys are only warned about (a newer file, a typo of an optional key).
class Checker {
 public:
  // The display name is used only in the warnings; a fault is left in field and why for the loader
  // to log.
  explicit Checker(std::string display) : display_(std::move(display)) {}
  std::string field, why;

  // Recurses through children and overrides, with the place so far in at, so a fault deep down
  // reads like children[1].components[0].type. With patch true the node is an entry of overrides:
  // children, template and overrides then fall through to the warning, because Build applies only
  // properties and components there.
  bool Node(const Json& node, const std::string& at, bool patch) {
    if (!node.is_object()) return Fail(at.empty() ? "(root)" : at, "must be an object");
    auto key = [&](const char* k) { return at.empty() ? std::string(k) : at + "." + k; };
    for (auto& [k, v] : node.items()) {
      if (IsComment(k)) continue;
      if (k == "name" || k == "tag") {
        if (!v.is_string()) return Fail(key(k.c_str()), "must be a string");
      } else if (k == "layer") {
        // Only the type is checked here; whether the name or index is a real layer is decided in
        // Props, where a bad one costs a log line and not the whole template.
        if (!v.is_string() && !v.is_number_integer()) return Fail(key("layer"), "must be a layer name");
      } else if (k == "active") {
        if (!v.is_boolean()) return Fail(key("active"), "must be true or false");
      } else if (k == "position" || k == "scale") {
        if (!IsNumberArray(v, 2, 3)) return Fail(key(k.c_str()), "must be [x, y] or [x, y, z]");
      } else if (k == "rotation") {
        if (!v.is_number()) return Fail(key("rotation"), "must be a number of degrees");
      } else if (k == "components") {
        if (!Components(v, key("components"))) return false;
      } else if (!patch && k == "children") {
        if (!v.is_array()) return Fail(key("children"), "must be an array of objects");
        for (size_t i = 0; i < v.size(); ++i)
          if (!Node(v[i], key("children") + "[" + std::to_string(i) + "]", false)) return false;
      } else if (!patch && k == "template") {
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
          return Fail(key("template"), "must be a template name");
      } else if (!patch && k == "overrides") {
        // Looks in the node itself and not at the keys passed so far, so the order of keys does
        // not matter.
        if (!node.contains("template")) return Fail(key("overrides"), "needs a \"template\" to change");
        if (!v.is_object()) return Fail(key("overrides"), "must be an object of path: changes");
        for (auto& [path, change] : v.items())
          if (!Node(change, key("overrides") + "[\"" + path + "\"]", true)) return false;
      } else {
        LOG_WARN("template '%s': field '%s' is not a template key; ignored", display_.c_str(), key(k.c_str()).c_str());
      }
    }
    return true;
  }

 private:
  // Checks the shape of the entries but not whether a type is registered: an unknown type is
  // skipped at build time and the other entries still apply.
  bool Components(const Json& v, const std::string& at) {
    if (!v.is_array()) return Fail(at, "must be an array of {\"type\", \"fields\"}");
    for (size_t i = 0; i < v.size(); ++i) {
      std::string ci = at + "[" + std::to_string(i) + "]";
      const Json& c = v[i];
      if (!c.is_object()) return Fail(ci, "must be an object");
      if (!c.contains("type") || !c["type"].is_string()) return Fail(ci + ".type", "must name a component type");
      if (c.contains("fields") && !c["fields"].is_object()) return Fail(ci + ".fields", "must be an object");
      if (c.contains("enabled") && !c["enabled"].is_boolean()) return Fail(ci + ".enabled", "must be true or false");
    }
    return true;
  }
  bool Fail(std::string f, std::string w) {
    field = std::move(f);
    why = std::move(w);
    return false;
  }
  std::string display_;
};

// Both Prefabs/Templates/Mover and Prefabs/Templates/Mover.json give the second form. The size
// test comes first because size() - 5 would wrap around on a shorter path.
std::string DisplayName(const std::string& resourcePath) {
  return resourcePath.size() >= 5 && resourcePath.compare(resourcePath.size() - 5, 5, ".json") == 0
             ? resourcePath
             : resourcePath + ".json";
}

// The loader must be registered before Resources is asked about a TemplateAsset, so Exists and
// Load call this first. call_once makes repeated or simultaneous calls register it a single time.
void EnsureLoader() {
  static std::once_flag once;
  std::call_once(once, [] {
    Resources::RegisterLoader<TemplateAsset>(
        kExtensions, [](const std::string& file, const std::string& resourcePath) -> std::shared_ptr<TemplateAsset> {
          std::string display = DisplayName(resourcePath);
          std::ifstream in(file, std::ios::binary);
          if (!in) {
            LOG_ERROR("template '%s': cannot be read", display.c_str());
            return nullptr;
          }
          std::stringstream ss;
          ss << in.rdbuf();
          auto asset = std::make_shared<TemplateAsset>();
          asset->resourcePath = resourcePath;
          asset->displayName = display;
          std::string why;
          if (!JsonText::Parse(ss.str(), asset->root, why)) {
            LOG_ERROR("template '%s': field '(root)': %s", display.c_str(), why.c_str());
            return nullptr;
          }
          // The asset is returned only after this check passes, which is what lets Builder index
          // arrays and call get without guarding each one.
          Checker check(display);
          if (!check.Node(asset->root, "", false)) {
            LOG_ERROR("template '%s': field '%s' %s", display.c_str(), check.field.c_str(), check.why.c_str());
            return nullptr;
          }
          return asset;
        });
  });
}

// Prefabs/Templates/Mover gives Mover; a path with no file part falls back to the default object
// name.
std::string Stem(const std::string& resourcePath) {
  std::string s = std::filesystem::path(resourcePath).stem().string();
  return s.empty() ? "GameObject" : s;
}

// Builds nodes of one instantiation. Nested templates were loaded and checked
// for cycles before the first object is made, so building never stops half way.
class Builder {
 public:
  explicit Builder(ReferenceTable& refs) : refs_(refs) {}

  // Loads every template the node nests (and theirs); false after one log line.
  bool Preload(const TemplateAsset& a, const Json& node, const std::string& at, std::vector<std::string>& stack) {
    if (node.contains("template")) {
      // Expanded to a full path first, so a short name and its long form compare equal on the
      // stack.
      std::string path = Template::PathForName(node["template"].get<std::string>());
      std::string field = (at.empty() ? "" : at + ".") + "template";
      for (auto& s : stack)
        if (s == path) {
          LOG_ERROR("template '%s': field '%s': template '%s' nests itself (building '%s')", a.displayName.c_str(),
                    field.c_str(), path.c_str(), DisplayName(stack.front()).c_str());
          return false;
        }
      if (!Template::Exists(path)) {
        LOG_ERROR("template '%s': field '%s': template '%s' not found", a.displayName.c_str(), field.c_str(),
                  path.c_str());
        return false;
      }
      auto nested = Resources::Load<TemplateAsset>(path);
      if (!nested) {
        // Names the place that nests the broken file, which the loader cannot know.
        LOG_ERROR("template '%s': field '%s': template '%s' is broken", a.displayName.c_str(), field.c_str(),
                  path.c_str());
        return false;
      }
      stack.push_back(path);
      // The nested file starts with an empty place, since field names in log lines are relative to
      // the file they stand in.
      bool ok = Preload(*nested, nested->root, "", stack);
      stack.pop_back();
      if (!ok) return false;
      held_.push_back(nested);
    }
    if (node.contains("children")) {
      const Json& children = node["children"];
      for (size_t i = 0; i < children.size(); ++i)
        if (!Preload(a, children[i], (at.empty() ? "" : at + ".") + "children[" + std::to_string(i) + "]", stack))
          return false;
    }
    return true;
  }

  // A null fileRoot marks the root node of a file; below it the same root is passed down as the
  // base for reference paths. For a node with a template the order is: nested tree, this node's
  // properties and components, overrides, then added children. Later steps therefore win over the
  // nested file's own values.
  GameObject* Build(const TemplateAsset& a, const Json& node, Transform* parent, GameObject* fileRoot) {
    GameObject* go = nullptr;
    if (node.contains("template")) {
      auto nested = Resources::Load<TemplateAsset>(Template::PathForName(node["template"].get<std::string>()));
      if (!nested) return nullptr;  // preloaded, so only if the cache was dropped meanwhile
      // The null starts a new file, so references written in the nested template are looked up
      // from its own root and not from the outer one.
      go = Build(*nested, nested->root, parent, nullptr);
      if (!go) return nullptr;
      // When the outer file's root is itself a template node, the nested root serves as the base
      // for the outer file too.
      if (!fileRoot) fileRoot = go;
      Props(a, node, *go);
      Components(a, node, *go, fileRoot, true);
      if (node.contains("overrides")) {
        for (auto& [path, change] : node["overrides"].items()) {
          GameObject* target = go;
          // An empty path or a dot changes the nested root itself. Other paths are searched before
          // this node's own children are added, so they cannot name those.
          if (!path.empty() && path != ".") {
            Transform* t = go->transform().Find(path);
            target = t ? &t->gameObject() : nullptr;
          }
          if (!target) {
            LOG_ERROR("template '%s': field 'overrides[\"%s\"]': no object '%s' in template '%s'",
                      a.displayName.c_str(), path.c_str(), path.c_str(), nested->displayName.c_str());
            // One wrong path loses only its own change; the remaining overrides are still applied.
            continue;
          }
          Props(a, change, *target);
          Components(a, change, *target, fileRoot, true);
        }
      }
    } else {
      // An unnamed root takes the file's name, an unnamed child the default one.
      std::string name = node.contains("name") ? node["name"].get<std::string>()
                                               : (fileRoot ? std::string("GameObject") : Stem(a.resourcePath));
      go = &GameObject::Create(std::move(name), parent);
      if (!fileRoot) fileRoot = go;
      Props(a, node, *go);
      Components(a, node, *go, fileRoot, false);
    }
    // Children belong to the file being read, so they keep its fileRoot even when their parent
    // came from a nested template.
    if (node.contains("children"))
      for (auto& child : node["children"]) Build(a, child, &go->transform(), fileRoot);
    return go;
  }

 private:
  // The z passed in is the object's present value, so a two-number array leaves depth alone: [3,
  // 4] on an object at z 5 gives (3, 4, 5).
  static Vec3 ReadVec(const Json& j, float z) {
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : z};
  }

  // Touches only what the node names. That lets one function set up a new object and also change a
  // nested one without resetting its other values.
  void Props(const TemplateAsset& a, const Json& node, GameObject& go) {
    if (node.contains("name")) go.SetName(node["name"].get<std::string>());
    if (node.contains("tag")) go.SetTag(node["tag"].get<std::string>());
    if (node.contains("layer")) {
      const Json& l = node["layer"];
      int layer = l.is_string() ? Layers::FindLayer(l.get<std::string>()) : l.get<int>();
      // Names and plain indices share this range test, so an index of 40 is logged and the object
      // keeps its layer.
      if (layer < 0 || layer > 31)
        LOG_ERROR("template '%s': object '%s' field 'layer': no layer %s; kept '%s'", a.displayName.c_str(),
                  go.Path().c_str(), l.dump().c_str(), Layers::LayerToName(go.layer()).c_str());
      else
        go.SetLayer(layer);
    }
    Transform& t = go.transform();
    if (node.contains("position")) t.SetLocalPosition(ReadVec(node["position"], t.localPosition().z));
    if (node.contains("rotation")) t.SetLocalRotation(node["rotation"].get<float>());
    if (node.contains("scale")) t.SetLocalScale(ReadVec(node["scale"], t.localScale().z));
    if (node.contains("active")) go.SetActive(node["active"].get<bool>());
  }

  // In a plain node every entry adds a component; in a change of a nested
  // template an entry sets the fields of the component of that type it has.
  void Components(const TemplateAsset& a, const Json& node, GameObject& go, GameObject* fileRoot, bool reuse) {
    if (!node.contains("components")) return;
    FieldContext ctx;
    ctx.file = a.displayName;
    ctx.object = &go;
    // Reference paths in this entry start at the root of the file it is written in, even when the
    // object came from a nested template.
    ctx.refBase = fileRoot;
    ctx.refs = &refs_;
    for (auto& entry : node["components"]) {
      std::string type = entry["type"].get<std::string>();
      Component* c = reuse ? ComponentRegistry::FindOn(go, type) : nullptr;
      // Also reached with reuse set when the object has no such component, so an override can add
      // one.
      if (!c) c = ComponentRegistry::Create(type, go, &ctx);
      if (!c) continue;
      if (entry.contains("enabled")) c->SetEnabled(entry["enabled"].get<bool>());
      if (entry.contains("fields")) ComponentRegistry::SetFields(*c, entry["fields"], ctx);
    }
  }

  // Borrowed from the caller and must outlive the builder.
  ReferenceTable& refs_;
  std::vector<std::shared_ptr<TemplateAsset>> held_;  // keeps nested parses alive while building
};

}  // namespace

// Applying this twice changes nothing: the result contains a slash and passes through, so callers
// may hand on a path already expanded.
std::string Template::PathForName(const std::string& nameOrPath) {
  if (nameOrPath.find('/') != std::string::npos) return nameOrPath;
  return "Prefabs/Templates/" + nameOrPath;
}

bool Template::Exists(const std::string& nameOrPath) {
  EnsureLoader();
  return Resources::Exists<TemplateAsset>(PathForName(nameOrPath));
}

std::shared_ptr<TemplateAsset> Template::Load(const std::string& nameOrPath) {
  EnsureLoader();
  std::string path = PathForName(nameOrPath);
  // Asked separately so that a missing file gets its own message; a malformed one is reported by
  // the loader.
  if (!Resources::Exists<TemplateAsset>(path)) {
    LOG_ERROR("template '%s': not found under the asset folders", DisplayName(path).c_str());
    return nullptr;
  }
  return Resources::Load<TemplateAsset>(path);
}

GameObject* Template::InstantiateInto(const std::string& nameOrPath, Transform* parent, ReferenceTable& refs) {
  auto asset = Load(nameOrPath);
  if (!asset) return nullptr;
  Builder builder(refs);
  // Seeded with the outermost template, so a file that nests itself directly is caught at the
  // first step.
  std::vector<std::string> stack{asset->resourcePath};
  if (!builder.Preload(*asset, asset->root, "", stack)) return nullptr;
  // Opened after Preload has succeeded, so a failure up to here has created no object. The
  // references are left unresolved for the caller.
  ConstructionScope scope;
  return builder.Build(*asset, asset->root, parent, nullptr);
}

GameObject* Template::Instantiate(const std::string& nameOrPath, Transform* parent) {
  // Being outside the scope in InstantiateInto, this one is still open when Resolve runs.
  ConstructionScope scope;  // Awake waits for the references below
  ReferenceTable refs;
  GameObject* root = InstantiateInto(nameOrPath, parent, refs);
  if (root) refs.Resolve();
  return root;
}

GameObject* Template::Instantiate(const std::string& nameOrPath, Vec3 worldPosition, Transform* parent) {
  ConstructionScope scope;
  ReferenceTable refs;
  GameObject* root = InstantiateInto(nameOrPath, parent, refs);
  if (!root) return nullptr;
  // Replaces the position from the file, z included, while the scope still holds Awake back.
  root->transform().SetPosition(worldPosition);
  refs.Resolve();
  return root;
}

}  // namespace engine
