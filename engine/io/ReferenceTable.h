#pragma once
// ReferenceTable: object references met while a template or a map is built.
// Every reference waits here until the whole tree exists, then is resolved
// in one pass, so a field may name an object that is built after it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class ReferenceTable {
 public:
  /// Stores the referenced object (never null) in the waiting field; false,
  /// with `why` set, when the object lacks what the field needs.
  using Bind = std::function<bool(GameObject& target, std::string& why)>;

  /// A reference by a path of names below `base` ("." is `base` itself).
  void AddPath(GameObject& base, std::string path, Bind bind, std::string where);
  /// A reference by a Tiled object id (resolved through RegisterId).
  void AddId(int id, Bind bind, std::string where);
  /// Records the object built for a Tiled object id.
  void RegisterId(int id, GameObject& go);
  /// The object built for an id, or null.
  GameObject* FindId(int id) const;

  /// Resolves every waiting reference. A dangling one gets one log line and
  /// its field stays empty. Returns how many failed.
  int Resolve();
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    Ref<GameObject> base;  // path references
    std::string path;
    int id = 0;  // id references
    Bind bind;
    std::string where;
  };
  std::vector<Pending> pending_;
  std::map<int, Ref<GameObject>> ids_;
};

}  // namespace engine
